// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TApplication: the application object. It holds the title and the forms,
// runs the event loop, and shows errors that escape handlers in the default
// error box.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "controls/event_boundary.h"
#include "controls/form.h"

namespace tovrate::controls {

class TApplication {
 public:
  // Needs a QApplication. Becomes the global Application unless another
  // object already is. The title starts as the program's file name.
  TApplication();
  // Destroys the forms, the last created first, without running their close
  // handlers, and removes the error box sink it installed.
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Prepares the platform: the window closing last does not end the
  // program by itself, the window font (WindowFont) is the application's,
  // hints come after 500 ms (TApplicationStyle), and errors that escape
  // handlers go to ShowException.
  void Initialize();

  // The title: the text of the program's taskbar entry (on X11 that is the
  // main window's caption, which carries the same text) and the caption of
  // the error box. It is not set as Qt's application display name, which
  // would be appended to every window title, the boxes' included.
  const std::string& Title() const;
  void SetTitle(const std::string& title);

  // Creates a form of class T (its constructor, given `arguments`, builds the
  // layout), stores it in `reference`, then runs its OnCreate through the
  // event boundary: an error there is shown and ends the handler, and the
  // form lives on. The first form created becomes the main form. The
  // application owns the form.
  // Whatever T's constructor throws passes through.
  template <class T, class... Arguments>
  void CreateForm(T*& reference, Arguments&&... arguments) {
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm creates forms");
    auto form = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    reference = form.get();
    AdoptForm(std::move(form));
    const TNotifyEvent on_create = reference->OnCreate;
    RunGuarded(on_create);
    if (main_form_ == nullptr) {
      main_form_ = reference;
    }
  }

  // The first form created, or null.
  TForm* MainForm() const;

  // Shows the main form by the start-up show command (StartupShowCommand)
  // and handles events until Terminate. Returns at once when there is no
  // main form, and right after showing it when Terminate came first.
  void Run();

  // Ends the event loop, and with it every box or dialog waiting in it, once
  // the running handler returns; no close handler runs. Called before Run,
  // it makes Run return at once.
  void Terminate();
  // Whether Terminate has been called.
  bool Terminated() const;

  // Shows `error` in the default error box (ShowErrorBox) with the title.
  void ShowException(const std::exception& error) const;

 private:
  void AdoptForm(std::unique_ptr<TForm> form);

  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* main_form_ = nullptr;
  bool running_ = false;
  bool terminated_ = false;
  bool installed_sink_ = false;
};

// The application object, set by the first TApplication constructed.
extern TApplication* Application;

}  // namespace tovrate::controls
