#include "tools/screenshot/top_level_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tovrate::tools {

namespace {

std::string WindowTitle(Display* display, Window window) {
  const Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, net_name, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

// The child of the root window that holds a viewable window titled `title`
// (the window manager's frame, or the window itself without one).
Window FindTopLevel(Display* display, Window window, Window top, const std::string& title) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
      WindowTitle(display, window) == title) {
    return top;
  }
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  Window found = None;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && found == None; ++i) {
      found = FindTopLevel(display, children[i], top == None ? children[i] : top, title);
    }
    if (children != nullptr) {
      XFree(children);
    }
  }
  return found;
}

}  // namespace

unsigned long FindTopLevelWindow(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return 0;
  }
  const Window window = FindTopLevel(display, DefaultRootWindow(display), None, title);
  XCloseDisplay(display);
  return window;
}

}  // namespace tovrate::tools
