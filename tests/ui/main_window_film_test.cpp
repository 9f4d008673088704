// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Films and audio files given to the window: the start's film and files
// dropped onto the window fill the length fields through the real film
// reader module, on films that ffmpeg makes; an audio file dropped onto the
// audio group is measured as the browse button measures one; a file that
// fills no length shows the error box and changes nothing.
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

#include "base/errors.h"
#include "tests/support/hostile_films.h"
#include "tests/ui/main_window_fixture.h"

namespace tovrate::ui {
namespace {

// Files as a file manager drags them: their URLs, and the same as text,
// which an edit box would take.
QMimeData* Files(const std::vector<std::string>& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  QString text;
  for (const std::string& path : paths) {
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    text += urls.back().toString() + u'\n';
  }
  data->setUrls(urls);
  data->setText(text);
  return data;
}

struct DropAnswer {
  bool entered;           // the drag was accepted over the target
  bool dropped;           // the drop was accepted
  Qt::DropAction action;  // what the drop told the dragging program
};

class MainWindowFilmTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ShowActive();
  }

  // Runs ffmpeg with `arguments` to make `name` in the test's folder.
  std::string MakeFilm(const std::string& name, const std::string& arguments) {
    const std::string path = settings_folder.Path(name);
    EXPECT_TRUE(films::Ffmpeg(arguments, path)) << arguments;
    return path;
  }
  // A text of some lines, as comes with a film, named `name`.
  std::string TextFile(const std::string& name) {
    const std::string path = settings_folder.Path(name);
    EXPECT_TRUE(films::Write(path, films::PlainText())) << path;
    return path;
  }
  // 3725.3 s (1:02:06 once rounded up) of a tiny picture at 10 frames a
  // second, which ffmpeg writes in a fraction of a second.
  std::string MakeHourFilm(const std::string& name) {
    return MakeFilm(name, "-f lavfi -i color=s=16x16:r=10:d=3725.3 -c:v mpeg4 -q:v 31");
  }

  // The three fields as "H:M:S".
  std::string Length() const {
    return form->hoursField->Text() + ":" + form->minutesField->Text() + ":" +
           form->secondsField->Text();
  }
  void SetLength(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    form->hoursField->SetValue(hours);
    form->minutesField->SetValue(minutes);
    form->secondsField->SetValue(seconds);
  }
  bool WaitForLength(const std::string& length) {
    return QTest::qWaitFor([&] { return Length() == length; }, 20000);
  }
  bool WaitForBox() {
    return QTest::qWaitFor([&] { return !boxes.empty(); }, 20000);
  }
  // Lets whatever a drop queued run.
  static void RunQueued() { QCoreApplication::sendPostedEvents(); }

  // Drags `data` over `target` at `at` (its own coordinates) and drops it
  // there, as the platform delivers a drag to the control under the
  // pointer. The dragging program offers a copy or a move, and Shift
  // proposes the move.
  static DropAnswer Drop(QWidget* target, std::unique_ptr<QMimeData> data, QPoint at = {3, 3}) {
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, offered, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &drop);
    return {enter.isAccepted(), drop.isAccepted(), drop.dropAction()};
  }
  static std::unique_ptr<QMimeData> OneFile(const std::string& path) {
    return std::unique_ptr<QMimeData>(Files({path}));
  }

  // The line edit that takes a control's drops: the control itself, or its
  // inner one.
  static QLineEdit* Editor(QWidget* control) {
    auto* editor = qobject_cast<QLineEdit*>(control);
    return editor != nullptr ? editor : control->findChild<QLineEdit*>();
  }

  // The error box's text for `path` and `reason`.
  static std::string FilmBoxText(const std::string& path, std::string_view reason) {
    return ErrorBoxText(std::string(kFilmNotReadText) + " «" + path + "»: " + std::string(reason));
  }

  Folder& folder = settings_folder;
};

