// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/application.h"

#include <QApplication>
#include <QFileInfo>

#include "controls/application_style.h"
#include "controls/error_box.h"
#include "controls/font.h"
#include "controls/show_command.h"

namespace tovrate::controls {

TApplication* Application = nullptr;

TApplication::TApplication()
    : title_(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString()) {
  if (Application == nullptr) {
    Application = this;
  }
}

TApplication::~TApplication() {
  while (!forms_.empty()) {
    forms_.pop_back();
  }
  if (installed_sink_) {
    SetExceptionSink({});
  }
  if (Application == this) {
    Application = nullptr;
  }
}

void TApplication::Initialize() {
  QApplication::setQuitOnLastWindowClosed(false);
  // Every edit box lays out its first text in the application font before
  // it takes its own: as the window font, that is a font the window loads
  // anyway, not one more. Qt's own title bar on Wayland draws the caption in
  // this family (at 14 px), narrow enough for the caption to fit beside its
  // buttons; the desktop's default family cuts it.
  QApplication::setFont(QtFont(WindowFont()));
  InstallApplicationStyle();
  SetExceptionSink([this](const std::exception& error) { ShowException(error); });
  installed_sink_ = true;
}

const std::string& TApplication::Title() const {
  return title_;
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
}

TForm* TApplication::MainForm() const {
  return main_form_;
}

void TApplication::Run() {
  if (main_form_ == nullptr) {
    return;
  }
  main_form_->Show(StartupShowCommand());
  if (terminated_) {
    return;
  }
  running_ = true;
  QApplication::exec();
  running_ = false;
  terminated_ = true;
}

void TApplication::Terminate() {
  terminated_ = true;
  // Outside Run there is no loop to end; asking Qt to quit then would make
  // the next local event loop return at once.
  if (running_) {
    QCoreApplication::exit(0);
  }
}

bool TApplication::Terminated() const {
  return terminated_;
}

void TApplication::ShowException(const std::exception& error) const {
  ShowErrorBox(error.what(), title_);
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  forms_.push_back(std::move(form));
}

}  // namespace tovrate::controls
