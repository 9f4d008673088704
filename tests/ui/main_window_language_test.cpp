// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The window in the languages it ships in. In English nothing the user
// sees or hears holds a Russian letter: the captions, hints and spoken
// names, every box, the report, the disc labels, the file dialog and Qt's
// own texts. In Russian the window's texts are the source's and Qt's own
// are Russian too. The default locale, which screen readers are told, is
// the texts' language. And which language a user's UI languages choose.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>
#include <functional>

#include "calc/calc_texts.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/ui_language.h"

namespace tovrate::ui {
namespace {

TEST(UiLanguageTest, TheFirstRussianOrEnglishLanguageChoosesElseEnglish) {
  const struct {
    QStringList ui_languages;
    UiLanguage chosen;
  } cases[] = {
      {{"ru-RU", "ru-Cyrl-RU", "ru"}, UiLanguage::kRussian},
      {{"ru-UA", "ru-Cyrl-UA"}, UiLanguage::kRussian},
      {{"en-US", "en-Latn-US", "en"}, UiLanguage::kEnglish},
      {{"en-GB"}, UiLanguage::kEnglish},
      // LANGUAGE=de:ru: German first, which the program has not, then Russian.
      {{"de", "de-Latn-DE", "de-DE", "ru", "ru-Cyrl-RU"}, UiLanguage::kRussian},
      {{"de", "en", "ru"}, UiLanguage::kEnglish},
      {{"de-DE", "de-Latn-DE", "de"}, UiLanguage::kEnglish},
      {{"C"}, UiLanguage::kEnglish},
      {{}, UiLanguage::kEnglish},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseUiLanguage(c.ui_languages), c.chosen) << c.ui_languages.join(',').toStdString();
  }
}

TEST(UiLanguageTest, TheTextLocaleKeepsTheSystemsCountryWhereItSpeaksTheLanguage) {
  const struct {
    UiLanguage language;
    const char* system;
    const char* text_locale;
  } cases[] = {
      {UiLanguage::kRussian, "ru_UA", "ru_UA"}, {UiLanguage::kRussian, "C", "ru_RU"},
      {UiLanguage::kRussian, "de_DE", "ru_RU"}, {UiLanguage::kEnglish, "en_GB", "en_GB"},
      {UiLanguage::kEnglish, "de_DE", "en_US"}, {UiLanguage::kEnglish, "ru_RU", "en_US"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextLocale(c.language, QLocale(QString::fromLatin1(c.system))).name().toStdString(),
              c.text_locale)
        << c.system;
  }
}

bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// A text the user meets, and where.
struct Seen {
  std::string where;
  QString text;
};

// What `widget` and every widget inside it show, hint and name.
void AddWidgetTexts(QWidget& root, std::vector<Seen>& seen) {
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* widget : widgets) {
    const std::string where =
        (widget->objectName().isEmpty() ? std::string(widget->metaObject()->className())
                                        : widget->objectName().toStdString());
    for (const QString& text :
         {widget->windowTitle(), widget->toolTip(), widget->whatsThis(), widget->statusTip(),
          widget->accessibleName(), widget->accessibleDescription()}) {
      seen.push_back({where, text});
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      seen.push_back({where, label->text()});
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      seen.push_back({where, button->text()});
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      seen.push_back({where, group->title()});
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      seen.push_back({where, edit->text()});
      seen.push_back({where, edit->placeholderText()});
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
      seen.push_back({where, box->toPlainText()});
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < list->count(); ++i) {
        seen.push_back({where, list->itemText(i)});
      }
    }
  }
}

// What a screen reader reads of `accessible` and everything inside it.
void AddAccessibleTexts(QAccessibleInterface* accessible, std::vector<Seen>& seen) {
  if (accessible == nullptr || !accessible->isValid()) {
    return;
  }
  const std::string where = "accessible " + accessible->text(QAccessible::Name).toStdString();
  for (const QAccessible::Text kind :
       {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
    seen.push_back({where, accessible->text(kind)});
  }
  if (QAccessibleTextInterface* text = accessible->textInterface()) {
    seen.push_back({where, text->text(0, text->characterCount())});
  }
  for (int i = 0; i < accessible->childCount(); ++i) {
    AddAccessibleTexts(accessible->child(i), seen);
  }
}

class MainWindowEnglishTest : public MainWindowTest {
 protected:
  void SetUp() override {
    language = UiLanguage::kEnglish;
    MainWindowTest::SetUp();
  }

  // Everything the window shows and speaks now.
  void LookAtTheWindow(const std::string& step) {
    std::vector<Seen> now;
    AddWidgetTexts(*form, now);
    AddAccessibleTexts(QAccessible::queryAccessibleInterface(form), now);
    for (Seen& text : now) {
      text.where = step + ": " + text.where;
      seen.push_back(std::move(text));
    }
  }

  // Clicks the browse button and looks at the real file dialog before
  // cancelling it.
  void LookAtTheFileDialog() {
    // Qt's dialog stores its history when it goes; not in the user's folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings_folder.Path("qt")));
    bool found = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        return;
      }
      found = true;
      AddWidgetTexts(*dialog, seen);
      dialog->reject();
    });
    poll.start(10);
    QTest::mouseClick(form->browseButton, Qt::LeftButton);
    EXPECT_TRUE(found) << "no file dialog";
  }

  std::vector<Seen> seen;
};