TEST_F(MainWindowFilmTest, TheStartsFilmFillsTheLengthOnceTheWindowRuns) {
  const struct {
    std::string name;
    std::string arguments;  // empty for the hour film
    const char* length;
  } cases[] = {
      {"film.avi", "", "1:2:6"},
      {"film.mkv", "", "1:2:6"},
      {"film.mp4", "", "1:2:6"},
      // No fraction: nothing to round up.
      {"short.mkv", "-f lavfi -i color=s=16x16:r=10:d=5 -c:v mpeg4 -q:v 31", "0:0:5"},
      // The longest length the fields hold.
      {"longest.mkv", "-f lavfi -i color=s=16x16:r=1/359999:d=359999 -c:v ffv1", "99:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string film =
        c.arguments.empty() ? MakeHourFilm(c.name) : MakeFilm(c.name, c.arguments);
    SetLength(2, 5, 9);
    form->FillLengthOnceShown(film);
    EXPECT_EQ(Length(), "2:5:9") << "read before the event loop runs";
    EXPECT_TRUE(WaitForLength(c.length)) << Length();
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  // Nothing but the length changes.
  EXPECT_EQ(form->targetSizeBox->Text(), "700");
  EXPECT_TRUE(form->bitrateModeButton->Checked());
  EXPECT_EQ(form->audioSizeField->Text(), "Нет файла");
}

TEST_F(MainWindowFilmTest, FilesThatFillNoLengthShowTheErrorBoxAndChangeNothing) {
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {folder.MakeFile("notes.avi", 1000), "not a film file, or damaged"},
      {TextFile("notes.txt"), "not a film file: it holds text"},
      {folder.Path("missing.mkv"), "File not found"},
      {folder.Path(""), "File access denied"},
      {MakeFilm("picture.png", "-f lavfi -i color=s=16x16 -frames:v 1"),
       std::string(kFilmTellsNoLength)},
      {MakeFilm("too-long.mkv", "-f lavfi -i color=s=16x16:r=1/100:d=360005 -c:v ffv1"),
       std::string(kFilmTooLong)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    boxes.clear();
    SetLength(2, 5, 9);
    form->FillLengthOnceShown(c.path);
    ASSERT_TRUE(WaitForBox());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, FilmBoxText(c.path, c.reason));
    EXPECT_EQ(boxes[0].title, kApplicationTitle);
    EXPECT_EQ(boxes[0].flags, controls::MB_ICONERROR);
    EXPECT_EQ(Length(), "2:5:9");
  }
}

TEST_F(MainWindowFilmTest, AFilmDroppedAnywhereButTheAudioGroupFillsTheLength) {
  const std::string film = MakeHourFilm("film.avi");
  const struct {
    const char* where;
    QWidget* target;  // where the platform delivers the drag
    QPoint at;
  } cases[] = {
      // Between the controls and over labels and groups, the window takes it.
      {"window", form, {150, 2}},
      {"video group", form, form->videoGroup->geometry().center()},
      {"indicator group", form, form->indicatorGroup->geometry().center()},
      // Edit boxes accept drops of their own: they must not take the file.
      {"hours field", Editor(form->hoursField), {3, 3}},
      {"target size box", Editor(form->targetSizeBox), {3, 3}},
      {"report box", form->reportBox, {3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    SetLength(2, 5, 9);
    const DropAnswer answer = Drop(c.target, OneFile(film), c.at);
    EXPECT_TRUE(answer.entered);
    EXPECT_TRUE(answer.dropped);
    EXPECT_EQ(answer.action, Qt::CopyAction) << "the dragging program keeps its file";
    EXPECT_TRUE(WaitForLength("1:2:6")) << Length();
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_EQ(form->targetSizeBox->Text(), "700");
  EXPECT_TRUE(form->bitrateModeButton->Checked());
  EXPECT_EQ(form->audioSizeField->Text(), "Нет файла");
}

TEST_F(MainWindowFilmTest, AFileThatIsNoFilmShowsTheBoxOnlyAfterTheDrop) {
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {folder.MakeFile("notes.avi", 1000), "not a film file, or damaged"},
      {TextFile("notes.txt"), "not a film file: it holds text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    boxes.clear();
    const DropAnswer answer = Drop(form, OneFile(c.path), {150, 2});
    EXPECT_TRUE(answer.dropped);
    // A box inside the drop would keep the dragging program waiting for it.
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(boxes[0].text, FilmBoxText(c.path, c.reason));
    EXPECT_EQ(Length(), "1:30:0");
  }
}

TEST_F(MainWindowFilmTest, AnAudioFileDroppedOntoTheAudioGroupIsMeasuredInTheSizeMode) {
  const std::string audio = folder.MakeFile("track.mp3", 1572864);
  const struct {
    const char* where;
    QWidget* target;
    QPoint at;
  } cases[] = {
      {"audio group", form->audioGroup, {40, 3}},
      {"audio group, as the window sees it", form, form->audioGroup->geometry().center()},
      // Read-only, and disabled in the bitrate mode.
      {"audio size field", form->audioSizeField, {3, 3}},
      {"bitrate scale", form->audioBitrateScale, {3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    QTest::mouseClick(form->bitrateModeButton, Qt::LeftButton);
    form->ShowNoAudioFile();
    const DropAnswer answer = Drop(c.target, OneFile(audio), c.at);
    EXPECT_TRUE(answer.dropped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->audioSizeField->Text() == "1,5"; }, 5000))
        << form->audioSizeField->Text();
    EXPECT_TRUE(form->audioSizeModeButton->Checked());
    EXPECT_FALSE(form->bitrateModeButton->Checked());
    EXPECT_TRUE(form->browseButton->isEnabled());
    EXPECT_TRUE(form->audioSizeField->isEnabled());
    EXPECT_FALSE(form->audioBitrateScale->isEnabled());
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_EQ(Length(), "1:30:0");

  // The size goes into the calculation as a chosen file's does.
  form->startButton->click();
  EXPECT_EQ(ReportLines()[2], "Размер аудио (Мб): 1,5");
}

TEST_F(MainWindowFilmTest, AnAudioFileThatCannotBeMeasuredShowsTheBrowseButtonsError) {
  const DropAnswer answer = Drop(form->audioGroup, OneFile(folder.Path("missing.mp3")));
  EXPECT_TRUE(answer.dropped);
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes[0].text, "File not found.");
  EXPECT_EQ(boxes[0].flags, controls::MB_ICONERROR);
  EXPECT_EQ(form->audioSizeField->Text(), "Нет файла");
  EXPECT_FALSE(std::filesystem::exists(folder.Path("missing.mp3")));
}

TEST_F(MainWindowFilmTest, DragsOfAnythingButOneLocalFileAreRefusedEverywhere) {
  const std::string film = MakeHourFilm("film.avi");
  const std::string audio = folder.MakeFile("track.mp3", 1048576);
  const auto web = [] {
    auto* data = new QMimeData;
    data->setUrls({QUrl("https://mirdane.example/film.avi")});
    data->setText("https://mirdane.example/film.avi");
    return std::unique_ptr<QMimeData>(data);
  };
  const struct {
    const char* what;
    std::function<std::unique_ptr<QMimeData>()> data;
  } drags[] = {
      {"two films",
       [&] {
         return std::unique_ptr<QMimeData>(Files({film, film}));
       }},
      {"a film and an audio file",
       [&] {
         return std::unique_ptr<QMimeData>(Files({film, audio}));
       }},
      {"a web address", web},
  };
  for (const auto& drag : drags) {
    for (QWidget* target : {static_cast<QWidget*>(form), static_cast<QWidget*>(form->audioGroup),
                            static_cast<QWidget*>(Editor(form->hoursField))}) {
      SCOPED_TRACE(testing::Message()
                   << drag.what << " onto " << target->objectName().toStdString());
      const DropAnswer answer = Drop(target, drag.data());
      EXPECT_FALSE(answer.entered);
      EXPECT_FALSE(answer.dropped);
      RunQueued();
    }
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_EQ(Length(), "1:30:0") << "no file taken, nor its name as text";
  EXPECT_EQ(form->audioSizeField->Text(), "Нет файла");
  EXPECT_TRUE(form->bitrateModeButton->Checked());
}

TEST_F(MainWindowFilmTest, TextDragsStayTheEditBoxes) {
  QMimeData text;
  text.setText("7");
  QDragEnterEvent enter({3, 3}, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Editor(form->hoursField), &enter);
  EXPECT_TRUE(enter.isAccepted()) << "the hours field takes text as before";
  QDragEnterEvent over_window({150, 2}, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form, &over_window);
  EXPECT_FALSE(over_window.isAccepted()) << "the window itself takes no text";
}

}  // namespace
}  // namespace tovrate::ui
