// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/display_problem.h"

#include <string_view>
#include <vector>

namespace tovrate::ui {

namespace {

// The display a Wayland client connects to when WAYLAND_DISPLAY is not set.
constexpr std::string_view kDefaultWaylandDisplay = "wayland-0";

// The names are views into `session.platforms` or literals, so the session must outlive the
// result. Empty names are dropped: "wayland;;xcb" gives "wayland" and "xcb".
std::vector<std::string_view> PlatformNames(const DisplaySession& session) {
  std::vector<std::string_view> names;
  std::string_view platforms = session.platforms;
  while (!platforms.empty()) {
    const std::size_t end = platforms.find(';');
    const std::string_view name = platforms.substr(0, end);
    if (!name.empty()) {
      names.push_back(name);
    }
    // Without a further ";" the whole rest is removed; npos + 1 would wrap to 0 and the loop would
    // never end.
    platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
  }
  // Also reached when the variable holds nothing but separators.
  if (names.empty()) {
    if (!session.wayland_display.empty() || session.session_type == "wayland") {
      names.push_back("wayland");
    }
    names.push_back("xcb");
  }
  return names;
}

bool IsX(std::string_view platform) {
  return platform == "xcb";
}

// A prefix, so that variants such as "wayland-egl" count too.
bool IsWayland(std::string_view platform) {
  return platform.starts_with("wayland");
}

}  // namespace

std::optional<DisplayProblem> FindDisplayProblem(const DisplaySession& session,
                                                 const DisplayAnswers& answers) {
  const std::vector<std::string_view> platforms = PlatformNames(session);
  // Settled before any display is asked: with "xcb;offscreen" the second name alone ends the
  // search, without a connection being tried.
  for (const std::string_view platform : platforms) {
    if (!IsX(platform) && !IsWayland(platform)) {
      return std::nullopt;
    }
  }
  if (session.x_display.empty() && session.wayland_display.empty()) {
    return DisplayProblem{DisplayProblem::Kind::kNoSession, {}};
  }
  std::optional<DisplayProblem> first;
  for (const std::string_view platform : platforms) {
    DisplayProblem problem;
    if (IsX(platform)) {
      if (session.x_display.empty()) {
        problem = {DisplayProblem::Kind::kNoXDisplay, {}};
      } else if (!answers(false, session.x_display)) {
        problem = {DisplayProblem::Kind::kXSilent, session.x_display};
      } else {
        return std::nullopt;
      }
    } else {
      // With both variables empty the function has already returned, so the default name is tried
      // only when DISPLAY is set.
      const std::string display = session.wayland_display.empty()
                                      ? std::string(kDefaultWaylandDisplay)
                                      : session.wayland_display;
      if (answers(true, display)) {
        return std::nullopt;
      }
      problem = {DisplayProblem::Kind::kWaylandSilent, display};
    }
    // The first platform's problem is the one told, as the later ones are only fallbacks. With
    // WAYLAND_DISPLAY "wayland-1" silent and DISPLAY empty, the default list gives kWaylandSilent
    // and then kNoXDisplay, and the former is kept.
    if (!first) {
      first = problem;
    }
  }
  // Holds a value here: PlatformNames gives at least one name, and each pass either returns or
  // leaves a problem in `first`.
  return first;
}

std::string DisplayProblemText(const DisplayProblem& problem, bool russian) {
  const std::string start = russian ? "tovrate: окну нужен графический сеанс, но "
                                    : "tovrate: the window needs a graphical session, but ";
  const std::string quoted = "\"" + problem.display + "\"";
  switch (problem.kind) {
    case DisplayProblem::Kind::kNoSession:
      return start + (russian ? "не задана ни переменная DISPLAY, ни WAYLAND_DISPLAY\n"
                              : "neither DISPLAY nor WAYLAND_DISPLAY is set\n");
    case DisplayProblem::Kind::kNoXDisplay:
      return start + (russian ? "не задана переменная DISPLAY\n" : "DISPLAY is not set\n");
    case DisplayProblem::Kind::kXSilent:
      return start + (russian ? "X-дисплей " + quoted + " не отвечает\n"
                              : "the X display " + quoted + " did not answer\n");
    case DisplayProblem::Kind::kWaylandSilent:
      // Handled after the switch, so that the function ends in a return. Without a default label
      // the compiler can warn of a kind that has no case.
      break;
  }
  return start + (russian ? "Wayland-дисплей " + quoted + " не отвечает\n"
                          : "the Wayland display " + quoted + " did not answer\n");
}

}  // namespace tovrate::ui
