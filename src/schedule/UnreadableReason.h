#pragma once

#include <QString>

// Why the settings file AFilename cannot be read, in German words that fit into a sentence
// ("an ihrer Stelle steht ein Ordner"); looked at after the read failed, so it reads nothing.
QString UnreadableReason(const QString& AFilename);
