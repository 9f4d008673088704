// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The main window's layout as data: every control's name, member, parent,
// place, tab order, texts and font. The window builds itself from these
// tables, and this is the one place where its controls' names are given.
#pragma once

#include <span>
#include <string_view>

class QObject;
class QWidget;

namespace tovrate::ui {

class TMainWindow;
struct ControlLayout;

// The fonts the layout uses.
enum class FontId {
  kWindow,       // "MS Sans Serif", 11 px
  kArial,        // "Arial", 11 px, Cyrillic
  kArialBold13,  // "Arial", 13 px, bold
  kReport,       // "Arial", 11 px, bold, navy
  kNote,         // "MS Sans Serif", 11 px, bold, red
  kIndicator,    // "MS Sans Serif", 11 px, bold, green
};

// Makes the control of a row, a child of `parent`, and sets the window's
// member for it.
using BindControl = QWidget* (*)(TMainWindow& window, const ControlLayout& row, QWidget* parent);

struct ControlLayout {
  std::string_view name;  // the control's objectName
  BindControl bind;
  std::string_view parent;  // empty: the window's client area
  int left, top, width, height;
  int tab_order;  // among the focusable children of the parent; -1 for none
  std::string_view caption;
  std::string_view hint;  // empty: no hint
  FontId font;
  // A list box's entry selected at first (-1: none) and its entries' height
  // (0: the style's).
  int item_index = -1;
  int item_height = 0;
};

// Makes a component without a place on screen (a timer, a dialog), owned by
// the window, and sets the window's member for it.
using BindComponent = QObject* (*)(TMainWindow& window, std::string_view name);

struct ComponentLayout {
  std::string_view name;  // the component's objectName
  BindComponent bind;
  int interval = 0;  // a timer's, in milliseconds
};

// The window's own objectName.
inline constexpr std::string_view kMainWindowName = "Form1";

// The designed client area.
inline constexpr int kDesignedClientWidth = 295;
inline constexpr int kDesignedClientHeight = 409;
// The window font's text height the layout is designed for.
inline constexpr int kDesignedTextHeight = 13;

// Every control, parents before their children; a later control lies on
// top of an earlier one.
std::span<const ControlLayout> MainWindowLayout();

// The components without a place on screen.
std::span<const ComponentLayout> MainWindowComponents();

// Whether the control of `row` is made only when it is first needed, not
// with the window: the note that only a maximised window shows.
bool MadeOnDemand(const ControlLayout& row);

// The row of the restore note.
const ControlLayout& RestoreNoteLayout();

// The layout row of `name`, or nullptr.
const ControlLayout* FindControlLayout(std::string_view name);

}  // namespace tovrate::ui
