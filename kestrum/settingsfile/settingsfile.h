#pragma once

// The settings file "*.ust": thirty lines, one value each, CR LF line ends,
// single-byte Cyrillic code page (Windows-1251), no header. Only QtCore is
// used here, so the format is tested without any window.
//
// Line order, four lines per relay 1..6, three per relay 7 and 8:
//   current (<= 5 chars), time (<= 3 chars), "Вкл РЗ" flag, "Вкл KW" flag
//   ... relay 7: current, time, "Вкл РЗ" flag; relay 8 the same.

#include <QString>

#include <array>
#include <optional>

class QIODevice;

namespace kestrum {

// The panel's texts at the last save, or the content of the last file read.
// Empty everywhere at program start.
struct SettingsRecord {
    static constexpr int Relays = 8;
    static constexpr int FlagCount = 14;
    static constexpr int LineCount = 30;
    static constexpr int CurrentWidth = 5;
    static constexpr int TimeWidth = 3;
    static constexpr int FlagWidth = 1;

    std::array<QString, Relays> current; // index relay - 1
    std::array<QString, Relays> time;    // index relay - 1
    // VkRZ1, VkKW1, VkRZ2, VkKW2, ... VkRZ6, VkKW6, VkRZ7, VkRZ8:
    // "1" checked, "0" unchecked, or whatever one character a file held.
    std::array<QString, FlagCount> flags;

    // Index into flags of relay n's "Вкл РЗ" box (n = 1..8).
    static int relayFlag(int relay);
    // Index into flags of relay n's "Вкл KW" box, or -1 for relays 7 and 8,
    // which have no directional element.
    static int directionalFlag(int relay);

    bool operator==(const SettingsRecord &) const = default;
};

// The file's bytes for a record: exactly 30 lines, each ended by CR LF,
// values cut to their widths (a line break inside a value would shift every
// following line, so it is written as a blank).
QByteArray encodeSettings(const SettingsRecord &record);

// Reads up to 30 lines into record, in file order. Each line is read up to
// its width and the rest of it is skipped without being kept; a line ends at
// LF, and a CR right before the LF (or right before the end of the data)
// belongs to the line end. Lines missing at the end read as empty texts.
// Returns false on a read error; the lines read before it stay in record,
// the others keep what they held.
bool decodeSettings(QIODevice &in, SettingsRecord &record);

// Writes the record to path through the suite's one save (kit/save): the
// old file, if any, is replaced only once the new one is complete and on
// the disk. On failure returns a Russian message naming the file and the
// reason, and whatever was at path is left as it was.
std::optional<QString> saveSettingsFile(const QString &path, const SettingsRecord &record);

// Reads path into record (see decodeSettings). On failure returns a Russian
// message naming the file; record then holds the lines read before the
// failure (none if the file could not be opened).
std::optional<QString> loadSettingsFile(const QString &path, SettingsRecord &record);

// The single-byte code page of the file, both ways. Characters it cannot
// hold are written as "?".
QString decodeCp1251(const QByteArray &bytes);
QByteArray encodeCp1251(const QString &text);

} // namespace kestrum
