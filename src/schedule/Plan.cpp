#include "schedule/Plan.h"

#include "schedule/Filenames.h"
#include "schedule/LocaleOrder.h"
#include "schedule/MinuteTime.h"

#include <algorithm>

TSoundModus SoundModusFromNumber(int ANumber)
{
    if (ANumber < 0 || ANumber > 3)
        return TSoundModus::smNurPlan;
    return static_cast<TSoundModus>(ANumber);
}

TPlan::TPlan() = default;

TPlan::TPlan(const TPlan& APlan)
{
    Assign(APlan);
}

TPlan::~TPlan() = default;

void TPlan::SetStandardSoundModus(TSoundModus AValue)
{
    FStandardSoundModus = AValue;
    FChanged = true;
}

TPlanzeit* TPlan::GetZeiten(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FZeiten[static_cast<std::size_t>(Index)].get();
}

void TPlan::SetZeiten(int Index, std::unique_ptr<TPlanzeit> AValue)
{
    if (Index < 0 || Index >= Count() || !AValue)
        return;
    FZeiten[static_cast<std::size_t>(Index)] = std::move(AValue);
    FChanged = true;
}

int TPlan::Add(std::unique_ptr<TPlanzeit> APlanzeit, bool Sortieren)
{
    if (!APlanzeit)
        return -1;
    const TPlanzeit* added = APlanzeit.get();
    FZeiten.push_back(std::move(APlanzeit));
    FChanged = true;
    if (Count() == 1)
        return 0;
    if (!Sortieren)
        return Count() - 1;
    Sort();
    // The added entry's own place: an equal twin earlier in the list is not it.
    const auto it = std::find_if(FZeiten.begin(), FZeiten.end(),
                                 [added](const std::unique_ptr<TPlanzeit>& AEntry) { return AEntry.get() == added; });
    return static_cast<int>(it - FZeiten.begin());
}

void TPlan::Assign(const TPlan& APlan)
{
    FStandardSoundModus = APlan.FStandardSoundModus;
    FZeiten.clear();
    FZeiten.reserve(APlan.FZeiten.size());
    for (const auto& entry : APlan.FZeiten)
        FZeiten.push_back(std::make_unique<TPlanzeit>(*entry));
    FChanged = true;
}

void TPlan::Clear()
{
    FZeiten.clear();
    FChanged = true;
}

void TPlan::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    FZeiten.erase(FZeiten.begin() + Index);
    FChanged = true;
}

void TPlan::Sort()
{
    if (FZeiten.size() < 2)
        return;
    // "hh:mm" texts order like the minutes of the day, so the minute is compared as a number.
    const TLocaleOrder order;
    if (!order.HasSortKeys()) {
        std::stable_sort(FZeiten.begin(), FZeiten.end(),
                         [&order](const std::unique_ptr<TPlanzeit>& A, const std::unique_ptr<TPlanzeit>& B) {
                             const int a = MinuteOfDay(A->Zeit());
                             const int b = MinuteOfDay(B->Zeit());
                             if (a != b)
                                 return a < b;
                             return order.Compare(A->Filename(), B->Filename()) < 0;
                         });
        return;
    }
    // File names by sort keys made once, which keeps long lists fast.
    struct TKeyed {
        int Minute;
        QCollatorSortKey Key;
        std::unique_ptr<TPlanzeit> Entry;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(FZeiten.size());
    for (auto& entry : FZeiten) {
        const int minute = MinuteOfDay(entry->Zeit());
        keyed.push_back(TKeyed{minute, order.SortKey(entry->Filename()), std::move(entry)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& A, const TKeyed& B) {
        if (A.Minute != B.Minute)
            return A.Minute < B.Minute;
        return A.Key.compare(B.Key) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        FZeiten[i] = std::move(keyed[i].Entry);
}

int TPlan::FindPlanzeitIndex(const TPlanzeit& APlanzeit) const
{
    const int minute = MinuteOfDay(APlanzeit.Zeit());
    for (int i = 0; i < Count(); ++i) {
        const TPlanzeit& entry = *FZeiten[static_cast<std::size_t>(i)];
        if (entry.Checked() == APlanzeit.Checked() && SameFilename(entry.Filename(), APlanzeit.Filename())
            && MinuteOfDay(entry.Zeit()) == minute)
            return i;
    }
    return -1;
}

TCheckedStatus TPlan::GetCheckedStatus() const
{
    if (FZeiten.empty())
        return TCheckedStatus::csNone;
    const bool first = FZeiten.front()->Checked();
    for (const auto& entry : FZeiten) {
        if (entry->Checked() != first)
            return TCheckedStatus::csMiddle;
    }
    return first ? TCheckedStatus::csAllAkt : TCheckedStatus::csAllDeakt;
}

std::unique_ptr<TSounds> TPlan::GetSounds() const
{
    return std::make_unique<TSounds>();
}

bool TPlan::IsZeitVorhanden(TDateTime AZeit, int AAktPlanIndex) const
{
    const int minute = MinuteOfDay(AZeit);
    for (int i = 0; i < Count(); ++i) {
        if (i != AAktPlanIndex && MinuteOfDay(FZeiten[static_cast<std::size_t>(i)]->Zeit()) == minute)
            return true;
    }
    return false;
}
