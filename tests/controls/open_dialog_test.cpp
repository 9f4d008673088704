// TOpenDialog through its seam: what the dialog is opened with, and what a
// confirmation or a cancel leaves behind.
#include "controls/open_dialog.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tovrate::controls
