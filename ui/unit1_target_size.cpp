// The target-size box and its disc label.
#include "calc/target_size.h"
#include "ui/unit1.h"

namespace tovrate::ui {

namespace {

// ComboBox1 and Label6 as the target-size rules see them.
class TargetSizeBox : public TargetSizeAccess {
 public:
  TargetSizeBox(TComboBox& box, TLabel& label) : box_(box), label_(label) {}
  std::string Text() const override { return box_.Text(); }
  void SetText(const std::string& text) override { box_.SetText(text); }
  int ItemIndex() const override { return box_.ItemIndex(); }
  void SetDiscLabel(std::string_view label) override { label_.SetCaption(std::string(label)); }

 private:
  TComboBox& box_;
  TLabel& label_;
};

}  // namespace

void TForm1::ComboBox1KeyPress(char32_t& key) {
  TargetSizeBox box(*ComboBox1, *Label6);
  if (!TargetSizeKeyPressed(box, key)) {
    key = 0;
  }
}

void TForm1::ComboBox1Change() {
  TargetSizeBox box(*ComboBox1, *Label6);
  TargetSizeChanged(box);
}

void TForm1::Timer2Timer() {
  TargetSizeBox box(*ComboBox1, *Label6);
  TargetSizeRefreshed(box);
}

}  // namespace tovrate::ui
