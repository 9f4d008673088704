// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "tests/support/x_indicator_client.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace tovrate::indicator::testing {

namespace {

// Opens a separate Xlib connection, resolves the indicator's atom once on connecting, and then
// reads or sets that indicator through XKB; Lit and Set hand the connection straight to Xlib, so
// Connected() must be true first.
Display* AsDisplay(void* connection) {
  return static_cast<Display*>(connection);
}

}  // namespace

XIndicatorClient::XIndicatorClient(const std::string& display)
    : connection_(XOpenDisplay(display.c_str())) {
  if (connection_ != nullptr) {
    indicator_ = XInternAtom(AsDisplay(connection_), "Scroll Lock", False);
  }
}

XIndicatorClient::~XIndicatorClient() {
  if (connection_ != nullptr) {
    XCloseDisplay(AsDisplay(connection_));
  }
}

bool XIndicatorClient::Lit() const {
  Bool lit = False;
  return XkbGetNamedIndicator(AsDisplay(connection_), indicator_, nullptr, &lit, nullptr,
                              nullptr) &&
         lit == True;
}

void XIndicatorClient::Set(bool lit) const {
  XkbSetNamedIndicator(AsDisplay(connection_), indicator_, True, lit ? True : False, False,
                       nullptr);
  // XkbSetNamedIndicator only queues a request; without this round trip Set could return before
  // the server had seen it.
  XSync(AsDisplay(connection_), False);
}

}  // namespace tovrate::indicator::testing
