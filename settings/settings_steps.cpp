// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/settings_steps.h"

#include <string>

#include "base/int_text.h"
#include "settings/settings_path.h"

namespace tovrate {

namespace {

// Carries the stored settings between the file and the window. LoadSettings and StoreSettings walk
// the same table, so a spin field is read and written under one key. BindSettingsFile makes the
// file object for the program's own settings path, and the window's remember flag, set by the load
// or by UpdateRememberFlag, decides how much the store writes.
struct SpinFieldKey {
  SpinField field;
  std::string_view key;
  std::int32_t default_value;
};

// The spin fields in the order they are loaded and stored.
constexpr SpinFieldKey kSpinFieldKeys[] = {
    {SpinField::kHours, kHourKey, kDefaultHour},
    {SpinField::kMinutes, kMinuteKey, kDefaultMinute},
    {SpinField::kSeconds, kSecondKey, kDefaultSecond},
    {SpinField::kBlink, kBlinkKey, kDefaultBlink},
};

}  // namespace

std::int32_t SpinFieldLowerLimit(SpinField field) {
  return field == SpinField::kBlink ? 1 : 0;
}

std::int32_t StoredSpinFieldValue(const TSettingsWindow& window, SpinField field) {
  // A number is stored as parsed, with no range check here; a text such as "abc" in the blink
  // field is stored as 1.
  return ParseInt32OrDefault(window.SpinFieldText(field), SpinFieldLowerLimit(field));
}

TIniFile BindSettingsFile() {
  return TIniFile(SettingsFilePath());
}

void LoadSettings(const TIniFile& settings_file, TSettingsWindow& window) {
  // One read of the file for all the keys: a large file costs one pass.
  const TIniSection form = settings_file.ReadSection(kSettingsSection);
  window.SetRememberBoxTicked(form.ReadBool(kRememberKey, kDefaultRemember));
  if (!window.RememberBoxTicked()) {
    // Set here as well as by the box's click handler, which does not run when the box already had
    // this state.
    window.SetRememberSettings(false);
    window.OpenCentred();
    return;
  }
  window.SetTop(form.ReadInteger(kTopKey, kDefaultTop));
  window.SetLeft(form.ReadInteger(kLeftKey, kDefaultLeft));
  for (const SpinFieldKey& spin : kSpinFieldKeys) {
    window.SetSpinFieldValue(spin.field, form.ReadInteger(spin.key, spin.default_value));
  }
  window.SetTargetSizeTextSilently(form.ReadString(kFilmSizeKey, kDefaultFilmSize));
  window.SetRememberSettings(true);
}

void StoreSettings(TIniFile& settings_file, const TSettingsWindow& window) {
  CreateSettingsFolder(settings_file.FileName());
  TIniChanges changes;
  // With the flag clear the one change queued is Remember as "0", so no position or field value is
  // written.
  if (window.RememberSettings()) {
    changes.WriteInteger(kSettingsSection, kTopKey, window.Top());
    changes.WriteInteger(kSettingsSection, kLeftKey, window.Left());
    for (const SpinFieldKey& spin : kSpinFieldKeys) {
      changes.WriteInteger(kSettingsSection, spin.key, StoredSpinFieldValue(window, spin.field));
    }
    changes.WriteString(kSettingsSection, kFilmSizeKey, window.TargetSizeText());
  }
  changes.WriteBool(kSettingsSection, kRememberKey, window.RememberSettings());
  settings_file.Write(changes);
}

void UpdateRememberFlag(TSettingsWindow& window) {
  window.SetRememberSettings(window.RememberBoxTicked());
}

}  // namespace tovrate
