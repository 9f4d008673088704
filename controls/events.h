// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Handler types that the form assigns to its controls' events.
#pragma once

#include <functional>

namespace tovrate::controls {

// A click, change or timer event.
using TNotifyEvent = std::function<void()>;

// A typed character, before it reaches the text. The handler may replace
// `key`, or set it to 0 to refuse the character.
using TKeyPressEvent = std::function<void(char32_t& key)>;

}  // namespace tovrate::controls
