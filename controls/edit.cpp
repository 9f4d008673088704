#include "controls/edit.h"

#include "controls/application_style.h"
#include "controls/event_boundary.h"

namespace tovrate::controls {

TEdit::TEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
  setObjectName(name);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QLineEdit::textChanged, this, [this] { RunGuarded(OnChange); });
}

void TEdit::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
}

std::string TEdit::Text() const {
  return text().toStdString();
}

void TEdit::SetText(const std::string& text) {
  setText(QString::fromStdString(text));
}

void TEdit::SetReadOnly(bool read_only) {
  setReadOnly(read_only);
}

bool TEdit::TabStop() const {
  return focusPolicy() == Qt::StrongFocus;
}

void TEdit::SetTabStop(bool tab_stop) {
  setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TEdit::SetHint(const std::string& hint) {
  ApplyHint(*this, hint);
}

void TEdit::SetFont(const TFont& font) {
  ApplyFont(*this, font);
}

}  // namespace tovrate::controls
