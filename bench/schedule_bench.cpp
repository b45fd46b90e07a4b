#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxSoundcards.h"
#include "common/Clock.h"
#include "schedule/IniFile.h"
#include "schedule/MainSettings.h"
#include "schedule/Plan.h"
#include "schedule/PlanTick.h"
#include "schedule/ProgramValues.h"
#include "schedule/SsPlan.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEntries = 10000;

// The engine on its loopback device as the one standard device, and a fixed clock, for the
// lifetime of one benchmark.
class TScheduleBenchWorld {
public:
    TScheduleBenchWorld()
    {
        AudioEngine::Free();
        AudioEngineTesting::UseLoopback(1);
        AudioEngineTesting::SetDeviceListSource([] {
            return std::vector<TDeviceInfo>{
                TDeviceInfo{QStringLiteral("Loopback"), QString(), AudioEngine::kDeviceEnabled | AudioEngine::kDeviceDefault}};
        });
        FSoundcards.LoadSoundcards(false);
        SoundsFolder = FFolder.path() + QStringLiteral("/sounds/");
        QDir().mkpath(SoundsFolder);
        AppDataFolder = FFolder.path() + QStringLiteral("/Tickora/");
        QDir().mkpath(AppDataFolder);
    }

    // The tick is measured at a moment where nothing is due: 12:00:30, no entry at 12:00.
    static void FixClock() { Clock::SetNowFunction([] { return EncodeDateTime(2026, 3, 10, 12, 0, 30); }); }

    ~TScheduleBenchWorld()
    {
        Clock::SetNowFunction({});
        AudioEngineTesting::SetDeviceListSource({});
        AudioEngine::Free();
    }

    // 10,000 active entries spread over every minute of the day but the current one (12:00). With
    // AWeekdays, four in five sound on chosen weekdays only (Monday to Friday, the weekend, Monday
    // alone, Wednesday and Friday) and carry a spoken text; on the Tuesday of the fixed clock many
    // of them lie days ahead.
    static QByteArray TenThousandEntries(bool AWeekdays = false)
    {
        QByteArray text = "[MainForm]\r\nWindowState=0\r\nHeight=900\r\nWidth=1200\r\nBackColor=16777215\r\n"
                          "FontName=Arial\r\nFontSize=12\r\nFontColor=-16777208\r\nFontCharSet=0\r\nFontStyle=0\r\n\r\n"
                          "[Settings]\r\nPlayerVolume=50\r\nStandardSoundFilename=Kuckucksuhr.wav\r\n"
                          "StandardSoundModus=3\r\n\r\n[Zeitplan]\r\n";
        for (int i = 0; i < kEntries; ++i) {
            int minute = (i * 7) % (24 * 60);
            if (minute == 12 * 60)
                minute = 12 * 60 + 1;
            text += QStringLiteral("Item%1=1 | %2:%3 | Sound %4.wav\r\n")
                        .arg(i + 1)
                        .arg(minute / 60, 2, 10, QLatin1Char('0'))
                        .arg(minute % 60, 2, 10, QLatin1Char('0'))
                        .arg(i % 50)
                        .toUtf8();
        }
        if (AWeekdays) {
            // Among them one-off entries (some done already) and reminders that repeat until confirmed.
            static const char* const days[] = {"Mo,Di,Mi,Do,Fr", "Sa,So,Wiederholen 5 Min 10 Mal", "Mo", "Mi,Fr",
                                               "Mo,Di,Mi,Do,Fr", "Mo,Einmalig 09.03.2026,Erledigt",
                                               "Mo,Wiederholen 1 Min 99 Mal", "Do,Einmalig 24.12.2037"};
            text += "\r\n[Zeitplan-Zusatz]\r\n";
            int record = 0;
            for (int i = 0; i < kEntries; ++i) {
                if (i % 5 == 4)
                    continue;
                int minute = (i * 7) % (24 * 60);
                if (minute == 12 * 60)
                    minute = 12 * 60 + 1;
                text += QStringLiteral("Eintrag%1=%2:%3 | Sound %4.wav | %5 | Erinnerung %6\r\n")
                            .arg(++record)
                            .arg(minute / 60, 2, 10, QLatin1Char('0'))
                            .arg(minute % 60, 2, 10, QLatin1Char('0'))
                            .arg(i % 50)
                            .arg(QLatin1String(days[i % 5 + (i % 10 >= 5 ? 4 : 0)]))
                            .arg(i)
                            .toUtf8();
            }
        }
        return text + "\r\n";
    }

    bool WriteSettings(bool AWeekdays = false) const
    {
        QFile file(SettingsFilename());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(TenThousandEntries(AWeekdays)) > 0;
    }

    // The loopback device, the standard one.
    std::uint32_t Device() const { return FSoundcards.StandardDevice(); }

private:
    QTemporaryDir FFolder;
    TSoundcards FSoundcards{0, false};
};

