/*
 * Builds folders in a known state, puts a failure under them, and afterwards compares the state
 * with what was recorded. A FaultScene either mounts a small tmpfs that really fails or registers
 * a ScopedFault, which saveFile() consults at its steps; a NotAFileScene puts a folder, pipe or
 * device at the target. Construct the scene, check problem(), save to target(), then ask damage().
 * Constructors report trouble through m_problem, and damage() repeats it, so a scene that was not
 * made cannot pass as undamaged.
 */
#include "savefaults.h"

#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit::save::faults {

namespace {

// The unit for the tmpfs sizes, for the filler's writes and for the room left in the large-output
// case.
constexpr qint64 kPage = 4096;
const char *const kFiller = "filler";

bool mountTmpfs(const QString &folder, qint64 size)
{
    const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0755";
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

} // namespace

std::vector<FaultRow> faultRows(bool largeOutput)
{
    std::vector<FaultRow> rows{{"read_only_folder", Fault::ReadOnlyFolder},
                               {"full_disk_small_output", Fault::FullDiskSmall},
                               {"full_disk_large_output", Fault::FullDiskLarge},
                               {"folder_gone", Fault::FolderGone},
                               {"sync_fails", Fault::SyncFails}};
    // Output of a page or less would fit in the room this row leaves, so the expected failure
    // would not come.
    if (!largeOutput)
        std::erase_if(rows, [](const FaultRow &row) { return row.fault == Fault::FullDiskLarge; });
    return rows;
}

// The answer is kept in a static because unshare() changes the process's state and should happen
// once.
bool canMount()
{
    // The mounts live in a namespace of this process's own, so nothing is
    // left mounted on the machine whatever becomes of the test.
    static const bool can = [] {
        if (qgetenv("LAB_SAVE_FAULTS") == "injected" || ::geteuid() != 0)
            return false;
        // MS_PRIVATE on the whole tree is needed as well: a new namespace can inherit shared
        // mounts, which would pass later mounts back to the machine.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        // Being root is not proof enough, as a container may still refuse mounts, so one tmpfs is
        // tried.
        QTemporaryDir probe;
        if (!probe.isValid() || !mountTmpfs(probe.path(), kPage * 4))
            return false;
        ::umount2(QFile::encodeName(probe.path()).constData(), MNT_DETACH);
        return true;
    }();
    return can;
}

// The earlier text takes 64 bytes in UTF-8, so eight copies make 512 and fit in one page.
FaultScene::FaultScene(Fault fault, const QString &fileName, Making making)
    : m_earlier(QByteArray("Прежний файл: его нельзя потерять.\r\n").repeated(8))
{
    if (!m_dir.isValid()) {
        m_problem = QStringLiteral("no temporary folder");
        return;
    }
    const bool real = making == Making::Real && canMount();
    m_folder = m_dir.filePath(QStringLiteral("disk"));
    m_target = QDir(m_folder).filePath(fileName);
    // Must be set before the disk is made, since mountSmallDisk() appends the filler's name.
    m_expectedEntries = {fileName};
    m_how = QStringLiteral("injected");

    switch (fault) {
    case Fault::ReadOnlyFolder:
        if (real) {
            mountSmallDisk(false, 0);
            // Comes after mountSmallDisk(), because the earlier file can only be written while the
            // disk is still writable.
            if (::mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                m_problem = QStringLiteral("cannot remount read-only");
            m_how = QStringLiteral("read-only tmpfs");
            m_reason = reasonForError(EROFS);
        } else {
            makeFolder();
            if (::geteuid() != 0) {
                // Binds every user but root.
                m_chmodded = ::chmod(QFile::encodeName(m_folder).constData(), 0555) == 0;
                m_how = QStringLiteral("chmod 0555");
            } else {
                m_fault = std::make_unique<ScopedFault>(Step::Open, EACCES);
            }
            m_reason = reasonForError(EACCES);
        }
        break;
    case Fault::FullDiskSmall:
    case Fault::FullDiskLarge: {
        // With 4096 bytes of room, an injected 10000-byte save writes 4096 and then gets ENOSPC;
        // with 0 it fails before the first byte.
        const qint64 room = fault == Fault::FullDiskLarge ? kPage : 0;
        if (real) {
            mountSmallDisk(true, room);
            m_how = QStringLiteral("full tmpfs");
        } else {
            makeFolder();
            m_fault = std::make_unique<ScopedFault>(Step::Write, ENOSPC, room);
        }
        m_reason = reasonForError(ENOSPC);
        break;
    }
    case Fault::FolderGone:
        // The folder is simply not made; the empty m_earlier is what tells damage() and
        // hadEarlierFile() so.
        m_earlier.clear();
        m_how = QStringLiteral("removed");
        m_reason = reasonForError(ENOENT);
        break;
    // Injected even when mounting is possible; the data is written first and the error comes in
    // place of fsync().
    case Fault::SyncFails:
        makeFolder();
        m_fault = std::make_unique<ScopedFault>(Step::Sync, EIO);
        m_reason = reasonForError(EIO);
        break;
    }
}

FaultScene::~FaultScene()
{
    // This body runs before m_dir removes its tree, so write permission must be back and the tmpfs
    // detached by then. Resetting the fault restores the one that was active before it, so scenes
    // with injected faults must end in reverse order of their making.
    m_fault.reset();
    if (m_chmodded)
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void FaultScene::makeFolder()
{
    if (!QDir().mkpath(m_folder)) {
        m_problem = QStringLiteral("cannot make %1").arg(m_folder);
        return;
    }
    QFile file(m_target);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_earlier) != m_earlier.size())
        m_problem = QStringLiteral("cannot write the earlier file");
}

void FaultScene::mountSmallDisk(bool full, qint64 roomLeft)
{
    if (!QDir().mkpath(m_folder) || !mountTmpfs(m_folder, kPage * 16)) {
        m_problem = QStringLiteral("cannot mount a tmpfs on %1").arg(m_folder);
        return;
    }
    // Set as soon as the mount exists, so the destructor detaches it even if a later step fails.
    // The earlier file is written after mounting, as the tmpfs hides whatever the folder held
    // before.
    m_mounted = true;
    makeFolder();
    if (!full || !m_problem.isEmpty())
        return;
    // Fills every page the earlier file left, then gives back `roomLeft`.
    const QByteArray filler = QFile::encodeName(QDir(m_folder).filePath(QString::fromLatin1(kFiller)));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const QByteArray page(kPage, 'f');
    qint64 total = 0;
    ssize_t written = 0;
    while (fd >= 0 && (written = ::write(fd, page.constData(), size_t(page.size()))) > 0)
        total += written;
    // Only ENOSPC proves the disk is full; another error would leave unknown room. Cutting the
    // filler's end frees the space: at 61440 bytes, a room of 4096 leaves it 57344.
    if (fd < 0 || errno != ENOSPC || (roomLeft > 0 && ::ftruncate(fd, off_t(total - roomLeft)) != 0))
        m_problem = QStringLiteral("cannot fill the tmpfs");
    if (fd >= 0)
        ::close(fd);
    // Without this, damage() would report the filler as a stray file.
    m_expectedEntries << QString::fromLatin1(kFiller);
}

QString FaultScene::damage() const
{
    if (!m_problem.isEmpty())
        return QStringLiteral("the scene was not made: ") + m_problem;
    if (m_earlier.isEmpty())
        return QFileInfo::exists(m_folder) ? QStringLiteral("the removed folder was made again") : QString();
    // Both lists are sorted because they are compared in order; hidden entries are listed too, so
    // a leftover temporary file shows up as an extra name.
    QStringList expected = m_expectedEntries;
    expected.sort();
    const QStringList entries =
        QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (entries != expected)
        return QStringLiteral("the folder holds %1 instead of %2").arg(entries.join(u", "), expected.join(u", "));
    QFile file(m_target);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the earlier file cannot be read");
    const QByteArray now = file.readAll();
    if (now != m_earlier)
        return QStringLiteral("the earlier file changed: %1 bytes instead of %2").arg(now.size()).arg(m_earlier.size());
    return {};
}

// The reasons repeat the texts of checkTarget() and must change together with them. Pipe and
// device share one, as only folders are told apart there.
std::vector<NotAFileRow> notAFileRows()
{
    const char *const device = "это не обычный файл, а устройство или канал";
    return {{"folder", NotAFile::Folder, "под этим именем уже есть папка"},
            {"pipe", NotAFile::Pipe, device},
            {"dev_null", NotAFile::Device, device}};
}

NotAFileScene::NotAFileScene(NotAFile kind, const QString &fileName)
    : m_target(m_dir.filePath(fileName))
{
    bool made = m_dir.isValid();
    switch (kind) {
    case NotAFile::Folder:
        // One call makes both the target folder and a folder inside it, so the target is not
        // empty.
        made = made && QDir().mkpath(m_target + QStringLiteral("/inside"));
        break;
    case NotAFile::Pipe:
        made = made && ::mkfifo(QFile::encodeName(m_target).constData(), 0644) == 0;
        break;
    case NotAFile::Device:
        m_target = QStringLiteral("/dev/null");
        m_inFolder = false;
        break;
    }
    // Taken once the target is in place, as the state damage() compares with; empty means stat()
    // failed.
    m_before = identity();
    if (!made || m_before.isEmpty())
        m_problem = QStringLiteral("cannot make %1").arg(m_target);
}

// Uses stat() rather than opening the target, since opening a pipe can block. A replacement shows
// as another inode or type; the octal mode includes the type, so a pipe with permissions 0644
// reads 10644.
QString NotAFileScene::identity() const
{
    struct stat info {};
    if (::stat(QFile::encodeName(m_target).constData(), &info) != 0)
        return {};
    return QStringLiteral("inode %1, mode %2, device %3").arg(info.st_ino).arg(info.st_mode, 0, 8).arg(info.st_rdev);
}

QString NotAFileScene::damage() const
{
    if (!m_problem.isEmpty())
        return QStringLiteral("the scene was not made: ") + m_problem;
    const QString now = identity();
    if (now != m_before)
        return QStringLiteral("%1 became %2").arg(m_before, now.isEmpty() ? QStringLiteral("nothing") : now);
    const QStringList entries =
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The device lies outside m_dir, so its neighbours are not checked.
    if (m_inFolder && entries != QStringList{QFileInfo(m_target).fileName()})
        return QStringLiteral("the folder holds %1").arg(entries.join(u", "));
    return {};
}

} // namespace kit::save::faults
