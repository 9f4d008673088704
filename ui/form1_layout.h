// The main window's layout as data: every control's kind, parent, place,
// tab order, texts and font. The form builds itself from these tables.
#pragma once

#include <span>
#include <string_view>

namespace tovrate::ui {

enum class ControlKind {
  kImage,
  kLabel,
  kBevel,
  kGroupBox,
  kSpinEdit,
  kRadioButton,
  kTrackBar,
  kEdit,
  kButton,
  kComboBox,
  kShape,
  kCheckBox,
  kRichEdit,
};

// The fonts the layout uses.
enum class FontId {
  kWindow,       // "MS Sans Serif", 11 px
  kArial,        // "Arial", 11 px, Cyrillic
  kArialBold13,  // "Arial", 13 px, bold
  kReport,       // "Arial", 11 px, bold, navy
  kNote,         // "MS Sans Serif", 11 px, bold, red
  kIndicator,    // "MS Sans Serif", 11 px, bold, green
};

struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;  // empty: the window's client area
  int left, top, width, height;
  int tab_order;  // among the focusable children of the parent; -1 for none
  std::string_view caption;
  std::string_view hint;  // empty: no hint
  FontId font;
};

// The designed client area.
inline constexpr int kDesignedClientWidth = 295;
inline constexpr int kDesignedClientHeight = 409;
// The window font's text height the layout is designed for.
inline constexpr int kDesignedTextHeight = 13;

// Every control, parents before their children; a later control lies on
// top of an earlier one.
std::span<const ControlLayout> Form1Layout();

// The layout row of `name`, or nullptr.
const ControlLayout* FindControlLayout(std::string_view name);

}  // namespace tovrate::ui
