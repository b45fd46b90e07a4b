/*
 * Keeps a list of paths in a notes file inside a folder. NoteRescuedFile appends one line per
 * path. TakeRescuedFiles reads the list once, keeps the paths that still name files, and deletes
 * the notes file.
 */
#include "schedule/RescueNotes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One full path a line, UTF-8.
const QString kNotes = QStringLiteral(".zu-melden");
// Far more than any run of closes would note; a larger file is none of ours.
constexpr qint64 kMostNoteBytes = 64 * 1024;

} // namespace

bool NoteRescuedFile(const QString& AFolder, const QString& APath)
{
    if (AFolder.isEmpty())
        return false;
    QFile notes(QDir(AFolder).filePath(kNotes));
    // Append mode creates the file on first use and adds to what earlier notes wrote.
    if (!notes.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = APath.toUtf8() + '\n';
    const bool written = notes.write(line) == line.size();
    // The flush runs even after a short write, so the result is false if either step failed.
    return notes.flush() && written;
}

QStringList TakeRescuedFiles(const QString& AFolder)
{
    QStringList files;
    if (AFolder.isEmpty())
        return files;
    const QString path = QDir(AFolder).filePath(kNotes);
    const QFileInfo info(path);
    // A link or folder in the notes' place is neither read nor removed.
    if (info.isSymLink() || !info.isFile())
        return files;
    QFile notes(path);
    // A file over the limit, or one that cannot be opened, yields nothing but is still removed
    // below.
    if (info.size() <= kMostNoteBytes && notes.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : notes.readAll().split('\n')) {
            const QString file = QString::fromUtf8(line);
            // The empty piece after the last newline is dropped, and a path noted several times
            // appears once.
            if (!file.isEmpty() && QFileInfo(file).isFile() && !files.contains(file))
                files << file;
        }
        notes.close();
    }
    QFile::remove(path);
    return files;
}
