/*
 * Turns computed relay settings into the text fields and "1"/"0" flags of a settings record.
 */
#include "keysettingsfile.h"

#include "numbers.h"

namespace key {

kestrum::SettingsRecord settingsRecord(const DirectionalSettings &s)
{
    using kestrum::SettingsRecord;
    SettingsRecord r;
    for (int n = 1; n <= kestrum::kRelayCount; ++n) {
        // Relays are numbered from 1, the record's arrays from 0: relay 1 fills slot 0.
        const std::size_t i = static_cast<std::size_t>(n - 1);
        r.current[i] = QString::fromStdString(current(s.pickup[n])).left(SettingsRecord::CurrentWidth);
        r.time[i] = QString::fromStdString(seconds(s.delay[n])).left(SettingsRecord::TimeWidth);
        r.flags[static_cast<std::size_t>(SettingsRecord::relayFlag(n))] = QStringLiteral("1");
        // Relays past kDirectionalRelayCount get no directional flag.
        if (n <= kestrum::kDirectionalRelayCount)
            r.flags[static_cast<std::size_t>(SettingsRecord::directionalFlag(n))] =
                s.directional[n] ? QStringLiteral("1") : QStringLiteral("0");
    }
    return r;
}

} // namespace key
