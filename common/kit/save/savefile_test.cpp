/*
 * Checks that a save either puts the whole new content in place or leaves the target as it was and
 * says why in Russian. The fault tests set up a scene or a ScopedFault, call saveFile, then
 * examine the returned error and what is left on disk. The result of saveFile is true on failure,
 * so ASSERT_FALSE(saveFile(...)) is the check for success. The last test redirects the process
 * environment and may mount a file system, so it has to undo both at its end.
 */
#include "savefaults.h"
#include "savefile.h"
#include "savetesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kit::save;
using namespace kit::save::faults;

namespace {

// An unopenable file gives a marker instead of an empty array, which would pass for the right
// content after a save of zero bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Returns void because the ASSERT macros return from the function they stand in: a failure here
// ends this helper and marks the test failed, but the caller runs on.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden and system entries are listed too, so a temporary file left beside the target shows even
// if its name starts with a dot.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Bytes that are not all alike, so a cut or shifted copy shows.
QByteArray output(qsizetype size)
{
    QByteArray bytes(size, '\0');
    // The letters 'a' to 'w' repeat after 23 bytes, which divides no power of two. A copy shifted
    // by a 4096-byte block therefore differs: 4096 % 23 is 2, so 'c' would stand where 'a'
    // belongs.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

std::string str(const QString &text) { return text.toStdString(); }

struct FaultCase {
    FaultRow row;
    Making making;
};

std::vector<FaultCase> faultCases()
{
    std::vector<FaultCase> cases;
    // Each row gives two cases, so the injected fault is exercised even on a machine where the
    // real one can be made.
    for (const FaultRow &row : faultRows())
        for (const Making making : {Making::Real, Making::Injected})
            cases.push_back({row, making});
    return cases;
}

class SaveFaults : public testing::TestWithParam<FaultCase> {
};

} // namespace

TEST_P(SaveFaults, KeepTheEarlierFileAndSayWhyInRussian)
{
    const FaultScene scene(GetParam().row.fault, QStringLiteral("данные.csv"), GetParam().making);
    // Without a working fault the checks below would prove nothing, so a scene that could not be
    // set up stops the test here.
    ASSERT_EQ(str(scene.problem()), "");
    // Where mounting is possible, a real case must not have fallen back to injection, or it would
    // merely repeat its injected twin. SyncFails is exempt.
    if (GetParam().making == Making::Real && canMount() && GetParam().row.fault != Fault::SyncFails) {
        EXPECT_NE(str(scene.how()), "injected");
    }
    // Under Qt's 16 KiB write buffer, or well over it.
    const QByteArray bytes = output(GetParam().row.fault == Fault::FullDiskLarge ? 64 * 1024 : 200);

    const auto error = saveFile(scene.target(), bytes);

    ASSERT_TRUE(error) << str(scene.how());
    EXPECT_EQ(str(error->reason), str(scene.expectedReason())) << str(scene.how());
    EXPECT_EQ(error->earlierFileKept, scene.hadEarlierFile());
    EXPECT_EQ(str(scene.damage()), "") << str(scene.how());
    const QString text = failureText(QStringLiteral("файл"), scene.target(), *error);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: %2.")
                                    .arg(QDir::toNativeSeparators(scene.target()), scene.expectedReason())))
        << str(text);
    // The ending depends on whether there was a file to keep; for a new target the text must say
    // that none was created.
    EXPECT_TRUE(text.endsWith(scene.hadEarlierFile() ? QStringLiteral("Прежний файл не изменён.")
                                                     : QStringLiteral("Файл не создан.")))
        << str(text);
}

// gtest needs unique names made of letters, digits and underscores; the suffix tells the two cases
// of one row apart.
INSTANTIATE_TEST_SUITE_P(Table, SaveFaults, testing::ValuesIn(faultCases()),
                         [](const testing::TestParamInfo<FaultCase> &info) {
                             return std::string(info.param.row.name) +
                                    (info.param.making == Making::Real ? "_real" : "_injected");
                         });

