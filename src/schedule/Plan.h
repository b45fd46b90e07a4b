#pragma once

#include "common/DateTime.h"
#include "schedule/Planzeit.h"
#include "schedule/ScheduleSound.h"
#include "schedule/SoundModus.h"
#include "schedule/Sounds.h"

#include <QStringList>

#include <memory>
#include <vector>

class TMemIniFile;

// The schedule: the entries in time order, the standard-sound mode and how its sounds play (the
// standard sound, the volume, the device). Owns its entries.
class TPlan {
public:
    TPlan();
    // A copy of APlan with copies of its entries, each with a player of its own.
    explicit TPlan(const TPlan& APlan);
    TPlan& operator=(const TPlan&) = delete;
    ~TPlan();

    // Set by every change of the list or of the mode; loading and saving clear it.
    bool Changed() const { return FChanged; }
    void SetChanged(bool AValue) { FChanged = AValue; }

    // The standard sound, volume and device every entry plays with. Changing them is no change of
    // the list: the settings file takes them with the rest of the program's state.
    const TScheduleSound& Sound() const { return FSound; }
    TScheduleSound& Sound() { return FSound; }

    TSoundModus StandardSoundModus() const { return FStandardSoundModus; }
    void SetStandardSoundModus(TSoundModus AValue);

    int Count() const { return static_cast<int>(FZeiten.size()); }
    // Null for an index outside the list.
    TPlanzeit* GetZeiten(int Index) const;
    // Puts AValue at Index in place of the entry there; an index outside the list changes nothing.
    void SetZeiten(int Index, std::unique_ptr<TPlanzeit> AValue);
    // Appends the entry; with Sortieren the list is sorted and the entry's new place is the result.
    int Add(std::unique_ptr<TPlanzeit> APlanzeit, bool Sortieren);
    void Assign(const TPlan& APlan);
    void Clear();
    void Delete(int Index);
    // By time of day, then by file name, both as the user's locale orders them ignoring case.
    void Sort();

    // The first entry equal to APlanzeit in active mark, file name (case ignored) and time of
    // day; -1 when there is none.
    int FindPlanzeitIndex(const TPlanzeit& APlanzeit) const;
    // Puts AValue's values (active mark, time, sound, days, text) into the entry at Index, keeping
    // its player, sorts, and answers the entry's new place; -1 for an index outside the list.
    int Replace(int Index, const TPlanzeit& AValue);
    // AEntry's place in the list; -1 when it is none of the plan's entries.
    int IndexOf(const TPlanzeit* AEntry) const;
    TCheckedStatus GetCheckedStatus() const;
    // A new catalogue of the sounds folder, read now, with the plan's standard sound marked.
    std::unique_ptr<TSounds> GetSounds() const;
    // Whether an entry other than the one at AAktPlanIndex (-1 for none) has AZeit's hour and minute
    // on one of AWochentage: entries on other days never sound together.
    bool IsZeitVorhanden(TDateTime AZeit, int AAktPlanIndex, TWochentage AWochentage = kAlleWochentage) const;

    // The standard sound, the mode and the entries in the settings file. What of them the load
    // does not take as the file says it (a save would lose or change it) is added to ANotTaken.
    void LoadFromIni(const TMemIniFile& Ini, QStringList* ANotTaken = nullptr);
    void SaveToIni(TMemIniFile& Ini);
    // The sections SaveToIni erases and writes anew: a save need not read what they held.
    static QStringList SectionsWrittenAnew();

private:
    bool FChanged = false;
    TScheduleSound FSound;
    TSoundModus FStandardSoundModus = TSoundModus::smNurPlan;
    std::vector<std::unique_ptr<TPlanzeit>> FZeiten;
};
