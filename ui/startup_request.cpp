// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/startup_request.h"

#include "base/licence_notice.h"
#include "controls/show_command.h"

namespace tovrate::ui {

// Sorts the command line and one environment value into what a start does, and composes the
// terminal texts. The request looks at the first argument only, while the film needs exactly one
// argument, so the two are worked out separately: "a.avi b.avi" gives kWindow and no film, and
// "--version a.avi" still gives kVersion.
StartupRequest ParseStartupRequest(int argc, const char* const* argv) {
  if (argc < 2 || argv[1] == nullptr) {
    return StartupRequest::kWindow;
  }
  const std::string_view first = argv[1];
  if (first == "--version") {
    return StartupRequest::kVersion;
  }
  if (first == "--help" || first == "-h") {
    return StartupRequest::kHelp;
  }
  return StartupRequest::kWindow;
}

std::optional<std::string> StartupFilm(int argc, const char* const* argv) {
  // argc counts the program's name, so 2 means one argument. A film whose name starts with a dash
  // gets through as "./-a.avi".
  if (argc != 2 || argv[1] == nullptr || argv[1][0] == '\0' || argv[1][0] == '-') {
    return std::nullopt;
  }
  return std::string(argv[1]);
}

std::string VersionText(std::string_view version) {
  return "tovrate " + std::string(version) + "\n" + std::string(kLicenceNotice);
}

std::string UsageText() {
  return "Usage: tovrate [--help | --version | FILM]\n"
         "Opens the Tovrate window, which works out the video bitrate (kbit/s)\n"
         "that makes a film and its soundtrack fill a chosen size. With FILM,\n"
         "the window fills the length from the film's headers once it shows\n"
         "(a fraction of a second rounds up); a film or an audio file can also\n"
         "be dropped onto the window.\n"
         "\n"
         "  --help       show this help and exit\n"
         "  --version    show the version and exit\n"
         "\n"
         "Environment:\n"
         "  TOVRATE_SHOW   \"maximized\" opens the window maximised, \"minimized\"\n"
         "                 starts it minimised; unset or empty opens it normally\n"
         "\n"
         "The settings are kept in tovrate.ini beside the program when one is\n"
         "there, or when the program is not installed and may write its folder;\n"
         "otherwise in $XDG_CONFIG_HOME/tovrate/tovrate.ini (~/.config/tovrate/).\n";
}

std::optional<std::string> ShowCommandWarning(const char* value) {
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  const std::string_view command = value;
  // The parser decides what is known: a non-empty value it turns into wsNormal is reported. A new
  // word it maps to another state stops the warning by itself, but the list in the text below has
  // to be kept in step.
  if (controls::ParseShowCommand(command) != controls::TWindowState::wsNormal) {
    return std::nullopt;
  }
  return "tovrate: warning: TOVRATE_SHOW=\"" + std::string(command) +
         "\" is not known (maximized, minimized); the window opens normally\n";
}

}  // namespace tovrate::ui
