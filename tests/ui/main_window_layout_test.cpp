// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What any good layout of the window keeps, checked on the window as built
// rather than against the table it was built from, in each language the
// window ships in: every control of a group lies inside the group and clear
// of the others, and every caption fits its control in the control's own
// font.
#include "ui/main_window_layout.h"

#include <QFontMetrics>
#include <QStyle>
#include <climits>

#include "calc/calc_texts.h"
#include "tests/ui/main_window_fixture.h"

namespace tovrate::ui {
namespace {

class MainWindowLayoutTest : public MainWindowTest,
                             public ::testing::WithParamInterface<UiLanguage> {
 protected:
  void SetUp() override {
    language = GetParam();
    MainWindowTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    form->ShowRestoreNote();
  }

  QWidget* Control(const ControlLayout& row) const {
    return form->findChild<QWidget*>(QString::fromUtf8(row.name.data(), row.name.size()));
  }
};

// Whether `text` fits `width` x `height` in `font`, broken into lines at the
// width when `wrapped`.
bool Fits(const QFont& font, const QString& text, int width, int height, bool wrapped) {
  const QFontMetrics metrics(font);
  if (wrapped) {
    return metrics.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, text).height() <=
           height;
  }
  return metrics.horizontalAdvance(text) <= width && metrics.height() <= height;
}

// The width beside a check box's or radio button's indicator.
int WidthBesideIndicator(const QWidget& button, bool radio) {
  const QStyle* style = button.style();
  const int indicator = style->pixelMetric(
      radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &button);
  const int spacing = style->pixelMetric(
      radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
      &button);
  return button.width() - indicator - spacing;
}

TEST_P(MainWindowLayoutTest, EveryControlOfAGroupLiesInsideItAndClearOfTheOthers) {
  const auto layout = MainWindowLayout();
  int grouped = 0;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].parent.empty()) {
      continue;
    }
    ++grouped;
    QWidget* control = Control(layout[i]);
    ASSERT_NE(control, nullptr) << layout[i].name;
    EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
        << layout[i].name << " at " << control->geometry().x() << "," << control->geometry().y()
        << " size " << control->width() << "x" << control->height() << " leaves "
        << layout[i].parent;
    for (std::size_t j = i + 1; j < layout.size(); ++j) {
      if (layout[j].parent != layout[i].parent) {
        continue;
      }
      EXPECT_FALSE(control->geometry().intersects(Control(layout[j])->geometry()))
          << layout[i].name << " overlaps " << layout[j].name;
    }
  }
  EXPECT_GT(grouped, 0);
}

TEST_P(MainWindowLayoutTest, EveryCaptionFitsItsControlInItsFont) {
  for (const ControlLayout& row : MainWindowLayout()) {
    QWidget* control = Control(row);
    ASSERT_NE(control, nullptr) << row.name;
    const QFont& font = control->font();
    const int width = control->width();
    const int height = control->height();
    if (auto* label = qobject_cast<controls::TLabel*>(control)) {
      const QString caption = QString::fromStdString(label->Caption());
      // A blank caption is a hot spot, and an automatically sized label
      // takes its text's size.
      if (caption.trimmed().isEmpty() || label->AutoSize()) {
        continue;
      }
      EXPECT_TRUE(Fits(font, caption, width, height, label->WordWrap())) << row.name;
    } else if (auto* box = qobject_cast<controls::TCheckBox*>(control)) {
      const QString caption = QString::fromStdString(box->Caption());
      EXPECT_TRUE(caption.isEmpty() ||
                  Fits(font, caption, WidthBesideIndicator(*box, false), height, box->WordWrap()))
          << row.name;
    } else if (auto* radio = qobject_cast<controls::TRadioButton*>(control)) {
      EXPECT_TRUE(Fits(font, radio->text(), WidthBesideIndicator(*radio, true), height, false))
          << row.name;
    } else if (auto* button = qobject_cast<controls::TButton*>(control)) {
      EXPECT_TRUE(Fits(font, button->text(), width, height, false)) << row.name;
    } else if (auto* group = qobject_cast<controls::TGroupBox*>(control)) {
      EXPECT_TRUE(Fits(font, group->title(), width, height, false)) << row.name;
    }
  }
}

TEST_P(MainWindowLayoutTest, EveryDiscLabelFitsTheLabel) {
  controls::TLabel& label = *form->discLabel;
  for (int index = -1; index < static_cast<int>(kTargetSizePresets.size()); ++index) {
    form->targetSizeBox->SetItemIndex(index);
    form->TargetSizeChange();
    const QString caption = QString::fromStdString(label.Caption());
    EXPECT_TRUE(Fits(label.font(), caption, label.width(), label.height(), label.WordWrap()))
        << caption.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowLayoutTest,
                         ::testing::Values(UiLanguage::kRussian, UiLanguage::kEnglish),
                         [](const ::testing::TestParamInfo<UiLanguage>& info) {
                           return info.param == UiLanguage::kRussian ? "Russian" : "English";
                         });

}  // namespace
}  // namespace tovrate::ui
