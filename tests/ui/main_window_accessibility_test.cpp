// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The window as a screen reader sees it through Qt's accessibility layer:
// names, roles, values, and the report after Start.
#include <QAccessible>
#include <QSet>
#include <QToolButton>
#include <vector>

#include "controls/accessibility.h"
#include "tests/ui/main_window_fixture.h"

namespace tovrate::ui {
namespace {

// Qt keeps the interface in its own cache, so callers hold a borrowed pointer and never delete it.
// An object without an interface gives null.
QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// Uses the interface without a null check, so it suits only objects known to have one. The UTF-8
// result compares directly with the Russian literals below.
std::string Name(QObject* object) {
  return Accessible(object)->text(QAccessible::Name).toStdString();
}

// Collects the widgets first and checks them afterwards, so that a name shared by two widgets
// anywhere in the window is caught. Tool buttons are taken whatever their focus policy or object
// name.
TEST_F(MainWindowTest, EveryFocusableControlAndArrowHasItsOwnName) {
  std::vector<QWidget*> named;
  for (QWidget* widget : form->findChildren<QWidget*>()) {
    // A widget with a focus proxy passes the focus on, so it is no stop of its own.
    const bool focusable = widget->focusPolicy() != Qt::NoFocus && widget->focusProxy() == nullptr;
    // The inner parts of a combo box stand for nothing of their own.
    const bool own_part = !widget->objectName().isEmpty();
    if ((focusable && own_part) || qobject_cast<QToolButton*>(widget) != nullptr) {
      named.push_back(widget);
    }
  }
  // With an empty list the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(named.empty());
  QSet<QString> names;
  for (QWidget* widget : named) {
    // A part without an object name is still told apart by its parent: a nameless button inside
    // SpinEdit1 is traced as "SpinEdit1/".
    const std::string path =
        (widget->parentWidget()->objectName() + "/" + widget->objectName()).toStdString();
    SCOPED_TRACE(path);
    const QString name = Accessible(widget)->text(QAccessible::Name);
    EXPECT_FALSE(name.trimmed().isEmpty());
    EXPECT_FALSE(names.contains(name)) << name.toStdString() << " is used twice";
    // Inserted after the lookup; the other way round every name would count as used twice.
    names.insert(name);
  }
}

// The state is asked for anew at each check, because it describes the widget only at the moment of
// the call.
TEST_F(MainWindowTest, TheRestoreButtonIsReportedShowingOnlyInTheMaximisedWindow) {
  ShowActive();
  EXPECT_TRUE(Accessible(form->restoreButton)->state().invisible);
  EXPECT_FALSE(Accessible(form->startButton)->state().invisible);
  form->Show(controls::TWindowState::wsMaximized);
  // The button may appear only after events have run, so the test polls. The note has no widget
  // before the first maximise and is therefore asked about last.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Accessible(form->restoreButton)->state().invisible; }));
  EXPECT_FALSE(Accessible(form->restoreNote)->state().invisible);
}

// The combo box and its inner line edit must carry the same name, as the focus can rest in the
// inner one. An arrow's name is its field's name plus ": больше" or ": меньше", which keeps the
// arrows of different fields distinct.
TEST_F(MainWindowTest, ControlsAreNamedByTheCaptionsThatDescribeThem) {
  const struct {
    QWidget* control;
    const char* name;
  } rows[] = {
      {form->hoursField, "Часы"},
      {form->minutesField, "Минуты"},
      {form->secondsField, "Секунды"},
      {form->targetSizeBox, "Желаемый размер в Мб"},
      {form->targetSizeBox->lineEdit(), "Желаемый размер в Мб"},
      {form->bitrateModeButton, "Битрейт аудио (кбит/с)"},
      {form->browseButton, "Выбрать аудиофайл"},
      {form->indicatorSwitch, "Мигать Scroll Lock"},
      {form->blinkIntervalField, "Частота мигания (сек)"},
      {form->rememberBox, "Помнить настройки"},
      {form->hoursField->UpButton(), "Часы: больше"},
      {form->blinkIntervalField->DownButton(), "Частота мигания (сек): меньше"},
      {form, "MIRDANE Tovrate v2.2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Name(row.control), row.name);
  }
}

TEST_F(MainWindowTest, RolesAndValuesSpeakWhatTheControlsShow) {
  EXPECT_EQ(Accessible(form)->role(), QAccessible::Window);

  // The pointer is kept across the position change below, so both texts must be worked out when
  // asked for.
  QAccessibleInterface* scale = Accessible(form->audioBitrateScale);
  EXPECT_EQ(scale->role(), QAccessible::Slider);
  EXPECT_EQ(scale->text(QAccessible::Value).toStdString(), "128 кбит/с");
  // Position 1 stands for 56 kbit/s, as position 6 does for the initial 128. Both the text and the
  // number must give the bitrate, not the position.
  form->audioBitrateScale->SetPosition(1);
  EXPECT_EQ(scale->text(QAccessible::Value).toStdString(), "56 кбит/с");
  // Screen readers that take only the number hear the bitrate too.
  ASSERT_NE(scale->valueInterface(), nullptr);
  EXPECT_EQ(scale->valueInterface()->currentValue().toInt(), 56);
  EXPECT_EQ(scale->valueInterface()->maximumValue().toInt(), 320);

  for (controls::TSpinEdit* field :
       {form->hoursField, form->minutesField, form->secondsField, form->blinkIntervalField}) {
    SCOPED_TRACE(field->objectName().toStdString());
    QAccessibleInterface* spin = Accessible(field);
    EXPECT_EQ(spin->role(), QAccessible::SpinBox);
    // Stops here on null, since the next line uses the pointer.
    ASSERT_NE(spin->valueInterface(), nullptr);
    EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), field->Value());
  }
  QAccessibleValueInterface* blink = Accessible(form->blinkIntervalField)->valueInterface();
  EXPECT_EQ(blink->minimumValue().toInt(), 1);
  EXPECT_EQ(blink->maximumValue().toInt(), 60);
  // Writes through the accessibility layer, as an assistive program would; the field's own text
  // must follow.
  blink->setCurrentValue(5);
  EXPECT_EQ(form->blinkIntervalField->Text(), "5");
}

TEST_F(MainWindowTest, StartAnnouncesTheReportAsATextChange) {
  ShowActive();
  QString announced;
  // The watcher writes to a local by reference, so it is taken off again before the test ends.
  controls::SetAnnouncementWatcher([&](const QAccessibleEvent& event) {
    // The type is checked before the cast: a TextUpdated event is the one that carries inserted
    // text.
    if (event.object() == form->reportBox && event.type() == QAccessible::TextUpdated) {
      announced = static_cast<const QAccessibleTextUpdateEvent&>(event).textInserted();
    }
  });
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  controls::SetAnnouncementWatcher({});
  EXPECT_EQ(announced.toStdString(), form->reportBox->Text());
  // Two empty strings would pass the comparison above; finding the bitrate line shows that a
  // report was really announced.
  EXPECT_NE(announced.indexOf(QStringLiteral("БИТРЕЙТ")), -1);
}

// Start moves the focus to the hours field, away from the report, so the result must also reach
// the user through an object of its own with the Notification role. Its name is the heading and
// its first child holds the spoken text.
TEST_F(MainWindowTest, StartTellsTheReportAsANotificationWhereverTheFocusGoes) {
  ShowActive();
  QString name;
  QString spoken;
  controls::SetAnnouncementWatcher([&](const QAccessibleEvent& event) {
    if (event.type() == QAccessible::ObjectShow &&
        event.accessibleInterface()->role() == QAccessible::Notification) {
      // Both texts are copied while the event is being delivered, as nothing here keeps the
      // interface afterwards.
      name = event.accessibleInterface()->text(QAccessible::Name);
      spoken = event.accessibleInterface()->child(0)->text(QAccessible::Name);
    }
  });
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  controls::SetAnnouncementWatcher({});
  EXPECT_TRUE(form->hoursField->hasFocus());
  EXPECT_EQ(name.toStdString(), "Результат расчёта");
  // Each line a sentence, the empty one left out.
  EXPECT_EQ(spoken.toStdString(),
            "Длина видео (сек): 5400.\n"
            "Размер файла (Мб): 700.\n"
            "Размер аудио (Мб): 84,375.\n"
            "Размер видео (Мб): 615,625.\n"
            "БИТРЕЙТ  (кбит/с): 933.");
}

}  // namespace
}  // namespace tovrate::ui
