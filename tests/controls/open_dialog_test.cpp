// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TOpenDialog through its seam: what the dialog is opened with, and what a
// confirmation or a cancel leaves behind.
#include "controls/open_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace tovrate::controls {
namespace {

constexpr const char* kFilter =
    "MP3 Файл|*.mp3|WAV Файл|*.wav|OGG Файл|*.ogg|AC3 Файл|*.ac3|Все файлы|*.*";

class OpenDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    SetOpenDialogSeam([this](const OpenDialogRequest& request) {
      requests.push_back(request);
      return answer;
    });
  }
  void TearDown() override { SetOpenDialogSeam({}); }

  std::vector<OpenDialogRequest> requests;
  std::optional<OpenDialogAnswer> answer;
};

TEST_F(OpenDialog, OpensWithTheLastChoiceAndKeepsItOnCancel) {
  TOpenDialog dialog(nullptr, QStringLiteral("OpenDialog1"));
  dialog.SetFilter(kFilter);

  answer = OpenDialogAnswer{"/music/a b.wav", 2};
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/music/a b.wav");
  EXPECT_EQ(dialog.FilterIndex(), 2);

  answer.reset();  // cancel
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/music/a b.wav");
  EXPECT_EQ(dialog.FilterIndex(), 2);

  answer = OpenDialogAnswer{"/music/нет такого.mp3"};  // the type left as it was
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/music/нет такого.mp3");
  EXPECT_EQ(dialog.FilterIndex(), 2);

  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].filter, kFilter);
  EXPECT_EQ(requests[0].filter_index, 1);  // the first type, the first time
  EXPECT_EQ(requests[0].file_name, "");
  EXPECT_EQ(requests[1].file_name, "/music/a b.wav");
  EXPECT_EQ(requests[1].filter_index, 2);
  EXPECT_EQ(requests[2].file_name, "/music/a b.wav");
}

// Qt's own dialog stores its history in the user's configuration when it
// is destroyed; while this lives, that goes to a folder of the test's own.
class PrivateConfigFolder {
 public:
  PrivateConfigFolder() : saved_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
  }
  ~PrivateConfigFolder() {
    if (saved_.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", saved_);
    }
  }
  PrivateConfigFolder(const PrivateConfigFolder&) = delete;
  PrivateConfigFolder& operator=(const PrivateConfigFolder&) = delete;

 private:
  QTemporaryDir folder_;
  QByteArray saved_;
};

TEST(OpenDialogSetUp, LeavesTheChoiceOfDialogToThePlatformAndKeepsTheOptions) {
  const PrivateConfigFolder config;
  TOpenDialog open(nullptr, QStringLiteral("OpenDialog1"));
  open.SetFilter(kFilter);
  open.SetFilterIndex(2);
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  open.Prepare(dialog);
  EXPECT_FALSE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
  EXPECT_TRUE(dialog.isSizeGripEnabled());
  EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("WAV Файл (*.wav)"));
}

TEST(OpenDialogSetUp, AllFilesListsFilesWithoutAnExtension) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"track.mp3", "README", "audio.track.ac3"}) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString all_files = NameFilters(kFilter).constLast();
  // The patterns as the dialog reads them: between the parentheses.
  const qsizetype open = all_files.lastIndexOf(QLatin1Char('('));
  const QStringList patterns =
      QDir::nameFiltersFromString(all_files.mid(open + 1, all_files.size() - open - 2));
  EXPECT_EQ(QDir(folder.path()).entryList(patterns, QDir::Files, QDir::Name),
            (QStringList{"README", "audio.track.ac3", "track.mp3"}));
}

}  // namespace
}  // namespace tovrate::controls
