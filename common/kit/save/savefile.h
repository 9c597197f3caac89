#pragma once

// Every file the suite writes goes through saveFile(): the new content is
// written whole into a temporary file beside the target, every byte counted,
// pushed onto the disk, read back and compared byte for byte, and only then
// put in the target's place. On any
// failure the temporary file is dropped, whatever was at the path stays as
// it was, and the student is told why in Russian. QtCore only, so the
// programs, the key and the build-time tools all link it.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace kit::save {

struct SaveError {
    // Why, in the student's words, without a full stop: "нет места на диске".
    QString reason;
    // A file was at the path before the save, and is unchanged.
    bool earlierFileKept = false;
    // The target exists and is no regular file (a folder, a device, a pipe):
    // it is refused before anything is written.
    bool notAFile = false;
};

// Writes bytes to path (see above). Empty when the file is in place; its
// folder then becomes where the next save dialog starts.
std::optional<SaveError> saveFile(const QString &path, const QByteArray &bytes);

// The same for content made by a writer (a PDF, say): it writes into memory
// first, so a writer that fails leaves the disk untouched. A writer that
// returns false fails the save with `writerReason`.
using Writer = std::function<bool(QIODevice &device)>;
std::optional<SaveError> saveFile(const QString &path, const Writer &writer,
                                  const QString &writerReason = QStringLiteral("не удалось составить файл"));

// Why a save could not be made, said in Russian, for an error of the system
// (errno); never the system's own English text.
QString reasonForError(int error);

// Whether a file may be written at path: nothing there yet, or a regular file
// (also through a link). Anything else, with its reason.
std::optional<SaveError> checkTarget(const QString &path);

// The message for a failed save: "Не удалось сохранить <what> «path»:
// <reason>." and what became of the earlier file. `what` names the kind of
// file ("файл", "файл настроек", "журнал в файл").
QString failureText(const QString &what, const QString &path, const SaveError &error);

// Where every save dialog of the suite starts: the folder of the last
// successful save in this run, else the student's documents folder, else the
// home folder; never a folder that cannot be written (an installed suite runs
// in its read-only program folder).
QString startFolder();
// The same folder with a suggested file name in it.
QString suggestedPath(const QString &fileName);

} // namespace kit::save
