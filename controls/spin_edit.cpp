// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/spin_edit.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <algorithm>
#include <cstdint>

#include "base/decimal_separator.h"
#include "base/int_text.h"
#include "controls/accessibility.h"
#include "controls/beep.h"
#include "controls/event_boundary.h"
#include "controls/key_char.h"
#include "controls/key_press_bridge.h"
#include "controls/one_line.h"
#include "controls/spin_edit_char.h"

namespace tovrate::controls {

namespace {

// Keeps a number as the text of a line edit: each read parses the text, and each write turns a
// number back into text. Arrow clicks and the Up and Down keys meet in Step, which reads Value and
// writes through SetValue, where the limits apply. Typed characters come through the key press
// bridge instead and may leave a number outside the limits until the focus leaves. Changes of the
// text from either path end in the textChanged handler, which serves screen readers first and then
// raises OnChange.
constexpr int kButtonWidth = 15;
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;
constexpr int kNoLengthLimit = 32767;  // QLineEdit's own default

QToolButton* MakeArrowButton(QWidget* parent, Qt::ArrowType arrow, const QString& name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::ArrowCursor);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(kRepeatDelayMs);
  button->setAutoRepeatInterval(kRepeatIntervalMs);
  return button;
}

// The sum with 32-bit wrap-around.
std::int32_t WrappedSum(std::int32_t value, std::int64_t delta) {
  // The sum is formed in 64 bits, where it cannot overflow for a step, and the unsigned cast then
  // drops the upper half: 2147483647 + 1 becomes -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value + delta));
}

// Whether `action` of a line edit's standard context menu is its Cut or
// Paste entry; the entries carry their text and shortcut, "Cu&t\tCtrl+X".
bool IsCutOrPaste(const QAction& action) {
  // Only the part before the tab is compared, with QLineEdit's own translations, so the match
  // follows the language of the menu.
  const QString label = action.text().section(QLatin1Char('\t'), 0, 0);
  return label == QLineEdit::tr("Cu&t") || label == QLineEdit::tr("&Paste");
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent, const QString& name)
    : TControl(parent, name),
      up_button_(MakeArrowButton(this, Qt::UpArrow, QStringLiteral("UpButton"))),
      down_button_(MakeArrowButton(this, Qt::DownArrow, QStringLiteral("DownButton"))) {
  InstallAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  // Set before textChanged is connected, so the first text is neither announced nor reported.
  setText(QStringLiteral("0"));
  KeepToOneLine(*this);
  // Keeps the text from running under the arrows.
  setTextMargins(0, 0, kButtonWidth, 0);
  new KeyPressBridge(*this, [this](char32_t& key) {
    if (!AcceptsTyped(key)) {
      // Setting the key to 0 refuses it; returning here keeps OnKeyPress from seeing it.
      key = 0;
      MessageBeep();
      return;
    }
    RunKeyPressHandler(OnKeyPress, key);
  });
  for (QToolButton* button : {up_button_, down_button_}) {
    connect(button, &QToolButton::pressed, this, [this] {
      // The buttons take no focus themselves, so the field takes it here, on the press and thus
      // before the first step.
      if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
      }
    });
  }
  connect(up_button_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_button_, &QToolButton::clicked, this, [this] { Step(-1); });
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (AnnouncementsHeard()) {
      QAccessibleValueChangeEvent change(this, Value());
      Announce(change);
    }
    RunGuarded(OnChange);
  });
  LayOutButtons();
}

std::string TSpinEdit::Text() const {
  return text().toStdString();
}

void TSpinEdit::SetText(const std::string& text) {
  setText(QString::fromStdString(text));
}

std::int32_t TSpinEdit::Value() const {
  // Only the fallback is MinValue; a parsed number is not limited here. With limits 5..10 an empty
  // field reads as 5, so Up writes 6, while a typed 99 reads as 99.
  return ParseInt32OrDefault(Text(), min_value_);
}

void TSpinEdit::SetValue(std::int32_t value) {
  SetText(Int32ToText(Limited(value)));
}

void TSpinEdit::SetMinValue(std::int32_t min_value) {
  min_value_ = min_value;
}

void TSpinEdit::SetMaxValue(std::int32_t max_value) {
  max_value_ = max_value;
}