void BM_PlanTick10k(benchmark::State& AState)
{
    TScheduleBenchWorld world;
    if (!world.WriteSettings(true)) {
        AState.SkipWithError("settings file not written");
        return;
    }
    TScheduleBenchWorld::FixClock();
    TMainSettings settings;
    TPlan plan;
    TSettingsFileGuard guard;
    LoadSettingsFile(SettingsFilename(), settings, plan, guard);
    plan.Sound().Device = world.Device();
    TsSPlan chime(world.Device());
    std::size_t played = 0;
    for (auto _ : AState) {
        const TPlanTickResult result = TimerPlanTick(plan, chime);
        played += result.PlayedEntries.size();
        benchmark::DoNotOptimize(result);
    }
    int weekdayEntries = 0;
    int oneOff = 0;
    int repeating = 0;
    for (int i = 0; i < plan.Count(); ++i) {
        const TPlanzeit* entry = plan.GetZeiten(i);
        weekdayEntries += entry->Wochentage() != kAlleWochentage ? 1 : 0;
        oneOff += entry->IstEinmalig() ? 1 : 0;
        repeating += entry->Wiederholung().Aktiv() ? 1 : 0;
    }
    if (played != 0 || plan.Count() != kEntries || weekdayEntries != kEntries / 5 * 4 || oneOff != kEntries / 5
        || repeating != kEntries / 5)
        AState.SkipWithError("an entry was due, or the weekdays, dates or repeats were not read");
    AState.counters["entries"] = plan.Count();
    AState.counters["weekdayEntries"] = weekdayEntries;
    AState.counters["oneOffEntries"] = oneOff;
    AState.counters["repeatingEntries"] = repeating;
}
BENCHMARK(BM_PlanTick10k)->Unit(benchmark::kMicrosecond);

void BM_LoadIni10k(benchmark::State& AState)
{
    TScheduleBenchWorld world;
    if (!world.WriteSettings()) {
        AState.SkipWithError("settings file not written");
        return;
    }
    TMainSettings settings;
    TPlan plan;
    TSettingsFileGuard guard;
    for (auto _ : AState) {
        if (!LoadSettingsFile(SettingsFilename(), settings, plan, guard))
            AState.SkipWithError("load failed");
    }
    if (plan.Count() != kEntries)
        AState.SkipWithError("entries missing");
    AState.counters["entries"] = plan.Count();
}
BENCHMARK(BM_LoadIni10k)->Unit(benchmark::kMillisecond);

// The reference for loading: QSettings reading the same file's items. QSettings keeps parsed
// files and reads one again only when its time stamp changes, so each pass gives it a new one.
void BM_LoadIni10kQSettingsReference(benchmark::State& AState)
{
    TScheduleBenchWorld world;
    if (!world.WriteSettings()) {
        AState.SkipWithError("settings file not written");
        return;
    }
    const QString path = SettingsFilename();
    QFile file(path);
    QDateTime stamp = QDateTime::currentDateTime().addDays(-1);
    std::size_t found = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        stamp = stamp.addSecs(1);
        if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(stamp, QFileDevice::FileModificationTime))
            AState.SkipWithError("time stamp not set");
        file.close();
        AState.ResumeTiming();

        QSettings ini(path, QSettings::IniFormat);
        found = 0;
        ini.beginGroup(QStringLiteral("Zeitplan"));
        for (int n = 1;; ++n) {
            const QVariant value = ini.value(QStringLiteral("Item%1").arg(n));
            if (!value.isValid())
                break;
            found += value.toString().isEmpty() ? 0 : 1;
        }
        ini.endGroup();
        benchmark::DoNotOptimize(found);
    }
    if (found != kEntries)
        AState.SkipWithError("entries missing");
    AState.counters["entries"] = static_cast<double>(found);
}
BENCHMARK(BM_LoadIni10kQSettingsReference)->Unit(benchmark::kMillisecond);

void BM_SaveIni10k(benchmark::State& AState)
{
    TScheduleBenchWorld world;
    if (!world.WriteSettings()) {
        AState.SkipWithError("settings file not written");
        return;
    }
    TMainSettings settings;
    TPlan plan;
    TSettingsFileGuard guard;
    LoadSettingsFile(SettingsFilename(), settings, plan, guard);
    // Each save reads the file it replaces, as the program does.
    for (auto _ : AState) {
        if (!SaveSettingsFile(SettingsFilename(), settings, plan, guard))
            AState.SkipWithError("save failed");
    }
    AState.counters["bytes"] = static_cast<double>(QFile(SettingsFilename()).size());
}
BENCHMARK(BM_SaveIni10k)->Unit(benchmark::kMillisecond);

// The reference for saving: QSettings writing the same items as the save (the window, the settings
// and the 10,000 entries, values as the save writes them) into the same file. setValue of a value
// QSettings already holds writes nothing, so every pass changes one value; sync() writes the whole
// file in one step, as the save does.
void BM_SaveIni10kQSettingsReference(benchmark::State& AState)
{
    TScheduleBenchWorld world;
    if (!world.WriteSettings()) {
        AState.SkipWithError("settings file not written");
        return;
    }
    TMainSettings settings;
    TPlan plan;
    TSettingsFileGuard guard;
    LoadSettingsFile(SettingsFilename(), settings, plan, guard);
    TMemIniFile items;
    plan.SaveToIni(items);
    settings.SaveToIni(items);
    struct TItem {
        QString Key;
        QString Value;
    };
    std::vector<TItem> written;
    for (const QString& section : items.Sections()) {
        items.VisitValues(section, [&](const QString& AKey, const QString& AValue) {
            written.push_back(TItem{section + QLatin1Char('/') + AKey, AValue});
        });
    }
    const QString path = SettingsFilename();
    int pass = 0;
    for (auto _ : AState) {
        QSettings ini(path, QSettings::IniFormat);
        for (const TItem& item : written)
            ini.setValue(item.Key, item.Value);
        ini.setValue(QStringLiteral("MainForm/Width"), 1000 + (++pass % 2));
        ini.sync();
        if (ini.status() != QSettings::NoError)
            AState.SkipWithError("QSettings did not write");
    }
    AState.counters["bytes"] = static_cast<double>(QFile(path).size());
}
BENCHMARK(BM_SaveIni10kQSettingsReference)->Unit(benchmark::kMillisecond);

} // namespace
