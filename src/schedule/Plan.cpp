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

namespace {

// Sorts by the minute of the day (the order of the "hh:mm" texts) and then by a key made once
// per entry from its file name, which keeps long lists fast.
template <typename TKey, typename TMakeKey, typename TLess>
void SortByMinuteAndKey(std::vector<std::unique_ptr<TPlanzeit>>& AZeiten, TMakeKey AMakeKey, TLess ALess)
{
    struct TKeyed {
        int Minute;
        TKey Key;
        std::unique_ptr<TPlanzeit> Entry;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(AZeiten.size());
    for (auto& entry : AZeiten) {
        const int minute = MinuteOfDay(entry->Zeit());
        keyed.push_back(TKeyed{minute, AMakeKey(entry->Filename()), std::move(entry)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&ALess](const TKeyed& A, const TKeyed& B) {
        if (A.Minute != B.Minute)
            return A.Minute < B.Minute;
        return ALess(A.Key, B.Key);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        AZeiten[i] = std::move(keyed[i].Entry);
}

} // namespace

void TPlan::Sort()
{
    if (FZeiten.size() < 2)
        return;
    const TLocaleOrder order;
    if (order.HasSortKeys()) {
        SortByMinuteAndKey<QCollatorSortKey>(
            FZeiten, [&order](const QString& AName) { return order.SortKey(AName); },
            [](const QCollatorSortKey& A, const QCollatorSortKey& B) { return A.compare(B) < 0; });
    } else {
        // Without locale keys: the case-folded names in character order.
        SortByMinuteAndKey<QString>(
            FZeiten, [](const QString& AName) { return AName.toCaseFolded(); },
            [](const QString& A, const QString& B) { return A < B; });
    }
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