void TSpinEdit::SetEditorEnabled(bool enabled) {
  editor_enabled_ = enabled;
  // Dropped text does not pass the check of typed characters, so dropping is switched together
  // with the editor.
  setAcceptDrops(enabled);
}

int TSpinEdit::MaxLength() const {
  // QLineEdit has no "unlimited" setting, so its default length stands for 0; a limit of exactly
  // 32767 therefore also reads back as 0.
  return maxLength() == kNoLengthLimit ? 0 : maxLength();
}

void TSpinEdit::SetMaxLength(int max_length) {
  setMaxLength(max_length <= 0 ? kNoLengthLimit : max_length);
}

std::int32_t TSpinEdit::Limited(std::int32_t value) const {
  if (!HasLimits()) {
    return value;
  }
  if (value < min_value_) {
    return min_value_;
  }
  return value > max_value_ ? max_value_ : value;
}

void TSpinEdit::Step(int steps) {
  // The wrap comes before the limits: with limits 0..2147483647, Up at the maximum wraps to
  // -2147483648 and is then raised to 0.
  SetValue(WrappedSum(Value(), steps));
}

bool TSpinEdit::AcceptsTyped(char32_t key) const {
  if (!SpinEditAcceptsChar(key, DecimalSeparator())) {
    return false;
  }
  return editor_enabled_ || (!IsPrintableChar(key) && key != kBackspaceChar);
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  // Handled ahead of the editor check, so the arrow keys step even while typing is disabled.
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    event->accept();
    Step(event->key() == Qt::Key_Up ? 1 : -1);
    return;
  }
  if (!editor_enabled_ &&
      (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste))) {
    // An accepted event does not travel on to the parent widget.
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A menu or another window taking the focus is no leaving of the field.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
    return;
  }
  const std::int32_t value = Value();
  // The text is rewritten only for a value out of range. With limits 1..10 a typed 15 becomes
  // "10", but an empty field reads as 1, which is in range, and stays empty.
  if (Limited(value) != value) {
    SetValue(value);
  }
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;  // the arrows take their own presses
  }
  QLineEdit::mousePressEvent(event);
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (!editor_enabled_ && event->button() == Qt::MiddleButton) {
    event->accept();  // no pasting of the selection either
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    // Qt sends the release to the widget that was pressed, wherever the pointer is by then, so the
    // place is checked again: letting go over an arrow raises nothing.
    if (TextPart().contains(event->position().toPoint())) {
      RunGuarded(OnClick);
    }
  }
}

QMenu* TSpinEdit::CreateContextMenu() {
  QMenu* menu = createStandardContextMenu();
  if (!editor_enabled_) {
    for (QAction* action : menu->actions()) {
      if (IsCutOrPaste(*action)) {
        action->setEnabled(false);
      }
    }
  }
  return menu;
}

void TSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu();
  // popup() returns at once, so the menu, owned here, has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  LayOutButtons();
}

void TSpinEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // Another style may draw a frame of another width, which moves the arrows.
  if (event->type() == QEvent::StyleChange) {
    LayOutButtons();
  }
}

void TSpinEdit::LayOutButtons() {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  const int left = width() - frame - kButtonWidth;
  const int inner_height = std::max(0, height() - 2 * frame);
  // An odd pixel goes to the lower arrow: height 25 with a frame of 2 leaves 21, split into 10 and
  // 11.
  const int up_height = inner_height / 2;
  up_button_->setGeometry(left, frame, kButtonWidth, up_height);
  down_button_->setGeometry(left, frame + up_height, kButtonWidth, inner_height - up_height);
}

QRect TSpinEdit::TextPart() const {
  return QRect(0, 0, std::max(0, up_button_->x()), height());
}

void TSpinEdit::SetFocus() {
  setFocus(Qt::OtherFocusReason);
  // QLineEdit selects its text by itself for a Tab focus, but not for OtherFocusReason.
  selectAll();
}

void TSpinEdit::SetArrowNames(const std::string& up, const std::string& down) {
  up_button_->setAccessibleName(QString::fromStdString(up));
  down_button_->setAccessibleName(QString::fromStdString(down));
}

}  // namespace tovrate::controls
