#pragma once

#include "schedule/ScheduleSound.h"

#include <QString>

#include <memory>
#include <vector>

// One sound of the catalogue.
class TSound {
public:
    // AStandardSoundFilename names the standard sound.
    TSound(const QString& AFilename, const QString& AStandardSoundFilename);

    // Bare file name with extension.
    const QString& Filename() const { return FFilename; }
    // The file name without extension; the standard sound carries " (Standardsound)" behind it.
    const QString& Name() const { return FName; }

private:
    QString FFilename;
    QString FName;
};

// The ".wav" and ".mp3" files of SoundsFolder, read once when the catalogue is made, and how the
// schedule plays them now (the standard sound among them, the volume, the device).
class TSounds {
public:
    // Without a schedule: no standard sound, no device.
    TSounds();
    // ASound belongs to the schedule and outlives the catalogue.
    explicit TSounds(const TScheduleSound& ASound);

    const TScheduleSound& Sound() const { return *FSound; }

    int Count() const { return static_cast<int>(FSoundsList.size()); }
    // Null for an index outside the catalogue.
    const TSound* GetSoundsList(int Index) const;
    // Index of the sound with this file name (any folder dropped, case ignored), -1 when it
    // is not there; an empty name gives StandardSoundIndex.
    int FindFilenameIndex(const QString& AFilename) const;
    int StandardSoundIndex() const { return FStandardSoundIndex; }

private:
    void LoadSounds();

    const TScheduleSound* FSound;
    int FStandardSoundIndex = -1;
    std::vector<std::unique_ptr<TSound>> FSoundsList;
};
