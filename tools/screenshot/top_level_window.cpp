// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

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

// The titled viewable window at or below `window`, with the child of the
// root window that holds it.
TopLevelWindow FindBelow(Display* display, Window window, Window top, const std::string& title) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
      WindowTitle(display, window) == title) {
    return {top, window};
  }
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  TopLevelWindow found;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && found.window == 0; ++i) {
      found = FindBelow(display, children[i], top == None ? children[i] : top, title);
    }
    if (children != nullptr) {
      XFree(children);
    }
  }
  return found;
}

// Another client's window may be destroyed between two requests; Xlib's
// default handler would end this program for the BadWindow that follows.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

TopLevelWindow FindTitledWindow(const std::string& display_name, const std::string& title) {
  Display* display = XOpenDisplay(display_name.empty() ? nullptr : display_name.c_str());
  if (display == nullptr) {
    return {};
  }
  const auto previous = XSetErrorHandler(IgnoreError);
  const TopLevelWindow found = FindBelow(display, DefaultRootWindow(display), None, title);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return found;
}

unsigned long FindTopLevelWindow(const std::string& title) {
  return FindTitledWindow({}, title).frame;
}

}  // namespace tovrate::tools
