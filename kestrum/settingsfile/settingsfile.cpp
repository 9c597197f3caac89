/*
 * Turns a settings record into the file's bytes and back, and wraps both directions with disk
 * access and messages for the user. One table built at compile time, kLines, fixes which text
 * stands on which line; encodeSettings and decodeSettings both walk it, so writing and reading
 * cannot disagree on the order. For each entry widthOf gives the limit and textOf the string to
 * read or fill. Saving encodes everything in memory first, while loading streams the file through
 * ByteReader and fills the record line by line.
 */
#include "settingsfile.h"

#include "kit/save/savefile.h"

#include <QFile>
#include <QFileInfo>

namespace kestrum {

namespace {

enum class Slot { Current, Time, Flag };

struct Line {
    Slot slot;
    int index; // into current/time (relay - 1) or flags
};

// The file's thirty lines in order: relays 1-6 have four lines, 7 and 8 three
// (no directional element).
constexpr std::array<Line, SettingsRecord::LineCount> makeLines()
{
    std::array<Line, SettingsRecord::LineCount> lines{};
    // Six relays with two flags and two with one bring flag to 6 * 2 + 2 = 14 and at to 6 * 4 + 2
    // * 3 = 30. The table is evaluated at compile time, so a write past its end stops the build.
    int at = 0;
    int flag = 0;
    for (int relay = 0; relay < SettingsRecord::Relays; ++relay) {
        lines[at++] = {Slot::Current, relay};
        lines[at++] = {Slot::Time, relay};
        lines[at++] = {Slot::Flag, flag++};
        if (relay < 6)
            lines[at++] = {Slot::Flag, flag++};
    }
    return lines;
}

constexpr auto kLines = makeLines();
// A table that came up short would end in a zeroed entry, whose slot is Current, and fail here.
static_assert(kLines.back().slot == Slot::Flag && kLines.back().index == 13);

int widthOf(Slot slot)
{
    switch (slot) {
    case Slot::Current:
        return SettingsRecord::CurrentWidth;
    case Slot::Time:
        return SettingsRecord::TimeWidth;
    case Slot::Flag:
        break;
    }
    return SettingsRecord::FlagWidth;
}

// A template so that the encoder gets a const string from its const record and the decoder one it
// can assign to.
template <class Record>
auto &textOf(Record &record, const Line &line)
{
    switch (line.slot) {
    case Slot::Current:
        return record.current[line.index];
    case Slot::Time:
        return record.time[line.index];
    case Slot::Flag:
        break;
    }
    return record.flags[line.index];
}

// Windows-1251, bytes 0x80..0xBF; 0xC0..0xFF are А..я in order. 0x98 is
// unassigned.
// clang-format off
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// clang-format on

char16_t fromByte(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return kHigh[byte - 0x80];
}

char toByte(char16_t unit)
{
    if (unit < 0x80)
        return char(unit);
    if (unit >= 0x0410 && unit <= 0x044F)
        return char(0xC0 + (unit - 0x0410));
    // The unassigned slot holds 0xFFFD, which is excluded here: a replacement character in the
    // text becomes "?" and not byte 0x98.
    for (int i = 0; i < 64; ++i) {
        if (kHigh[i] == unit && unit != 0xFFFD)
            return char(0x80 + i);
    }
    return '?';
}

// Reads a device a block at a time so that a line of any length is skipped
// without being kept.
class ByteReader {
public:
    // Keeps a reference only, so the device must be open and outlive the reader. Blocks are read
    // ahead, so the device may stand beyond the last byte handed out.
    explicit ByteReader(QIODevice &in)
        : m_in(in) {}

    enum Result { Byte, End, Failed };

