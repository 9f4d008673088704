// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A floor of the start-up benchmark: Qt's own controls in the main window's
// mix and places, with one font and none of the program's code. What the
// program costs beyond this is ours.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

namespace {

// Builds a fixed window of plain Qt controls, shows it and runs the event loop. The small
// templates create a control under a parent, set its geometry and, where needed, its caption or
// value; main calls them once per control and adjusts the returned pointer for anything special.
// Parents own their children, so nothing is deleted by hand. No signals are connected, so the
// controls don't act on one another beyond what Qt does by itself.
template <class T>
T* Place(QWidget* parent, int left, int top, int width, int height) {
  auto* control = new T(parent);
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel* Label(QWidget* parent, const char* text, int left, int top, int width, int height) {
  auto* label = Place<QLabel>(parent, left, top, width, height);
  label->setText(QString::fromUtf8(text));
  return label;
}

// Works for any control with a setText taking a QString, such as buttons and line edits; a group
// box needs setTitle instead and goes through Place.
template <class T>
T* Captioned(QWidget* parent, const char* text, int left, int top, int width, int height) {
  auto* control = Place<T>(parent, left, top, width, height);
  control->setText(QString::fromUtf8(text));
  return control;
}

QSpinBox* Spin(QWidget* parent, int value, int left, int top, int width, int height) {
  auto* spin = Place<QSpinBox>(parent, left, top, width, height);
  // The range comes before the value because setValue clamps to the range in force at that moment.
  spin->setRange(0, 99);
  spin->setValue(value);
  return spin;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Declared after the application object, which must exist before any widget, and so destroyed
  // before it, along with all the child controls.
  QWidget window;
  window.setWindowTitle("controls");
  window.setFixedSize(295, 409);

  Place<QLabel>(&window, 0, 0, 295, 64);
  Label(&window, "    ", 240, 40, 12, 13);
  // Two pixels wider than the window, which clips the line at its right edge.
  Place<QFrame>(&window, 0, 64, 297, 9)->setFrameShape(QFrame::HLine);

  auto* video = Place<QGroupBox>(&window, 8, 72, 281, 49);
  video->setTitle(QString::fromUtf8("Видео"));
  // Positions inside a group are relative to the group box: 8, 18 here lands at 16, 90 in the
  // window.
  Label(video, "Длина (ЧЧ:ММ:СС):", 8, 18, 94, 14);
  Spin(video, 1, 120, 16, 41, 23);
  Label(video, ":", 164, 16, 4, 16);
  Spin(video, 30, 172, 16, 41, 23);
  Label(video, ":", 216, 16, 4, 16);
  Spin(video, 0, 224, 16, 41, 23);

  auto* audio = Place<QGroupBox>(&window, 8, 128, 281, 81);
  audio->setTitle(QString::fromUtf8("Аудио"));
  // Radio buttons with the same parent exclude each other by default, so checking this one leaves
  // the audio size button below unchecked.
  Captioned<QRadioButton>(audio, "Битрейт аудио (кбит/с):", 8, 16, 137, 17)->setChecked(true);
  auto* scale = Place<QSlider>(audio, 152, 12, 73, 29);
  // A slider is vertical unless told otherwise.
  scale->setOrientation(Qt::Horizontal);
  scale->setRange(1, 11);
  Captioned<QLineEdit>(audio, "128", 232, 16, 33, 22);
  Captioned<QRadioButton>(audio, "Размер аудио (Мб):", 8, 48, 129, 17);
  Captioned<QPushButton>(audio, "...", 160, 48, 33, 22);
  Captioned<QLineEdit>(audio, "Нет файла", 200, 48, 65, 22);

  auto* target = Place<QGroupBox>(&window, 8, 216, 161, 65);
  target->setTitle(QString::fromUtf8("Желаемый размер"));
  Label(target, "Размер в Мб:", 8, 18, 67, 14);
  auto* sizes = Place<QComboBox>(target, 80, 16, 57, 22);
  sizes->setEditable(true);
  sizes->addItems({"650", "700", "800", "870", "1300", "1400", "1600"});
  // Indexes start at 0, so this selects "700".
  sizes->setCurrentIndex(1);
  Label(target, "В дисках:", 8, 40, 48, 14);
  Label(target, "1xCD 700 Мб", 74, 42, 79, 17);

  auto* indicator = Place<QGroupBox>(&window, 176, 216, 113, 89);
  indicator->setTitle(QString::fromUtf8("Индикатор"));
  Place<QFrame>(indicator, 60, 20, 21, 8)->setFrameShape(QFrame::Box);
  Label(indicator, "Вкл.", 86, 33, 21, 14);
  Label(indicator, "Частота мигания (сек):", 8, 40, 49, 41)->setWordWrap(true);
  Captioned<QPushButton>(&window, "?", 192, 232, 33, 17);
  Place<QCheckBox>(&window, 266, 232, 15, 17);
  Spin(&window, 1, 246, 272, 36, 22);
  Captioned<QCheckBox>(&window, "Помнить настройки", 16, 288, 121, 17);

  Place<QTextEdit>(&window, 8, 312, 217, 89)
      ->setPlainText(QString::fromUtf8(
          "В зависимости от введенных Вами данных (желаемый размер файла, длина видео, битрейт "
          "аудио) программа рассчитает желаемый битрейт (килобит/сек) для видеофайла."));
  Captioned<QPushButton>(&window, "Старт", 232, 312, 57, 25);
  Captioned<QPushButton>(&window, "Справка", 232, 344, 57, 25);
  Captioned<QPushButton>(&window, "Выход", 232, 376, 57, 25);
  // Its left edge at 352 lies beyond the fixed width of 295, so the button is never seen, yet it
  // is still created and counts towards the cost.
  Captioned<QPushButton>(&window, "Восстановить", 352, 8, 105, 25);

  // Children created before this call appear with the window; one added afterwards would need its
  // own show.
  window.show();
  return app.exec();
}