TEST(SaveFile, WritesEveryByteAndReplacesALongerFileLeavingNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("файл.csv"));
    write(path, output(100 * 1024));
    // The first pass shrinks 100 KiB to nothing, where a leftover tail would show. The later ones
    // grow: a few bytes, one byte past 16 KiB (16385), then 3 MiB. Each pass replaces the file
    // left by the one before.
    for (const qsizetype size : {qsizetype(0), qsizetype(7), qsizetype(16 * 1024 + 1), qsizetype(3 * 1024 * 1024)}) {
        const QByteArray bytes = output(size);
        ASSERT_FALSE(saveFile(path, bytes)) << size;
        EXPECT_EQ(contents(path), bytes) << size;
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("файл.csv")}) << size;
    }
}

TEST(SaveFile, SavesThroughALinkToARegularFile)
{
    QTemporaryDir dir;
    write(dir.filePath("real.txt"), "old");
    ASSERT_TRUE(QFile::link(dir.filePath("real.txt"), dir.filePath("link.txt")));
    // Renaming a new file over the link itself would leave real.txt at "old" and turn link.txt
    // into a regular file; the next two checks rule out both.
    ASSERT_FALSE(saveFile(dir.filePath("link.txt"), "new"));
    EXPECT_EQ(contents(dir.filePath("real.txt")), "new");
    EXPECT_TRUE(QFileInfo(dir.filePath("link.txt")).isSymLink());
}

TEST(SaveFile, WriterMakesTheContentInMemoryFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.pdf");
    write(path, "earlier");
    ASSERT_FALSE(saveFile(path, [](QIODevice &device) { return device.write("made") == 4; }));
    EXPECT_EQ(contents(path), "made");

    // This writer hands over "half" and then returns false, as 4 < 0 does not hold. The save must
    // fail with the caller's own reason, and the target keeps "made" from the save above.
    const auto error = saveFile(
        path, [](QIODevice &device) { return device.write("half") < 0; }, QStringLiteral("не удалось составить PDF"));
    ASSERT_TRUE(error);
    EXPECT_EQ(str(error->reason), "не удалось составить PDF");
    EXPECT_TRUE(error->earlierFileKept);
    EXPECT_EQ(contents(path), "made");
}

// Failures no real disk of a test gives: a replacement the system refuses
// (another program holds the file), content that does not read back as written.
struct StepFault {
    const char *name;
    Step step;
    int error;
    const char *reason;
};

class SaveStepFaults : public testing::TestWithParam<StepFault> {
};

TEST_P(SaveStepFaults, KeepTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file.csv");
    write(path, "earlier");
    // The fault lasts as long as this object, so it needs a name: an unnamed temporary would be
    // gone before saveFile runs.
    const ScopedFault fault(GetParam().step, GetParam().error);
    const auto error = saveFile(path, "new content");
    ASSERT_TRUE(error);
    EXPECT_EQ(str(error->reason), GetParam().reason);
    EXPECT_EQ(contents(path), "earlier");
    EXPECT_EQ(entries(dir.path()), QStringList{"file.csv"});
}

INSTANTIATE_TEST_SUITE_P(Injected, SaveStepFaults,
                         testing::Values(StepFault{"replacement_refused", Step::Commit, ETXTBSY,
                                                   "файл занят другой программой"},
                                         StepFault{"garbled_on_disk", Step::Garble, EIO, "ошибка записи на диск"}),
                         [](const testing::TestParamInfo<StepFault> &info) { return std::string(info.param.name); });

class SaveRefuses : public testing::TestWithParam<NotAFileRow> {
};

TEST_P(SaveRefuses, WhatIsNoRegularFileAndLeavesItAsItWas)
{
    const NotAFileScene scene(GetParam().kind, QStringLiteral("target"));
    ASSERT_EQ(str(scene.problem()), "");

    const auto error = saveFile(scene.target(), "data");

    ASSERT_TRUE(error);
    // A refusal is told apart from a failed write by this flag, and its text must not mention an
    // earlier file.
    EXPECT_TRUE(error->notAFile);
    EXPECT_EQ(str(error->reason), GetParam().reason);
    EXPECT_EQ(str(scene.damage()), "");
    EXPECT_FALSE(failureText(QStringLiteral("файл"), scene.target(), *error).contains(QStringLiteral("Прежний")));
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveRefuses, testing::ValuesIn(notAFileRows()),
                         [](const testing::TestParamInfo<NotAFileRow> &info) { return std::string(info.param.name); });

