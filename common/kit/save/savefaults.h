#pragma once

// The faults every save path of the suite is tested against, one table for
// all: each scene makes a folder with an earlier file in it, breaks the
// disk under it the way its row says, and afterwards tells whether the
// folder still holds exactly what it held. Where the test may mount file
// systems (root with a mount namespace of its own, as in the CI), the disk is
// a small tmpfs that really fills up or really is read-only; elsewhere the
// same failure is injected into the save. For tests only.

#include "savetesting.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace kit::save::faults {

enum class Fault {
    ReadOnlyFolder, // the folder cannot be written
    FullDiskSmall,  // no room at all; the output fits Qt's write buffer
    FullDiskLarge,  // room for one page; the output is larger
    FolderGone,     // the folder was removed after the dialog named it
    SyncFails,      // the data cannot be pushed onto the disk
};

struct FaultRow {
    const char *name;
    Fault fault;
};

// Every row; without the large output when the caller's file is never
// larger than a page (4 KiB).
std::vector<FaultRow> faultRows(bool largeOutput = true);

// Whether this process can mount small file systems of its own (decided
// once; LAB_SAVE_FAULTS=injected says no).
bool canMount();

enum class Making { Real, Injected };

class FaultScene {
public:
    // `fileName` is the name the caller saves under. Real falls back to
    // Injected where mounting is not possible.
    FaultScene(Fault fault, const QString &fileName, Making making = Making::Real);
    ~FaultScene();
    FaultScene(const FaultScene &) = delete;
    FaultScene &operator=(const FaultScene &) = delete;

    // Empty when the scene stands; else why it could not be made.
    QString problem() const { return m_problem; }
    // How the fault was made ("tmpfs", "chmod", "injected", …), for messages.
    QString how() const { return m_how; }
    QString target() const { return m_target; }
    bool hadEarlierFile() const { return !m_earlier.isEmpty(); }
    // The reason the save must give, in Russian.
    QString expectedReason() const { return m_reason; }
    // Empty when the folder holds exactly what it held before the save (the
    // earlier file byte for byte, no temporary file left); else what differs.
    QString damage() const;

private:
    void mountSmallDisk(bool full, qint64 roomLeft);
    void makeFolder();

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_target;
    QByteArray m_earlier;
    QString m_reason;
    QString m_how;
    QString m_problem;
    QStringList m_expectedEntries;
    bool m_mounted = false;
    bool m_chmodded = false;
    std::unique_ptr<ScopedFault> m_fault;
};

// Something that is no regular file where the caller saves: it must be
// refused and left as it was.
enum class NotAFile { Folder, Pipe, Device };

struct NotAFileRow {
    const char *name;
    NotAFile kind;
    const char *reason; // the reason the refusal gives
};

std::vector<NotAFileRow> notAFileRows();

class NotAFileScene {
public:
    NotAFileScene(NotAFile kind, const QString &fileName);
    QString problem() const { return m_problem; }
    QString target() const { return m_target; }
    // Empty when the same thing is still there, unchanged, alone in its
    // folder; else what differs.
    QString damage() const;

private:
    QString identity() const;

    QTemporaryDir m_dir;
    QString m_target;
    QString m_before;
    QString m_problem;
    bool m_inFolder = true;
};

} // namespace kit::save::faults
