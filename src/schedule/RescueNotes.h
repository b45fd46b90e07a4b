#pragma once

#include <QStringList>

// Files of state saved in AFolder at a close, because the settings file could not take it, wait
// there to be told of at the next start: once, as the user may keep them.
// Notes APath down for the next start; false when the note could not be written.
bool NoteRescuedFile(const QString& AFolder, const QString& APath);
// The files noted since the last call that are still there; the notes go.
QStringList TakeRescuedFiles(const QString& AFolder);
