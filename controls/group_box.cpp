#include "controls/group_box.h"

namespace tovrate::controls {

TGroupBox::TGroupBox(QWidget* parent, const QString& name) : QGroupBox(parent) {
  setObjectName(name);
  setAlignment(Qt::AlignLeft);
  setFocusPolicy(Qt::NoFocus);
}

std::string TGroupBox::Caption() const {
  return title().toStdString();
}

void TGroupBox::SetCaption(const std::string& caption) {
  setTitle(QString::fromStdString(caption));
}

void TGroupBox::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
}

void TGroupBox::SetFont(const TFont& font) {
  ApplyFont(*this, font);
}

}  // namespace tovrate::controls
