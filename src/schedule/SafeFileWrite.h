#pragma once

#include <QByteArray>
#include <QString>

// Replaces AFilename by ABytes so that the file on disk is always either the old one or the
// new one in full: the bytes go to a temporary file in the same folder, are flushed to disk,
// and the temporary file is then renamed over the old one. A missing folder, a full disk or a
// write-protected old file answer false and leave the old file untouched.
bool SafeFileWrite(const QString& AFilename, const QByteArray& ABytes);