TEST_F(MainWindowEnglishTest, NothingTheUserSeesOrHearsIsInRussian) {
  form->ShowRestoreNote();
  LookAtTheWindow("at the start");

  form->helpButton->click();
  form->indicatorHelpButton->click();
  form->GreetingsSpotClick();
  led_why_dark = indicator::DarkLedReason::kNotWritable;
  form->indicatorSwitch->click();  // the keyboard's LED stays dark here
  form->indicatorSwitch->click();

  form->startButton->click();
  LookAtTheWindow("after Start");
  form->hoursField->SetText("0");
  form->minutesField->SetText("0");
  form->secondsField->SetText("0");
  form->startButton->click();  // the zero-length warning and report
  LookAtTheWindow("after a zero length");

  QTest::mouseClick(form->audioSizeModeButton, Qt::LeftButton);
  LookAtTheWindow("without an audio file");
  form->startButton->click();  // the no-file warning, then 80 MB
  form->targetSizeBox->SetText("50");
  form->startButton->click();  // the audio larger than the target
  LookAtTheWindow("after an oversized soundtrack");
  LookAtTheFileDialog();

  for (int index = -1; index < static_cast<int>(kTargetSizePresets.size()); ++index) {
    form->targetSizeBox->SetItemIndex(index);
    form->TargetSizeChange();
    seen.push_back({"disc label", QString::fromStdString(form->discLabel->Caption())});
  }

  ASSERT_GE(boxes.size(), 7u) << "help, indicator help, greetings, LED, three warnings";
  for (const RecordedBox& box : boxes) {
    seen.push_back({"box " + box.title, QString::fromStdString(box.title)});
    seen.push_back({"box " + box.title, QString::fromStdString(box.text)});
  }
  // Qt's own texts: the edit fields' context menu and the box buttons.
  const std::unique_ptr<QMenu> menu(
      form->audioSizeField->createStandardContextMenu());  // a plain line edit
  for (const QAction* action : menu->actions()) {
    seen.push_back({"context menu", action->text()});
  }
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                           QDialogButtonBox::No);
  AddWidgetTexts(buttons, seen);

  for (const Seen& text : seen) {
    EXPECT_FALSE(HasCyrillic(text.text)) << text.where << ": " << text.text.toStdString();
  }
  // The translation is there, not merely the source's Latin letters.
  EXPECT_EQ(form->startButton->text(), QStringLiteral("Start"));
  EXPECT_EQ(form->reportBox->Lines().front().rfind("Video length (s): ", 0), 0u);
  EXPECT_EQ(form->reportBox->Lines().back().rfind("BITRATE  (kbit/s): ", 0), 0u);
  EXPECT_EQ(form->audioFileDialog->Filter(),
            "MP3 file|*.mp3|WAV file|*.wav|OGG file|*.ogg|AC3 file|*.ac3|All files|*.*");
}

TEST_F(MainWindowEnglishTest, TheTextsLocaleIsEnglish) {
  EXPECT_EQ(QLocale().language(), QLocale::English);
}

class MainWindowRussianTest : public MainWindowTest {
 protected:
  void SetUp() override {
    language = UiLanguage::kRussian;
    MainWindowTest::SetUp();
  }
};

TEST_F(MainWindowRussianTest, TheWindowsTextsAreTheSourcesAndTheLocaleRussian) {
  form->startButton->click();
  EXPECT_EQ(form->startButton->text().toStdString(), kStartButtonCaption);
  EXPECT_EQ(form->reportBox->Lines().front(), "Длина видео (сек): 5400");
  EXPECT_EQ(form->audioSizeField->Text(), kNoFileText);
  EXPECT_EQ(QLocale().language(), QLocale::Russian);
}

TEST_F(MainWindowRussianTest, QtsOwnTextsAreRussianWhereQtsTranslationIsInstalled) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                     QStringLiteral("/qtbase_ru.qm"))) {
    GTEST_SKIP() << "Qt's Russian translation (qt6-translations-l10n) is not installed";
  }
  const std::unique_ptr<QMenu> menu(form->audioSizeField->createStandardContextMenu());
  ASSERT_FALSE(menu->actions().isEmpty());
  for (const QAction* action : menu->actions()) {
    EXPECT_TRUE(action->isSeparator() || HasCyrillic(action->text()))
        << action->text().toStdString();
  }
  const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  EXPECT_TRUE(HasCyrillic(buttons.button(QDialogButtonBox::Cancel)->text()));
}

}  // namespace
}  // namespace tovrate::ui
