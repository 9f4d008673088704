// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QWidget>
#include <limits>

#include "controls/atspi_bridge_front.h"
#include "controls/combo_box.h"
#include "controls/form.h"
#include "controls/line_edit_text_access.h"
#include "controls/spin_edit.h"
#include "controls/track_bar.h"

namespace tovrate::controls {

namespace {

// A control with a number: the value interface, and the number's spoken
// text as the value text.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? ValueText() : QAccessibleWidget::text(t);
  }

 protected:
  virtual QString ValueText() const = 0;
};

// Like Qt's own spin box: the value, and the text as the field shows it,
// which can be read back, followed by the caret and edited.
class SpinEditAccessible : public ValueAccessible, public LineEditTextAccess {
 public:
  explicit SpinEditAccessible(TSpinEdit* field) : ValueAccessible(field, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return ValueAccessible::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = ValueAccessible::state();
    state.editable = !Field().isReadOnly();
    state.selectableText = true;
    return state;
  }

  QString ValueText() const override { return Field().text(); }

  QVariant currentValue() const override { return Field().Value(); }
  void setCurrentValue(const QVariant& value) override { Field().SetValue(value.toInt()); }
  // A field without limits takes the whole 32-bit range.
  QVariant maximumValue() const override {
    return Field().HasLimits() ? Field().MaxValue() : std::numeric_limits<std::int32_t>::max();
  }
  QVariant minimumValue() const override {
    return Field().HasLimits() ? Field().MinValue() : std::numeric_limits<std::int32_t>::min();
  }
  QVariant minimumStepSize() const override { return 1; }

 protected:
  QLineEdit& Edit() const override { return Field(); }
  // Text put in is a paste: refused while the editor is disabled.
  bool TakesText() const override { return Field().EditorEnabled(); }

 private:
  TSpinEdit& Field() const { return *static_cast<TSpinEdit*>(widget()); }
};

// Qt's bridge passes a slider's number and not its value text, so the
// number is what the position stands for (the bitrate, not the position).
class TrackBarAccessible : public ValueAccessible {
 public:
  explicit TrackBarAccessible(TTrackBar* bar) : ValueAccessible(bar, QAccessible::Slider) {}

  QString ValueText() const override { return QString::fromStdString(Bar().PositionText()); }

  QVariant currentValue() const override { return Bar().PositionValue(Bar().Position()); }
  void setCurrentValue(const QVariant& value) override {
    Bar().SetPosition(Bar().PositionForValue(value.toDouble()));
  }
  QVariant maximumValue() const override { return Bar().PositionValue(Bar().Max()); }
  QVariant minimumValue() const override { return Bar().PositionValue(Bar().Min()); }
  QVariant minimumStepSize() const override { return Bar().SmallestValueStep(); }

 private:
  TTrackBar& Bar() const { return *static_cast<TTrackBar*>(widget()); }
};

// Qt's own view of a combo box takes its text as its name on Linux; here
// the name is the one given, the text is the value.
class ComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit ComboBoxAccessible(TComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) {
      return Box().currentText();
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      Box().showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

 private:
  TComboBox& Box() const { return *static_cast<TComboBox*>(widget()); }
};

// An object that screen readers see and that is drawn nowhere: a
// notification inside its owner's view, but none of the owner's children,
// and inside it a label that holds its text, as desktop notifications have
// one. Orca speaks the notification's role, name and unrelated labels, and
// keeps the labels' text in its list of notifications.
class DetachedAccessible : public QAccessibleObject {
 public:
  DetachedAccessible(QObject* object, QAccessible::Role role, QString name,
                     QObject* child = nullptr)
      : QAccessibleObject(object), role_(role), name_(std::move(name)), child_(child) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && child_ != nullptr ? QAccessible::queryAccessibleInterface(child_)
                                           : nullptr;
  }
  int childCount() const override { return child_ != nullptr ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child_ != nullptr && child->object() == child_ ? 0 : -1;
  }
  QRect rect() const override {
    QAccessibleInterface* owner = parent();
    return owner != nullptr ? owner->rect() : QRect();
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? name_ : QString();
  }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override { return {}; }

 private:
  QAccessible::Role role_;
  QString name_;
  QObject* child_;
};

// The object a notification stands on; the owner keeps the last one.
class Notification : public QObject {
 public:
  using QObject::QObject;
};

std::function<void(const QAccessibleEvent&)>& Watcher() {
  static std::function<void(const QAccessibleEvent&)> watcher;
  return watcher;
}

QAccessibleInterface* MakeAccessible(const QString& /*key*/, QObject* object) {
  if (auto* form = qobject_cast<TForm*>(object)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  if (auto* field = qobject_cast<TSpinEdit*>(object)) {
    return new SpinEditAccessible(field);
  }
  if (auto* box = qobject_cast<TComboBox*>(object)) {
    return new ComboBoxAccessible(box);
  }
  if (auto* bar = qobject_cast<TTrackBar*>(object)) {
    return new TrackBarAccessible(bar);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
#ifdef TOVRATE_ATSPI_BRIDGE_FRONT
    InstallBridgeFront();
#endif
    return true;
  }();
  (void)installed;
}

bool AnnouncementsHeard() {
  return static_cast<bool>(Watcher()) || QAccessible::isActive();
}

void Announce(QAccessibleEvent& event) {
  if (Watcher()) {
    Watcher()(event);
  }
  QAccessible::updateAccessibility(&event);
}

void AnnounceNotification(QWidget& owner, const QString& name, const QString& text) {
  if (!AnnouncementsHeard()) {
    return;
  }
  // Each notification is a new object, so that no screen reader speaks a
  // name it kept from the one before.
  const QObjectList children = owner.children();
  for (QObject* child : children) {
    if (dynamic_cast<Notification*>(child) != nullptr) {
      delete child;
    }
  }
  auto* notification = new Notification(&owner);
  auto* label = new QObject(notification);
  QAccessible::registerAccessibleInterface(
      new DetachedAccessible(label, QAccessible::StaticText, text));
  auto* accessible = new DetachedAccessible(notification, QAccessible::Notification, name, label);
  QAccessible::registerAccessibleInterface(accessible);
  QAccessibleEvent shown(accessible, QAccessible::ObjectShow);
  Announce(shown);
}

void SetAnnouncementWatcher(std::function<void(const QAccessibleEvent&)> watcher) {
  Watcher() = std::move(watcher);
}

}  // namespace tovrate::controls
