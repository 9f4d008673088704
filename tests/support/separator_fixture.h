// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Runs a test with a chosen decimal separator and puts "." back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "base/decimal_separator.h"

namespace tovrate {

class CommaSeparatorTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(U','); }
  void TearDown() override { SetDecimalSeparator(U'.'); }
};

}  // namespace tovrate
