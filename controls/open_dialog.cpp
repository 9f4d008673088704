// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/open_dialog.h"

#include <QFileDialog>
#include <utility>

#include "controls/activation_keeper.h"

namespace tovrate::controls {

namespace {

OpenDialogSeam& Seam() {
  static OpenDialogSeam seam;
  return seam;
}

}  // namespace

void SetOpenDialogSeam(OpenDialogSeam seam) {
  Seam() = std::move(seam);
}

QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList masks = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& mask : masks) {
      mask = mask.trimmed();
      if (mask == QStringLiteral("*.*")) {
        mask = QStringLiteral("*");
      }
    }
    filters << QStringLiteral("%1 (%2)").arg(parts[i], masks.join(QLatin1Char(' ')));
  }
  return filters;
}

TOpenDialog::TOpenDialog(QObject* parent, const QString& name) : QObject(parent) {
  setObjectName(name);
}

const std::string& TOpenDialog::Filter() const {
  return filter_;
}

void TOpenDialog::SetFilter(const std::string& filter) {
  filter_ = filter;
}

int TOpenDialog::FilterIndex() const {
  return filter_index_;
}

void TOpenDialog::SetFilterIndex(int index) {
  filter_index_ = index;
}

const std::string& TOpenDialog::FileName() const {
  return file_name_;
}

bool TOpenDialog::Execute() {
  const OpenDialogSeam seam = Seam();
  if (seam) {
    const std::optional<OpenDialogAnswer> answer =
        seam(OpenDialogRequest{filter_, filter_index_, file_name_});
    if (!answer) {
      return false;
    }
    file_name_ = answer->file_name;
    if (answer->filter_index != 0) {
      filter_index_ = answer->filter_index;
    }
    return true;
  }

  const ActivationKeeper keeper;
  // No parent: the dialog belongs to the application; exec() makes it modal
  // to every window of the program.
  QFileDialog dialog;
  Prepare(dialog);
  const QStringList filters = dialog.nameFilters();
  const bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  dialog.hide();
  keeper.Restore(&dialog);
  if (!confirmed) {
    return false;
  }
  file_name_ = dialog.selectedFiles().constFirst().toStdString();
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  if (chosen >= 0) {
    filter_index_ = static_cast<int>(chosen) + 1;
  }
  return true;
}

void TOpenDialog::Prepare(QFileDialog& dialog) const {
  // Qt takes the platform's dialog where a platform theme or the desktop
  // portal offers one, and its own otherwise (so also on the offscreen
  // platform of the tests).
  dialog.setOption(QFileDialog::DontUseNativeDialog, false);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // AnyFile: a typed name is accepted whether or not the file exists.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setSizeGripEnabled(true);
  const QStringList filters = NameFilters(filter_);
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) {
    const bool in_range = filter_index_ >= 1 && filter_index_ <= filters.size();
    dialog.selectNameFilter(filters[in_range ? filter_index_ - 1 : 0]);
  }
  if (!file_name_.empty()) {
    dialog.selectFile(QString::fromStdString(file_name_));
  }
}

}  // namespace tovrate::controls
