/*
 * Keeps the schedule's entries as owned pointers, and every change to the list or the mode sets
 * FChanged. Each entry that is added, set or copied in is pointed at the plan's own FSound through
 * SetSound, so all entries play with the plan's sound settings. The copy constructor copies FSound
 * first, then Assign rebinds the copied entries to it. Add and Replace call Sort and then find the
 * entry again by its address with IndexOf, because sorting moves it. Sort orders by minute of day,
 * then by a rank of the file name computed once for each distinct name.
 */
#include "schedule/Plan.h"

#include "schedule/Filenames.h"
#include "schedule/LocaleOrder.h"
#include "schedule/MinuteTime.h"

#include <QHash>

#include <algorithm>

TSoundModus SoundModusFromNumber(int ANumber)
{
    // Numbers 0 to 3 are cast to the enumerator of that value; any other number gives smNurPlan.
    if (ANumber < 0 || ANumber > 3)
        return TSoundModus::smNurPlan;
    return static_cast<TSoundModus>(ANumber);
}

TPlan::TPlan() = default;

TPlan::TPlan(const TPlan& APlan)
    : FSound(APlan.FSound)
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
    // The new entry plays through this plan's sound, whatever it was bound to before.
    AValue->SetSound(&FSound);
    FZeiten[static_cast<std::size_t>(Index)] = std::move(AValue);
    FChanged = true;
}

int TPlan::Add(std::unique_ptr<TPlanzeit> APlanzeit, bool Sortieren)
{
    if (!APlanzeit)
        return -1;
    APlanzeit->SetSound(&FSound);
    const TPlanzeit* added = APlanzeit.get();
    FZeiten.push_back(std::move(APlanzeit));
    FChanged = true;
    // A single entry is already in order.
    if (Count() == 1)
        return 0;
    // Without sorting, the new entry is the last one.
    if (!Sortieren)
        return Count() - 1;
    Sort();
    // Sort moves only the unique_ptrs, so the entry keeps its address and is found by it.
    return IndexOf(added);
}

int TPlan::IndexOf(const TPlanzeit* AEntry) const
{
    // The entry's own place: an equal twin earlier in the list is not it.
    const auto it = std::find_if(FZeiten.begin(), FZeiten.end(),
                                 [AEntry](const std::unique_ptr<TPlanzeit>& AItem) { return AItem.get() == AEntry; });
    return it == FZeiten.end() ? -1 : static_cast<int>(it - FZeiten.begin());
}

int TPlan::Replace(int Index, const TPlanzeit& AValue)
{
    TPlanzeit* entry = GetZeiten(Index);
    // An index outside the list gives -1 without sorting or setting FChanged.
    if (!entry)
        return -1;
    // The entry itself changes: what it remembers of its last play stays with it.
    entry->Assign(AValue);
    FChanged = true;
    Sort();
    return IndexOf(entry);
}

void TPlan::Assign(const TPlan& APlan)
{
    FStandardSoundModus = APlan.FStandardSoundModus;
    FZeiten.clear();
    FZeiten.reserve(APlan.FZeiten.size());
    for (const auto& entry : APlan.FZeiten) {
        // Entries are copied one by one, and each copy is bound to this plan's FSound, never to
        // the source plan's.
        FZeiten.push_back(std::make_unique<TPlanzeit>(*entry));
        FZeiten.back()->SetSound(&FSound);
    }
    FChanged = true;
}

void TPlan::Clear()
{
    FZeiten.clear();
    FChanged = true;
}

void TPlan::Delete(int Index)
{
    // An index outside the list is ignored and leaves FChanged as it was.
    if (Index < 0 || Index >= Count())
        return;
    FZeiten.erase(FZeiten.begin() + Index);
    FChanged = true;
}

namespace {

// The place of each distinct name in the order ALess gives the keys AMakeKey makes; names whose
// keys are equal share a place. Each name's key is made once: a schedule uses few sounds often.
template <typename TKey, typename TMakeKey, typename TLess>
std::vector<int> RankNames(const std::vector<QString>& ANames, TMakeKey AMakeKey, TLess ALess)
{
    // Example: names "b", "A", "a" with case-folded keys "b", "a", "a" sort to the order 1, 2, 0;
    // the places run 0, 0 (equal keys), then 1, so the ranks are b→1, A→0 and a→0.
    std::vector<TKey> keys;
    keys.reserve(ANames.size());
    for (const QString& name : ANames)
        keys.push_back(AMakeKey(name));
    std::vector<int> order(ANames.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int A, int B) {
        return ALess(keys[static_cast<std::size_t>(A)], keys[static_cast<std::size_t>(B)]);
    });
    std::vector<int> rank(ANames.size());
    int place = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A place grows only when the previous key is strictly less, which needs ALess to be a
        // strict weak order; equal keys share a place.
        if (i > 0 && ALess(keys[static_cast<std::size_t>(order[i - 1])], keys[static_cast<std::size_t>(order[i])]))
            ++place;
        rank[static_cast<std::size_t>(order[i])] = place;
    }
    return rank;
}

} // namespace

