// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TOpenDialog: the file-open dialog. It belongs to the application, not to
// a window, and is modal to all of the program's windows.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class QFileDialog;

namespace tovrate::controls {

// What the dialog is opened with, as handed to the test seam.
struct OpenDialogRequest {
  std::string filter;     // "description|pattern|description|pattern..."
  int filter_index = 1;   // the file type preselected, 1 for the first
  std::string file_name;  // the name preselected: the last one chosen
};

// A confirmed choice: the path, and the file type chosen (0 keeps the
// preselected one).
struct OpenDialogAnswer {
  std::string file_name;
  int filter_index = 0;
};

// Answers the dialog instead of the user: an answer confirms it, nullopt
// cancels it.
using OpenDialogSeam = std::function<std::optional<OpenDialogAnswer>(const OpenDialogRequest&)>;

// Installs `seam`; an empty function leaves the dialog to the user again.
void SetOpenDialogSeam(OpenDialogSeam seam);

// The file types of a filter "MP3 file|*.mp3|All files|*.*" as Qt's name
// filters ("MP3 file (*.mp3)", "All files (*)"); patterns separated by ";"
// become separated by blanks. "*.*" means every file, as it does where the
// filter comes from, so it becomes "*": here it would miss the files without
// a dot. A description without a pattern is dropped.
QStringList NameFilters(const std::string& filter);

class TOpenDialog : public QObject {
  Q_OBJECT

 public:
  // A dialog named `name`, owned by `parent` (typically the form, which it
  // does not use as the dialog's owner), with no filter, FilterIndex 1 and
  // no file name.
  TOpenDialog(QObject* parent, const QString& name);

  // The file types, "description|pattern|..."; each pattern may list several
  // masks separated by ";".
  const std::string& Filter() const;
  void SetFilter(const std::string& filter);

  // The file type, 1 for the first; an index out of range preselects the
  // first. Execute stores the type the user chose.
  int FilterIndex() const;
  void SetFilterIndex(int index);

  // The chosen path (UTF-8); the dialog opens with it preselected.
  const std::string& FileName() const;

  // Lets the user choose one file: the dialog has the platform's default
  // title, no read-only check box, can be resized, and accepts a typed name
  // without testing that the file exists. Returns true when the user
  // confirmed, with FileName and FilterIndex updated, and false when the user
  // cancelled, changing nothing. Afterwards the window that was active and
  // the control that had the focus get them back.
  bool Execute();

  // Sets `dialog` up as Execute shows it: Qt's own dialog, or the
  // platform's where the desktop offers one (a platform theme or the desktop
  // portal), with the options above where that dialog honours them.
  void Prepare(QFileDialog& dialog) const;

 private:
  std::string filter_;
  int filter_index_ = 1;
  std::string file_name_;
};

}  // namespace tovrate::controls
