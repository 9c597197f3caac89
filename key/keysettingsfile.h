#pragma once

// The key's settings as a student types them into the panel and its
// "Сохранить настройки" keeps them: the printed texts, cut to the file's
// widths, every relay in service, the directional elements the key names.

#include "directionalkey.h"
#include "settingsfile.h"

namespace key {

kestrum::SettingsRecord settingsRecord(const DirectionalSettings &settings);

} // namespace key
