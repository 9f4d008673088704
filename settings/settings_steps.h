// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The settings steps of the main window: the load at its creation, the
// store at its close through the close box, and the flag update when the
// remember-settings box changes. They act on the window through
// TSettingsWindow and on the file through TIniFile.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/calc_inputs.h"
#include "settings/settings_window.h"
#include "settings/tini_file.h"

namespace tovrate {

// The one section the program uses, and its keys.
inline constexpr std::string_view kSettingsSection = "Form";
inline constexpr std::string_view kRememberKey = "Remember";
inline constexpr std::string_view kTopKey = "Top";
inline constexpr std::string_view kLeftKey = "Left";
inline constexpr std::string_view kHourKey = "Hour";
inline constexpr std::string_view kMinuteKey = "Minute";
inline constexpr std::string_view kSecondKey = "Second";
inline constexpr std::string_view kBlinkKey = "Blink";
inline constexpr std::string_view kFilmSizeKey = "FilmSize";

// What a missing key (or file, or an unreadable value) loads. Top, Left and
// Blink differ from the layout's 0, 0 and 1 on purpose.
inline constexpr bool kDefaultRemember = true;
inline constexpr std::int32_t kDefaultTop = 1;
inline constexpr std::int32_t kDefaultLeft = 1;
inline constexpr std::int32_t kDefaultHour = kStartInputs.hours;
inline constexpr std::int32_t kDefaultMinute = kStartInputs.minutes;
inline constexpr std::int32_t kDefaultSecond = kStartInputs.seconds;
inline constexpr std::int32_t kDefaultBlink = 2;
inline constexpr std::string_view kDefaultFilmSize = kStartInputs.target_size_text;

// The lowest value of a spin field: 0 for the duration fields, 1 for the
// blink field.
std::int32_t SpinFieldLowerLimit(SpinField field);

// The value the store writes for `field`: its text read by the integer rule
// (ParseInt32), or SpinFieldLowerLimit(field) when the text breaks it.
std::int32_t StoredSpinFieldValue(const TSettingsWindow& window, SpinField field);

// The settings-file object of the running program, bound to
// SettingsFilePath(); touches no file. Throws as ProgramFilePath.
TIniFile BindSettingsFile();

// The load, the first steps of the window's creation, after the settings
// file object is made. The file is read once, at the start (ReadSection);
// then the steps take the keys from what was read:
// 1. reads "Remember" (default true) and sets the check box to it, which
//    runs UpdateRememberFlag when the state changes;
// 2. when the box is now ticked, reads and applies, each straight after it is
//    read: "Top" (default 1) as the top edge, "Left" (1) as the left edge,
//    "Hour" (1), "Minute" (30), "Second" (0) and "Blink" (2) as the values of
//    their spin fields, "FilmSize" ("700") as the target-size text without a
//    change event; then sets RememberSettings;
// 3. otherwise clears RememberSettings, reads nothing more and makes the
//    window open centred; the inputs keep their values.
// Values are handed to the window as read: the window's fields wrap or clamp
// them and its snap moves the edges. Reading never throws.
void LoadSettings(const TIniFile& settings_file, TSettingsWindow& window);

// The store, at a close through the close box: makes the settings file's
// folder when it is missing (CreateSettingsFolder); then, when RememberSettings is
// set, writes "Top", "Left", "Hour", "Minute", "Second", "Blink" as integers
// (the window's edges, StoredSpinFieldValue of each field) and "FilmSize" (the
// target-size text, unchanged), in this order; then, always, "Remember" as a
// boolean from RememberSettings. The keys are set in memory and reach the
// file as one replace (TIniFile::Write): after any interruption the file is
// the old one or the new one. Throws EIniFileException when the write
// fails; the file is then unchanged.
void StoreSettings(TIniFile& settings_file, const TSettingsWindow& window);

// The flag update, the check box's click handler: RememberSettings becomes
// whether the box is ticked. Writes nothing.
void UpdateRememberFlag(TSettingsWindow& window);

}  // namespace tovrate