    Result next(char &byte)
    {
        // Both counters start at 0, so the first call already fetches a block.
        if (m_pos == m_size) {
            const qint64 got = m_in.read(m_buffer.data(), qint64(m_buffer.size()));
            if (got < 0)
                return Failed;
            if (got == 0)
                return End;
            m_size = got;
            m_pos = 0;
        }
        byte = m_buffer[size_t(m_pos++)];
        return Byte;
    }

private:
    QIODevice &m_in;
    std::array<char, 4096> m_buffer{};
    qint64 m_pos = 0;
    qint64 m_size = 0;
};

QString nativePath(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

int SettingsRecord::relayFlag(int relay)
{
    // Relay 6 gives 2 * 5 = 10 and its other flag 11, so relay 7 goes on at 12 and relay 8 at 13.
    // The range of relay is not checked.
    return relay <= 6 ? 2 * (relay - 1) : 12 + (relay - 7);
}

int SettingsRecord::directionalFlag(int relay)
{
    return relay <= 6 ? 2 * (relay - 1) + 1 : -1;
}

QString decodeCp1251(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(QChar(fromByte(static_cast<unsigned char>(byte))));
    return text;
}

QByteArray encodeCp1251(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(toByte(c.unicode()));
    return bytes;
}

QByteArray encodeSettings(const SettingsRecord &record)
{
    QByteArray bytes;
    // An average of 7 bytes a line, 210 in all, is above the longest possible output of 138 bytes.
    bytes.reserve(SettingsRecord::LineCount * 7);
    for (const Line &line : kLines) {
        // Each UTF-16 unit becomes one byte and a line break is replaced one for one, so the cut
        // made here is also the width in bytes.
        QString value = textOf(record, line).left(widthOf(line.slot));
        value.replace(u'\r', u' ').replace(u'\n', u' ');
        bytes.append(encodeCp1251(value));
        bytes.append("\r\n");
    }
    return bytes;
}

bool decodeSettings(QIODevice &in, SettingsRecord &record)
{
    ByteReader reader(in);
    // Lives across lines: once the data has ended, the remaining lines skip the read loop and are
    // stored as empty texts.
    bool atEnd = false;
    for (const Line &line : kLines) {
        const int width = widthOf(line.slot);
        QByteArray kept;
        bool pendingCr = false; // a CR is content only when no line end follows it
        auto keep = [&](char byte) {
            // Surplus bytes are dropped but still consumed up to the LF, so the next line starts
            // in the right place.
            if (kept.size() < width)
                kept.append(byte);
        };
        while (!atEnd) {
            char byte = 0;
            const auto result = reader.next(byte);
            if (result == ByteReader::Failed)
                return false;
            if (result == ByteReader::End) {
                atEnd = true;
                break;
            }
            if (byte == '\n')
                break;
            // Something follows the CR, so it was content after all. In "1\r5\r\n" the 5 releases
            // the first CR, while the second is still pending at the LF and is dropped, leaving
            // "1\r5".
            if (pendingCr) {
                keep('\r');
                pendingCr = false;
            }
            if (byte == '\r')
                pendingCr = true;
            else
                keep(byte);
        }
        // Assigned only once the line is complete, so a read error in the middle of it leaves the
        // old text.
        textOf(record, line) = decodeCp1251(kept);
    }
    return true;
}

std::optional<QString> saveSettingsFile(const QString &path, const SettingsRecord &record)
{
    if (const auto error = kit::save::saveFile(path, encodeSettings(record)))
        return kit::save::failureText(QStringLiteral("файл настроек"), path, *error);
    return std::nullopt;
}

std::optional<QString> loadSettingsFile(const QString &path, SettingsRecord &record)
{
    const QString shown = nativePath(path);
    const QFileInfo info(path);
    // A device or a pipe may never end a line; only plain files are read.
    if (info.exists() && !info.isFile())
        return QStringLiteral("«%1» не является файлом настроек.").arg(shown);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Told apart after the failure, not before the open: the file may
        // vanish between the dialog, a check and the open.
        if (!QFileInfo::exists(path))
            return QStringLiteral("Файл настроек «%1» не найден.").arg(shown);
        return QStringLiteral("Не удалось открыть файл настроек «%1»: нет доступа.").arg(shown);
    }
    if (!decodeSettings(file, record))
        return QStringLiteral("Ошибка чтения файла настроек «%1».").arg(shown);
    return std::nullopt;
}

} // namespace kestrum
