// Finding another program's top-level window on the X display.
#pragma once

#include <string>

namespace tovrate::tools {

// The X id of the child of the root window that holds a viewable window
// titled `title` (the window manager's frame, or the window itself without
// one); 0 when there is none. Opens and closes its own connection.
unsigned long FindTopLevelWindow(const std::string& title);

}  // namespace tovrate::tools
