#include "savefile.h"

#include "savetesting.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace kit::save {

namespace faults {

namespace {
const ScopedFault *g_fault = nullptr;
} // namespace

ScopedFault::ScopedFault(Step step, int error, qint64 writtenFirst)
    : step(step)
    , error(error)
    , writtenFirst(writtenFirst)
    , m_outer(g_fault)
{
    g_fault = this;
}

ScopedFault::~ScopedFault() { g_fault = m_outer; }

} // namespace faults

namespace {

using faults::Step;

// The error a test has put on a step, or 0.
int injected(Step step)
{
    return faults::g_fault && faults::g_fault->step == step ? faults::g_fault->error : 0;
}

// Writes every byte or says why not (errno); a write may take only part.
int writeAll(int fd, const char *data, qint64 size)
{
    qint64 reachable = size;
    if (injected(Step::Write))
        reachable = std::min(size, faults::g_fault->writtenFirst);
    qint64 done = 0;
    while (done < size) {
        if (done >= reachable)
            return faults::g_fault->error;
        const qint64 chunk = std::min<qint64>(reachable - done, qint64(1) << 20);
        const auto written = ::write(fd, data + done, size_t(chunk));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        done += written;
    }
    return 0;
}

// Reads the file back and compares it with what was meant to be in it, so
// nothing replaces the earlier file that is not the new content byte for
// byte. 0, the reading's errno, or EIO for a difference.
int readBack(int fd, const QByteArray &bytes)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    QByteArray chunk(qsizetype(1) << 16, '\0');
    qint64 done = 0;
    for (;;) {
        const auto got = ::read(fd, chunk.data(), size_t(chunk.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        if (done + got > bytes.size() || std::memcmp(chunk.constData(), bytes.constData() + done, size_t(got)) != 0)
            return EIO;
        done += got;
    }
    return done == bytes.size() ? 0 : EIO;
}

// Pushes the file's data from the system's cache onto the disk; a full disk
// on a network or thin volume shows up here at the latest.
int syncToDisk(int fd)
{
    if (const int error = injected(Step::Sync))
        return error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Why the temporary file beside path could not be made. The folder is
// looked at after the failure: the error number alone does not tell a
// missing folder from one that is a file.
int openError(const QString &path, int error)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return ENOENT;
    if (!folder.isDir())
        return ENOTDIR;
    return error != 0 ? error : EACCES;
}

QString &lastFolder()
{
    static QString folder;
    return folder;
}

bool writableFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

} // namespace

QString reasonForError(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("нет места на диске");
    case EFBIG:
        return QStringLiteral("файл слишком велик для этого диска");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись в папку");
    case EROFS:
        return QStringLiteral("диск защищён от записи");
    case ENOENT:
        return QStringLiteral("папка не существует");
    case ENOTDIR:
        return QStringLiteral("часть пути к файлу — не папка");
    case EISDIR:
        return QStringLiteral("под этим именем уже есть папка");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QStringLiteral("файл занят другой программой");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case EINVAL:
    case EILSEQ:
        return QStringLiteral("недопустимое имя файла");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("диск недоступен");
    case EIO:
        return QStringLiteral("ошибка записи на диск");
    default:
        break;
    }
    return QStringLiteral("ошибка записи на диск (код %1)").arg(error);
}

std::optional<SaveError> checkTarget(const QString &path)
{
    // Follows links: a link to a regular file is saved through.
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return std::nullopt;
    SaveError refused;
    refused.notAFile = true;
    refused.reason = info.isDir() ? QStringLiteral("под этим именем уже есть папка")
                                  : QStringLiteral("это не обычный файл, а устройство или канал");
    return refused;
}

std::optional<SaveError> saveFile(const QString &path, const QByteArray &bytes)
{
    if (auto refused = checkTarget(path))
        return refused;
    const bool hadFile = QFileInfo(path).isFile();
    const auto failure = [&](int error) { return SaveError{reasonForError(error), hadFile, false}; };

    QSaveFile file(path);
    if (const int error = injected(Step::Open))
        return failure(error);
    QByteArray garbled;
    if (injected(Step::Garble) && !bytes.isEmpty()) {
        garbled = bytes;
        garbled[0] = char(garbled[0] ^ 0x20);
    }
    const QByteArray &written = garbled.isEmpty() ? bytes : garbled;
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(openError(path, errno));

    // Written past Qt's buffer straight to the file, so that every failure
    // is seen with its cause here, not lost in a flush inside commit().
    int error = writeAll(file.handle(), written.constData(), written.size());
    if (error == 0)
        error = syncToDisk(file.handle());
    if (error == 0)
        error = readBack(file.handle(), bytes);
    if (error == 0)
        error = injected(Step::Commit);
    if (error != 0) {
        file.cancelWriting();
        return failure(error);
    }
    errno = 0;
    if (!file.commit())
        return failure(errno != 0 ? errno : EIO);
    lastFolder() = QFileInfo(path).absolutePath();
    return std::nullopt;
}

std::optional<SaveError> saveFile(const QString &path, const Writer &writer, const QString &writerReason)
{
    if (auto refused = checkTarget(path))
        return refused;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writer(buffer))
        return SaveError{writerReason, QFileInfo(path).isFile(), false};
    buffer.close();
    return saveFile(path, buffer.data());
}

QString failureText(const QString &what, const QString &path, const SaveError &error)
{
    QString text = QStringLiteral("Не удалось сохранить %1 «%2»: %3.")
                       .arg(what, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), error.reason);
    if (!error.notAFile)
        text += error.earlierFileKept ? QStringLiteral(" Прежний файл не изменён.") : QStringLiteral(" Файл не создан.");
    return text;
}

QString startFolder()
{
    for (const QString &folder : {lastFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                  QDir::homePath()}) {
        if (writableFolder(folder))
            return QDir::cleanPath(folder);
    }
    return QDir::homePath();
}

QString suggestedPath(const QString &fileName) { return QDir(startFolder()).filePath(fileName); }

} // namespace kit::save
