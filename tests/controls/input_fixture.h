// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A shown, active window that holds the input controls under test, with the
// alert sounds counted, escaping errors collected and a comma as the
// decimal separator.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/decimal_separator.h"
#include "controls/beep.h"
#include "controls/event_boundary.h"

namespace tovrate::controls {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBeepSeam([this] { ++beeps; });
    SetExceptionSink([this](const std::exception& error) { errors.emplace_back(error.what()); });
    SetDecimalSeparator(U',');
    QGuiApplication::clipboard()->clear();
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  void TearDown() override {
    window.reset();
    SetBeepSeam({});
    SetExceptionSink({});
    SetDecimalSeparator(U'.');
  }

  // A control of kind T (one of ours, or a plain Qt widget) named `name` in
  // `parent` (the window by default), shown.
  template <typename T>
  T& Make(const char* name, QWidget* parent = nullptr) {
    QWidget* const holder = parent != nullptr ? parent : window.get();
    T* control = nullptr;
    if constexpr (std::is_constructible_v<T, QWidget*, QString>) {
      control = new T(holder, QString::fromLatin1(name));
    } else {
      control = new T(holder);
      control->setObjectName(QString::fromLatin1(name));
    }
    control->show();
    return *control;
  }

  // Gives `widget` the keyboard focus.
  static void Focus(QWidget& widget) {
    widget.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.hasFocus(); }));
  }

  static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
  static void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

  std::unique_ptr<QWidget> window;
  int beeps = 0;
  std::vector<std::string> errors;
};

}  // namespace tovrate::controls
