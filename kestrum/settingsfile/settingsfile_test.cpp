/*
 * Checks the settings file format in both directions, first on bytes in memory and then on real
 * files. A sample record and its thirty lines, both written out by hand, serve as the reference,
 * so an ordering mistake cannot hide behind an encoder and decoder that merely agree with each
 * other. Tables of cases cover cut values, odd line ends, missing lines and undecodable
 * characters. A device that fails on purpose and injected save faults cover the error paths, where
 * the old record or the old file has to survive.
 */
#include "settingsfile.h"

#include "kit/save/savefaults.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using kestrum::SettingsRecord;
using kit::save::faults::FaultRow;
using kit::save::faults::FaultScene;

namespace {

// Lines of a file, for building inputs and reading outputs.
QByteArray joinLines(const QList<QByteArray> &lines, const QByteArray &end)
{
    // The end is added after the last line too; cases that need an open last line chop it off
    // again.
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + end;
    return bytes;
}

// The record of a typical panel: every relay set, boxes mixed.
SettingsRecord sampleRecord()
{
    SettingsRecord r;
    // Texts differ in length, and some fill their width of 5 or 3 exactly, so a cut that is one
    // short shows up.
    r.current = {"0,45", "1,2", "0,88", "2,75", "0,6", "1,05", "0,3", "0,35"};
    r.time = {"1,5", "1", "0,5", "2", "0", "2,5", "1", "0,5"};
    // Pairs for relays 1 to 6, then one flag each for relays 7 and 8.
    r.flags = {"1", "0", "1", "1", "1", "0", "0", "1", "1", "0", "1", "1", "1", "0"};
    return r;
}

// The thirty lines of sampleRecord() in file order.
QList<QByteArray> sampleLines()
{
    // Six groups of four and two of three. This is deliberately not derived from sampleRecord():
    // the two are compared through the code under test.
    return {"0,45", "1,5", "1", "0", "1,2", "1", "1", "1", "0,88", "0,5", "1", "0",
            "2,75", "2", "0", "1", "0,6", "0", "1", "0", "1,05", "2,5", "1", "1",
            "0,3", "1", "1", "0,35", "0,5", "0"};
}

// The record passed in is what the decoder overwrites. Passing a filled one shows whether lines
// missing from the bytes are really cleared.
SettingsRecord decode(const QByteArray &bytes, SettingsRecord record = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kestrum::decodeSettings(buffer, record));
    return record;
}

} // namespace

