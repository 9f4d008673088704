// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/copyable_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

namespace tovrate::controls {

namespace {

const QString kRule = QStringLiteral("---------------------------\n");

// Room in the caption bar beside the title: the window icon, up to four
// buttons (openbox shows all four even on a box) and the margins. Qt's own
// allowance, 50 px, cuts the title short under openbox.
constexpr int kCaptionButtonsWidth = 112;

}  // namespace

QString CopyableMessageBox::PlainText() const {
  QStringList captions;
  for (const QAbstractButton* button : buttons()) {
    captions << button->text().remove(QLatin1Char('&'));
  }
  return kRule + windowTitle() + QLatin1Char('\n') + kRule + text() + QLatin1Char('\n') + kRule +
         captions.join(QStringLiteral("   ")) + QLatin1Char('\n') + kRule;
}

int CopyableMessageBox::TitleWidth() const {
  // Window managers draw titles in bold, mostly.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(windowTitle()) + kCaptionButtonsWidth;
}

void CopyableMessageBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(PlainText());
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

void CopyableMessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);
  if (const int title_width = TitleWidth(); width() < title_width) {
    setFixedWidth(title_width);
  }
}

}  // namespace tovrate::controls