TEST(SaveReasons, AreRussianForEverySystemError)
{
    const std::pair<int, const char *> known[] = {
        {ENOSPC, "нет места на диске"},
        {EDQUOT, "нет места на диске"},
        {EACCES, "нет прав на запись в папку"},
        {EPERM, "нет прав на запись в папку"},
        {EROFS, "диск защищён от записи"},
        {ENOENT, "папка не существует"},
        {EISDIR, "под этим именем уже есть папка"},
        {ETXTBSY, "файл занят другой программой"},
        {EBUSY, "файл занят другой программой"},
        {EIO, "ошибка записи на диск"},
        {ENAMETOOLONG, "слишком длинное имя файла"},
    };
    for (const auto &[error, reason] : known)
        EXPECT_EQ(str(reasonForError(error)), reason) << error;
    EXPECT_EQ(str(reasonForError(12345)), "ошибка записи на диск (код 12345)");
    // Whatever the error, no text of the system's own.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // Covers errno values with and without a reason of their own. The pattern matches ASCII
    // letters alone, so the digits of a fallback such as "(код 12345)" pass.
    for (int error = 1; error < 140; ++error)
        EXPECT_FALSE(reasonForError(error).contains(latin)) << error << " " << str(reasonForError(error));
}

TEST(SaveStartFolder, LastSavedFolderElseDocumentsElseHomeNeverUnwritable)
{
    QTemporaryDir root;
    const QString home = root.filePath("home");
    const QString documents = home + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(root.filePath("config")));
    // The environment belongs to the whole process, so the old values are kept for the end. Home
    // and settings are redirected before the first save, to keep the user's own folders out of the
    // results.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
    const QString other = root.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(other));

    // Leaves a last folder that no longer exists: startFolder has to pass over it, first to home
    // and, once Documents is made, to that.
    ASSERT_FALSE(saveFile(other + QStringLiteral("/gone.txt"), "x"));
    ASSERT_TRUE(QDir(other).removeRecursively());
    EXPECT_EQ(str(startFolder()), str(home)) << "no documents folder: home";
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(str(startFolder()), str(documents));
    EXPECT_EQ(str(suggestedPath(QStringLiteral("Журнал.csv"))), str(documents + QStringLiteral("/Журнал.csv")));

    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_FALSE(saveFile(other + QStringLiteral("/saved.txt"), "x"));
    EXPECT_EQ(str(startFolder()), str(other)) << "the folder of the last save";
    ASSERT_TRUE(saveFile(root.filePath("missing/x.txt"), "x"));
    EXPECT_EQ(str(startFolder()), str(other)) << "a failed save is no last folder";

    // The last folder turned read-only: back to the documents.
    const QByteArray otherName = QFile::encodeName(other);
    bool readOnly = false;
    // Permission bits do not stop root, so a small tmpfs is mounted over the folder where
    // possible. The save must come while it is still writable, before the remount. Without root,
    // the chmod below is enough.
    if (canMount() && ::mount("tmpfs", otherName.constData(), "tmpfs", 0, "size=16k") == 0) {
        ASSERT_FALSE(saveFile(other + QStringLiteral("/saved.txt"), "x"));
        readOnly = ::mount(nullptr, otherName.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    } else if (::geteuid() != 0) {
        readOnly = ::chmod(otherName.constData(), 0555) == 0;
    }
    // The unmount and chmod after this block run in either case, as QTemporaryDir can delete the
    // folder only once it is writable again.
    if (readOnly) {
        EXPECT_EQ(str(startFolder()), str(documents)) << "a read-only last folder";
    }
    ::umount2(otherName.constData(), MNT_DETACH);
    ::chmod(otherName.constData(), 0755);

    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
    // GTEST_SKIP returns from the test, so it comes last, after the other checks and the restored
    // environment.
    if (!readOnly)
        GTEST_SKIP() << "no way to make a folder read-only for root here: that step was left out";
}