void TPlan::Sort()
{
    // Sort does not set FChanged itself; Add and Replace set it before they call it.
    if (FZeiten.size() < 2)
        return;
    QHash<QString, int> nameIndex;
    std::vector<QString> names;
    std::vector<int> nameOf;
    nameOf.reserve(FZeiten.size());
    // nameOf maps each entry to its slot in names, built through nameIndex so that each exact file
    // name is keyed once; names that differ only in case get separate slots, but equal ranks when
    // their keys compare equal.
    for (const auto& entry : FZeiten) {
        const auto it = nameIndex.constFind(entry->Filename());
        if (it != nameIndex.constEnd()) {
            nameOf.push_back(*it);
        } else {
            nameOf.push_back(static_cast<int>(names.size()));
            nameIndex.insert(entry->Filename(), static_cast<int>(names.size()));
            names.push_back(entry->Filename());
        }
    }
    const TLocaleOrder order;
    std::vector<int> rank;
    // Locale sort keys are used when TLocaleOrder offers them; otherwise the case-folded text is
    // compared.
    if (order.HasSortKeys()) {
        rank = RankNames<QCollatorSortKey>(
            names, [&order](const QString& AName) { return order.SortKey(AName); },
            [](const QCollatorSortKey& A, const QCollatorSortKey& B) { return A.compare(B) < 0; });
    } else {
        // Without locale keys: the case-folded names in character order.
        rank = RankNames<QString>(
            names, [](const QString& AName) { return AName.toCaseFolded(); },
            [](const QString& A, const QString& B) { return A < B; });
    }
    // By the minute of the day (the order of the "hh:mm" texts), then by the name's place.
    struct TKeyed {
        int Minute;
        int Rank;
        std::unique_ptr<TPlanzeit> Entry;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(FZeiten.size());
    // Each unique_ptr is moved into keyed, which leaves FZeiten holding null slots until the loop
    // below fills them back; nothing in between may read FZeiten.
    for (std::size_t i = 0; i < FZeiten.size(); ++i) {
        const int minute = MinuteOfDay(FZeiten[i]->Zeit());
        keyed.push_back(TKeyed{minute, rank[static_cast<std::size_t>(nameOf[i])], std::move(FZeiten[i])});
    }
    // stable_sort keeps the current order of entries that are equal in both minute and rank.
    std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& A, const TKeyed& B) {
        return A.Minute != B.Minute ? A.Minute < B.Minute : A.Rank < B.Rank;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        FZeiten[i] = std::move(keyed[i].Entry);
}

int TPlan::FindPlanzeitIndex(const TPlanzeit& APlanzeit) const
{
    // Seconds are ignored through MinuteOfDay; the days of the week and the text play no part in
    // the match.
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
    // Each entry is compared with the first entry's mark: any difference gives csMiddle, otherwise
    // the result is all on or all off.
    const bool first = FZeiten.front()->Checked();
    for (const auto& entry : FZeiten) {
        if (entry->Checked() != first)
            return TCheckedStatus::csMiddle;
    }
    return first ? TCheckedStatus::csAllAkt : TCheckedStatus::csAllDeakt;
}

std::unique_ptr<TSounds> TPlan::GetSounds() const
{
    return std::make_unique<TSounds>(FSound);
}

bool TPlan::IsZeitVorhanden(TDateTime AZeit, int AAktPlanIndex, TWochentage AWochentage) const
{
    const int minute = MinuteOfDay(AZeit);
    // The days are normalised first. An entry matches when it has the same minute of day and
    // shares at least one day bit, with the entry at AAktPlanIndex left out.
    const TWochentage tage = NormalizeWochentage(AWochentage);
    for (int i = 0; i < Count(); ++i) {
        const TPlanzeit& entry = *FZeiten[static_cast<std::size_t>(i)];
        if (i != AAktPlanIndex && MinuteOfDay(entry.Zeit()) == minute && (entry.Wochentage() & tage) != 0)
            return true;
    }
    return false;
}
