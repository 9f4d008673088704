#include "controls/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <limits>

#include "controls/combo_box.h"
#include "controls/form.h"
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

class SpinEditAccessible : public ValueAccessible {
 public:
  explicit SpinEditAccessible(TSpinEdit* field) : ValueAccessible(field, QAccessible::SpinBox) {}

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

 private:
  TSpinEdit& Field() const { return *static_cast<TSpinEdit*>(widget()); }
};

class TrackBarAccessible : public ValueAccessible {
 public:
  explicit TrackBarAccessible(TTrackBar* bar) : ValueAccessible(bar, QAccessible::Slider) {}

  QString ValueText() const override { return QString::fromStdString(Bar().PositionText()); }

  QVariant currentValue() const override { return Bar().Position(); }
  void setCurrentValue(const QVariant& value) override { Bar().SetPosition(value.toInt()); }
  QVariant maximumValue() const override { return Bar().Max(); }
  QVariant minimumValue() const override { return Bar().Min(); }
  QVariant minimumStepSize() const override { return Bar().LineSize(); }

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

void SetAnnouncementWatcher(std::function<void(const QAccessibleEvent&)> watcher) {
  Watcher() = std::move(watcher);
}

}  // namespace tovrate::controls
