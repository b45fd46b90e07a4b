/*
 * Builds a play record from a file name, treating any name containing "://" as a URL and every
 * other name as a file.
 */
#include "audio/LxAudioFiles.h"

TAudioFile TAudioFile::FromFilename(const QString& AFilename)
{
    TAudioFile record;
    record.Pfad = AFilename;
    record.AudioType = AFilename.contains(QLatin1String("://")) ? TAudioType::at_Url : TAudioType::at_File;
    return record;
}