TEST(SettingsFileWrite, ThirtyCrLfLinesInTableOrder)
{
    // Comparing whole contents pins order, widths and line ends at once; the count then confirms
    // that no value brought in a line end of its own.
    const QByteArray bytes = kestrum::encodeSettings(sampleRecord());
    EXPECT_EQ(bytes, joinLines(sampleLines(), "\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 30);
}

TEST(SettingsFileWrite, FirstRowOfTheExample)
{
    SettingsRecord r;
    r.current[0] = "0,45";
    r.time[0] = "1,5";
    r.flags[0] = "1";
    r.flags[1] = "0";
    EXPECT_TRUE(kestrum::encodeSettings(r).startsWith("0,45\r\n1,5\r\n1\r\n0\r\n\r\n"));
}

TEST(SettingsFileWrite, SizeStaysWithinTheFormatsBounds)
{
    SettingsRecord smallest;
    smallest.flags.fill("0");
    // Thirty line ends of 2 bytes and 14 flags of 1 byte: 60 + 14 = 74.
    EXPECT_EQ(kestrum::encodeSettings(smallest).size(), 74);

    SettingsRecord largest = smallest;
    largest.current.fill("12,345678");
    largest.time.fill("1,2345");
    // Currents are cut to 5 and times to 3, so 60 + 8 * 5 + 8 * 3 + 14 = 138.
    EXPECT_EQ(kestrum::encodeSettings(largest).size(), 138);
}

// One value in an otherwise empty record and the file line where it must appear, given without its
// line end.
struct WriteCase {
    const char *name;
    SettingsRecord record;
    int line; // 1-based
    QByteArray expected;
};

class SettingsFileWriteValues : public testing::TestWithParam<WriteCase> {
};

TEST_P(SettingsFileWriteValues, LineHoldsTheCutValue)
{
    // Splitting at LF leaves the CR on each piece, which is why the expected text gets one
    // appended below.
    const QList<QByteArray> lines = kestrum::encodeSettings(GetParam().record).split('\n');
    ASSERT_EQ(lines.size(), 31); // 30 lines and the empty rest after the last LF
    EXPECT_EQ(lines[GetParam().line - 1], GetParam().expected + "\r");
}

// Starts from an empty record and lets fill set the one text under test. The lambdas in the table
// capture nothing, so they convert to this plain function pointer.
WriteCase writeCase(const char *name, int line, const QByteArray &expected,
                    void (*fill)(SettingsRecord &))
{
    SettingsRecord r;
    fill(r);
    return {name, r, line, expected};
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsFileWriteValues,
    testing::Values(
        writeCase("time_1_25_saved_as_1_2", 2, "1,2", [](SettingsRecord &r) { r.time[0] = "1,25"; }),
        writeCase("current_cut_to_five", 5, "12,34",
                  [](SettingsRecord &r) { r.current[1] = "12,3456"; }),
        writeCase("relay8_time_line_29", 29, "0,5", [](SettingsRecord &r) { r.time[7] = "0,5"; }),
        writeCase("relay7_flag_line_27", 27, "1", [](SettingsRecord &r) { r.flags[12] = "1"; }),
        writeCase("cyrillic_single_byte", 26, "\xE0\xE1\xB8",
                  [](SettingsRecord &r) { r.time[6] = QStringLiteral("абё"); }),
        writeCase("unmappable_as_question", 26, "?1", [](SettingsRecord &r) { r.time[6] = QStringLiteral("ä1"); }),
        writeCase("line_break_kept_on_its_line", 25, "1 2",
                  [](SettingsRecord &r) { r.current[6] = QStringLiteral("1\n2"); })),
    [](const testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

// Relay 7 is where the step changes from two flags to one, so both sides of that border are
// checked, along with the -1 for relays without a second flag.
TEST(SettingsFileRecord, FlagIndicesFollowTheFileOrder)
{
    EXPECT_EQ(SettingsRecord::relayFlag(1), 0);
    EXPECT_EQ(SettingsRecord::directionalFlag(1), 1);
    EXPECT_EQ(SettingsRecord::relayFlag(6), 10);
    EXPECT_EQ(SettingsRecord::directionalFlag(6), 11);
    EXPECT_EQ(SettingsRecord::relayFlag(7), 12);
    EXPECT_EQ(SettingsRecord::relayFlag(8), 13);
    EXPECT_EQ(SettingsRecord::directionalFlag(7), -1);
    EXPECT_EQ(SettingsRecord::directionalFlag(8), -1);
}

TEST(SettingsFileRead, RoundTripWithEitherLineEnd)
{
    // On failure the printed size tells the two runs apart: 2 for CR LF, 1 for a bare LF.
    for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\n")})
        EXPECT_EQ(decode(joinLines(sampleLines(), end)), sampleRecord()) << end.size();
}

struct ReadCase {
    const char *name;
    QByteArray bytes;
    // Expected texts per file line (1-based) that differ from empty.
    QList<QPair<int, QString>> expected;
};

class SettingsFileReadCases : public testing::TestWithParam<ReadCase> {
};

// Text of a record at a 1-based file line.
QString lineText(const SettingsRecord &r, int line)
{
    // Walks the file order by hand, without the table in the implementation. Each comparison
    // advances at by one, so it names the next line whether or not the previous one matched.
    int at = 1;
    for (int relay = 0; relay < 8; ++relay) {
        if (at++ == line)
            return r.current[size_t(relay)];
        if (at++ == line)
            return r.time[size_t(relay)];
        if (at++ == line)
            return r.flags[size_t(SettingsRecord::relayFlag(relay + 1))];
        // The relay test comes first so that at does not advance for relays 7 and 8, which have no
        // fourth line.
        if (relay < 6 && at++ == line)
            return r.flags[size_t(SettingsRecord::directionalFlag(relay + 1))];
    }
    // Reached only for a number outside 1 to 30.
    ADD_FAILURE() << "no line " << line;
    return {};
}

TEST_P(SettingsFileReadCases, ReadsEachLineUpToItsWidth)
{
    SettingsRecord stale = sampleRecord(); // every line is overwritten, missing ones with ""
    const SettingsRecord r = decode(GetParam().bytes, stale);
    // All thirty lines are compared, so a value that slipped to a neighbouring line fails twice:
    // where it is missing and where it turned up.
    for (int line = 1; line <= 30; ++line) {
        QString expected;
        for (const auto &[at, text] : GetParam().expected)
            if (at == line)
                expected = text;
        EXPECT_EQ(lineText(r, line), expected) << "line " << line;
    }
}

// Drops the flag of relay 8. The old record holds "0" there, so an empty result proves that the
// missing line was cleared and not merely left alone.
QByteArray twentyNineLines()
{
    QList<QByteArray> lines = sampleLines();
    lines.removeLast();
    return joinLines(lines, "\r\n");
}

QList<QPair<int, QString>> sampleExpected(int upTo)
{
    QList<QPair<int, QString>> expected;
    const QList<QByteArray> lines = sampleLines();
    // Entry i describes file line i + 1. Latin-1 is enough because the sample has only digits and
    // commas.
    for (int i = 0; i < upTo; ++i)
        expected.append({i + 1, QString::fromLatin1(lines[i])});
    return expected;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileReadCases,
    testing::Values(
        ReadCase{"empty_file", "", {}},
        ReadCase{"twenty_nine_lines", twentyNineLines(), sampleExpected(29)},
        ReadCase{"no_end_after_last_line", joinLines(sampleLines(), "\r\n").chopped(2), sampleExpected(30)},
        ReadCase{"flag_10_reads_1", "0,45\r\n1,5\r\n10\r\n01\r\n", {{1, "0,45"}, {2, "1,5"}, {3, "1"}, {4, "0"}}},
        ReadCase{"current_cut_to_five", "0,4567\r\n1,255\r\n", {{1, "0,456"}, {2, "1,2"}}},
        ReadCase{"mixed_line_ends", "1\n2\r\n1\n", {{1, "1"}, {2, "2"}, {3, "1"}}},
        ReadCase{"cr_inside_a_line_is_text", "1\r5\r\n2\r\n", {{1, "1\r5"}, {2, "2"}}},
        ReadCase{"cr_at_width_before_lf", "12345\r\n123\r\n", {{1, "12345"}, {2, "123"}}},
        ReadCase{"lone_cr_at_end_of_data", "0,5\r", {{1, "0,5"}}},
        ReadCase{"empty_lines_stay_empty", "\r\n\r\n1\r\n", {{3, "1"}}},
        ReadCase{"extra_lines_ignored", joinLines(sampleLines(), "\r\n") + "9\r\n9\r\n", sampleExpected(30)},
        ReadCase{"cyrillic_single_byte", QByteArray(25, '\n') + "\xE0\xE1\xB8\xE2\r\n", {{26, QStringLiteral("абё")}}},
        ReadCase{"nul_bytes_are_text", QByteArray("1\0002\n", 4), {{1, QString::fromLatin1("1\0"
                                                                                           "2",
                                                                                           3)}}}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(SettingsFileRead, HugeLineIsSkippedNotKept)
{
    // The line runs over some two thousand reader blocks. Four characters and the first 7 fill the
    // width of 5, and the two short lines after it show that reading resumes at the right place.
    QByteArray bytes = "0,45" + QByteArray(8 * 1024 * 1024, '7') + "\r\n1,5\r\n1\r\n";
    const SettingsRecord r = decode(bytes);
    EXPECT_EQ(r.current[0], "0,457");
    EXPECT_EQ(r.time[0], "1,5");
    EXPECT_EQ(r.flags[0], "1");
}

TEST(SettingsFileRead, BinaryGarbageStaysWithinTheWidths)
{
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20261215);
    QByteArray bytes(64 * 1024, '\0');
    for (char &byte : bytes)
        byte = char(random() & 0xFF);
    // The helper also expects success here: no byte value counts as a format error.
    const SettingsRecord r = decode(bytes);
    for (const QString &text : r.current)
        EXPECT_LE(text.size(), 5);
    for (const QString &text : r.time)
        EXPECT_LE(text.size(), 3);
    for (const QString &text : r.flags)
        EXPECT_LE(text.size(), 1);
}

// A device that fails after handing out a given number of bytes.
class FailingDevice : public QIODevice {
public:
    FailingDevice(QByteArray data, qint64 failAt)
        : m_data(std::move(data))
        , m_failAt(failAt) {}

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Checked before any copying, so data up to failAt is delivered first and the error comes
        // with the following call.
        if (m_pos >= m_failAt)
            return -1;
        // Limited by the caller's buffer, by the failure point and by the data left; if failAt
        // lies beyond the data, the device reports its end by returning 0 instead.
        const qint64 n = std::min({maxSize, m_failAt - m_pos, qint64(m_data.size()) - m_pos});
        std::memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    // Pure virtual in QIODevice, so it has to be defined even though the tests only read.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_failAt;
    qint64 m_pos = 0;
};

TEST(SettingsFileRead, ReadErrorKeepsTheLinesReadBefore)
{
    // Fails inside line 3: lines 1 and 2 are new, the rest keep the old record.
    FailingDevice device(joinLines(sampleLines(), "\r\n"), 11);
    // Unbuffered keeps QIODevice from adding a read buffer of its own between the decoder and
    // readData.
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    SettingsRecord old;
    old.current.fill("9");
    old.time.fill("8");
    old.flags.fill("7");
    SettingsRecord r = old;
    EXPECT_FALSE(kestrum::decodeSettings(device, r));
    EXPECT_EQ(r.current[0], "0,45");
    EXPECT_EQ(r.time[0], "1,5");
    EXPECT_EQ(r.flags[0], "7");
    EXPECT_EQ(r.current[1], "9");
}

TEST(SettingsFileCodePage, EveryAssignedByteRoundTrips)
{
    for (int byte = 0; byte < 256; ++byte) {
        // It decodes to U+FFFD, which is written back as "?", so it cannot round-trip.
        if (byte == 0x98)
            continue; // unassigned in the code page
        const QByteArray one(1, char(byte));
        EXPECT_EQ(kestrum::encodeCp1251(kestrum::decodeCp1251(one)), one) << byte;
    }
    // A table that is wrong in the same way in both directions would pass the loop, so real
    // characters are pinned here: the first and last letter of the computed range and two entries
    // of the lookup table.
    EXPECT_EQ(kestrum::decodeCp1251("\xC0\xFF\xA8\xB9"), QStringLiteral("АяЁ№"));
}

// Each test gets a fresh temporary folder, which QTemporaryDir removes with the fixture, so the
// same file name can be used in several tests.
class SettingsFileOnDisk : public testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir dir;
};

TEST_F(SettingsFileOnDisk, SaveThenLoadGivesTheRecordBack)
{
    // An empty optional means success, hence ASSERT_FALSE on the result.
    ASSERT_FALSE(kestrum::saveSettingsFile(path("a.ust"), sampleRecord()));
    EXPECT_EQ(contents(path("a.ust")), joinLines(sampleLines(), "\r\n"));
    SettingsRecord r;
    ASSERT_FALSE(kestrum::loadSettingsFile(path("a.ust"), r));
    EXPECT_EQ(r, sampleRecord());
}

TEST_F(SettingsFileOnDisk, SaveReplacesAnExistingFile)
{
    QFile old(path("a.ust"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than any settings file, so a save that wrote over the old bytes without replacing
    // the file would leave a tail of x behind.
    old.write(QByteArray(4096, 'x'));
    // Closing flushes the old content to the file before the save runs.
    old.close();
    ASSERT_FALSE(kestrum::saveSettingsFile(path("a.ust"), sampleRecord()));
    EXPECT_EQ(contents(path("a.ust")), kestrum::encodeSettings(sampleRecord()));
}

class SettingsFileSaveFaults : public testing::TestWithParam<FaultRow> {
};

TEST_P(SettingsFileSaveFaults, KeepTheEarlierFileAndSayWhy)
{
    const FaultScene scene(GetParam().fault, QStringLiteral("настройки.ust"));
    // A scene that could not be set up stops the test here, before a save could give a misleading
    // result.
    ASSERT_EQ(scene.problem().toStdString(), "");

    const auto error = kestrum::saveSettingsFile(scene.target(), sampleRecord());

    ASSERT_TRUE(error) << scene.how().toStdString();
    EXPECT_TRUE(error->startsWith(QStringLiteral("Не удалось сохранить файл настроек «%1»: %2.")
                                      .arg(scene.target(), scene.expectedReason())))
        << error->toStdString();
    // The closing sentence depends on whether a file was there before the save, so the scene
    // decides which one is expected.
    EXPECT_TRUE(error->endsWith(scene.hadEarlierFile() ? QStringLiteral("Прежний файл не изменён.")
                                                       : QStringLiteral("Файл не создан.")))
        << error->toStdString();
    EXPECT_EQ(scene.damage().toStdString(), "") << scene.how().toStdString();
}

// A settings file is never larger than 138 bytes: no large output.
INSTANTIATE_TEST_SUITE_P(Faults, SettingsFileSaveFaults, testing::ValuesIn(kit::save::faults::faultRows(false)),
                         [](const testing::TestParamInfo<FaultRow> &info) { return std::string(info.param.name); });

struct LoadFailure {
    const char *name;
    const char *path; // relative to the temporary folder unless absolute
    const char *words;
};

class SettingsFileLoadFailures : public SettingsFileOnDisk,
                                 public testing::WithParamInterface<LoadFailure> {
};

TEST_P(SettingsFileLoadFailures, LeavesTheRecordAndNamesTheFile)
{
    // Made for every row, though only the folder row points at it.
    QDir(dir.path()).mkdir("folder.ust");
    // An absolute path passes through unchanged, so /dev/zero is not looked up inside the
    // temporary folder.
    const QString target = QDir(dir.path()).absoluteFilePath(QString::fromUtf8(GetParam().path));
    SettingsRecord r = sampleRecord();
    const auto error = kestrum::loadSettingsFile(target, r);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(target)) << error->toStdString();
    EXPECT_TRUE(error->contains(QString::fromUtf8(GetParam().words))) << error->toStdString();
    // These failures come before any decoding, so the whole record must be as it was. The device
    // has to be turned away unread: it never delivers an LF or an end, and decoding it would not
    // finish.
    EXPECT_EQ(r, sampleRecord());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SettingsFileLoadFailures,
    testing::Values(LoadFailure{"missing", "nothing.ust", "не найден"},
                    LoadFailure{"folder", "folder.ust", "не является файлом"},
                    LoadFailure{"endless_device", "/dev/zero", "не является файлом"}),
    [](const testing::TestParamInfo<LoadFailure> &info) { return std::string(info.param.name); });
