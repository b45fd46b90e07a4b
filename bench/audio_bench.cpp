#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxPlayer.h"
#include "UntaggedMp3.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

// The engine's real output in these benchmarks is OpenAL's null output, unless the caller chose one.
const bool kNullOutput = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

constexpr int kRate = 44100;
constexpr std::uint32_t kLoopback = 1;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// A sine file written once per run.
QString SineFile(const QString& AName, int AFormat, double ASeconds, double AFrequency)
{
    const QString path = Folder().path() + QLatin1Char('/') + AName;
    if (QFile::exists(path))
        return path;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = AFormat;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return QString();
    std::vector<float> piece(4096 * 2);
    const auto frames = static_cast<std::int64_t>(ASeconds * kRate);
    for (std::int64_t done = 0; done < frames; done += 4096) {
        for (int i = 0; i < 4096; ++i) {
            const float v = 0.3f * static_cast<float>(std::sin(2 * M_PI * AFrequency * static_cast<double>(done + i) / kRate));
            piece[2 * i] = v;
            piece[2 * i + 1] = v;
        }
        sf_writef_float(file, piece.data(), std::min<std::int64_t>(4096, frames - done));
    }
    sf_close(file);
    return path;
}

constexpr int kMp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double ProcessCpuMsOverTenSeconds()
{
    const double start = ProcessCpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    return (ProcessCpuSeconds() - start) * 1000;
}

void StartLoopback()
{
    AudioEngine::Free();
    AudioEngineTesting::UseLoopback(kLoopback);
}

double MsSince(std::chrono::steady_clock::time_point AStart)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - AStart).count();
}

// A 60-minute MP3 of variable bitrate without the tag that announces its length: its length shows
// only when all of it is read. Twenty seconds (a quiet tone, then loud noise) encoded once and repeated.
QString LongUntaggedMp3()
{
    const QString path = Folder().path() + QStringLiteral("/untagged60.mp3");
    if (QFile::exists(path))
        return path;
    constexpr std::int64_t kPiece = 20LL * kRate;
    std::mt19937 noise(11);
    std::uniform_real_distribution<float> loud(-0.4f, 0.4f);
    const bool written = WriteUntaggedMp3(
        path, kPiece,
        [&](std::int64_t AFrame) {
            return AFrame < kPiece * 3 / 4
                ? 0.05f * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(AFrame) / kRate))
                : loud(noise);
        },
        60 * 60 / 20);
    return written ? path : QString();
}

// A steady level (a float WAV): every silent sample in its mix is a gap.
QString LevelFile(double ASeconds)
{
    const QString path = Folder().path() + QStringLiteral("/level.wav");
    if (QFile::exists(path))
        return path;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return QString();
    const std::vector<float> piece(4096 * 2, 0.25f);
    for (std::int64_t done = 0; done < static_cast<std::int64_t>(ASeconds * kRate); done += 4096)
        sf_writef_float(file, piece.data(), 4096);
    sf_close(file);
    return path;
}

// The longest run of silent frames between the first and the last sounding one.
int LongestGap(const std::vector<float>& ASamples)
{
    const auto frames = static_cast<std::int64_t>(ASamples.size() / 2);
    std::int64_t first = 0;
    while (first < frames && ASamples[static_cast<std::size_t>(2 * first)] == 0.0f)
        ++first;
    std::int64_t last = frames - 1;
    while (last > first && ASamples[static_cast<std::size_t>(2 * last)] == 0.0f)
        --last;
    int longest = 0;
    int run = 0;
    for (std::int64_t frame = first; frame <= last; ++frame) {
        run = ASamples[static_cast<std::size_t>(2 * frame)] == 0.0f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

// From Play of a ten-minute MP3 until its first frames are mixed. Goal: under 20 ms.
static void BM_PlayLongMp3Start(benchmark::State& AState)
{
    const QString path = SineFile("long.mp3", kMp3, 600, 440);
    StartLoopback();
    TPlayer player(0);
    player.InitBassEngine(kLoopback);
    bool heard = true;
    for (auto _ : AState) {
        player.Play(path);
        const std::vector<float> mixed = AudioEngineTesting::Render(kLoopback, 64);
        heard = heard && !mixed.empty() && std::fabs(mixed[2 * 40]) > 0;
        AState.PauseTiming();
        player.Stop();
        AState.ResumeTiming();
    }
    if (!heard)
        AState.SkipWithError("the long MP3 was not heard");
    AudioEngine::Free();
}
BENCHMARK(BM_PlayLongMp3Start)->Unit(benchmark::kMillisecond)->UseRealTime();

// The caller's wait for Play of a 60-minute untagged VBR MP3 (in the page cache): the file is opened
// and read through for its length on an opener thread. Goal: under 20 ms. Beside it: how long after
// the call the length was known, the wait the caller had when Play read the file itself.
static void BM_PlayLongUntaggedMp3CallerWait(benchmark::State& AState)
{
    const QString path = LongUntaggedMp3();
    if (path.isEmpty()) {
        AState.SkipWithError("the MP3 could not be written");
        return;
    }
    StartLoopback();
    TPlayer player(0);
    player.InitBassEngine(kLoopback);
    player.SetSlidemodus(false);
    double longestMs = 0;
    double lengthKnownMs = 0;
    double lengthSeconds = 0;
    for (auto _ : AState) {
        const auto start = std::chrono::steady_clock::now();
        const bool taken = player.Play(path);
        const double waitMs = MsSince(start);
        AState.SetIterationTime(waitMs / 1000);
        longestMs = std::max(longestMs, waitMs);
        if (!taken || !AudioEngineTesting::WaitForOpens()) {
            AState.SkipWithError("the MP3 did not open");
            break;
        }
        lengthKnownMs = MsSince(start);
        lengthSeconds = static_cast<double>(AudioEngine::ChannelLength(player.MainStream())) / 8.0 / kRate;
        player.Stop();
    }
    AState.counters["longest_wait_ms"] = longestMs;
    AState.counters["length_known_after_ms"] = lengthKnownMs;
    AState.counters["length_s"] = lengthSeconds;
    AState.counters["file_mb"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
    AudioEngine::Free();
}
BENCHMARK(BM_PlayLongUntaggedMp3CallerWait)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The caller's wait for the first Play after the engine's start, on the real (null) output, and for
// the next one: the output and the libraries behind it are opened on the engine's own thread after
// the set-up, not in the first Play. The first sound comes a while after the set-up, as in the
// program. Goal: the first no longer than the next (first_play_ms, next_play_ms). The first Play
// after the idle close, which closes the libraries too, opens them and the output again on the
// caller's thread (after_idle_close_play_ms). Run it alone
// (--benchmark_filter=BM_PlayFirstCallOnOutput): another benchmark before it has loaded the libraries.
static void BM_PlayFirstCallOnOutput(benchmark::State& AState)
{
    const QString path = LongUntaggedMp3();
    if (path.isEmpty()) {
        AState.SkipWithError("the MP3 could not be written");
        return;
    }
    double firstMs = 0;
    double nextMs = 0;
    double afterIdleCloseMs = 0;
    for (auto _ : AState) {
        AudioEngine::Free();
        TPlayer player(0);
        player.InitBassEngine(1);
        player.SetSlidemodus(false);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        auto start = std::chrono::steady_clock::now();
        const bool first = player.Play(path);
        firstMs = MsSince(start);
        AudioEngineTesting::WaitForOpens();
        start = std::chrono::steady_clock::now();
        const bool next = player.Play(path);
        nextMs = MsSince(start);
        AudioEngineTesting::WaitForOpens();
        // After a long silence the output is closed and, with nothing else in use, the libraries too.
        player.Stop();
        AudioEngineTesting::ServiceNow();
        AudioEngineTesting::CloseIdleOutputsNow();
        for (int i = 0; i < 200 && AudioEngineTesting::SoundLibrariesOpen(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        start = std::chrono::steady_clock::now();
        const bool afterIdleClose = player.Play(path);
        afterIdleCloseMs = MsSince(start);
        AudioEngineTesting::WaitForOpens();
        if (!first || !next || !afterIdleClose)
            AState.SkipWithError("the null output did not play");
        player.Stop();
        AudioEngine::Free();
    }
    AState.counters["first_play_ms"] = firstMs;
    AState.counters["next_play_ms"] = nextMs;
    AState.counters["after_idle_close_play_ms"] = afterIdleCloseMs;
}
BENCHMARK(BM_PlayFirstCallOnOutput)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sound already playing while another player opens a 60-minute untagged MP3 and reads it through:
// the loopback device is mixed in real time beside the engine, as an output's mixer runs, and refilled
// every 40 ms, as the refill thread does. Goal: no gap (gap_frames 0).
static void BM_NoGapWhileAnotherFileOpens(benchmark::State& AState)
{
    const QString longMp3 = LongUntaggedMp3();
    const QString level = LevelFile(60);
    if (longMp3.isEmpty() || level.isEmpty()) {
        AState.SkipWithError("the files could not be written");
        return;
    }
    int longestGap = 0;
    double playWaitMs = 0;
    double openMs = 0;
    for (auto _ : AState) {
        StartLoopback();
        TPlayer playing(0);
        TPlayer opening(0);
        playing.InitBassEngine(kLoopback);
        opening.InitBassEngine(kLoopback);
        playing.Play(level);
        AudioEngineTesting::WaitForOpens();

        std::atomic<bool> stop{false};
        std::vector<float> heard;
        std::thread mixer([&] {
            const auto start = std::chrono::steady_clock::now();
            std::int64_t mixed = 0;
            while (!stop) {
                const auto due = static_cast<std::int64_t>(MsSince(start) / 1000 * kRate);
                if (due > mixed) {
                    const auto piece = AudioEngineTesting::MixWithoutRefill(kLoopback, static_cast<int>(due - mixed));
                    heard.insert(heard.end(), piece.begin(), piece.end());
                    mixed = due;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        std::thread refill([&] {
            while (!stop) {
                AudioEngineTesting::RefillNow(kLoopback);
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto start = std::chrono::steady_clock::now();
        opening.Play(longMp3);
        playWaitMs = MsSince(start);
        AudioEngineTesting::WaitForOpens();
        openMs = MsSince(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
        mixer.join();
        refill.join();
        longestGap = std::max(longestGap, LongestGap(heard));
        if (heard.size() < static_cast<std::size_t>(kRate)) {
            AState.SkipWithError("too little was mixed");
            break;
        }
        playing.Stop();
        opening.Stop();
    }
    AState.counters["gap_frames"] = longestGap;
    AState.counters["play_wait_ms"] = playWaitMs;
    AState.counters["length_known_after_ms"] = openMs;
    AudioEngine::Free();
}
BENCHMARK(BM_NoGapWhileAnotherFileOpens)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 players that each played a short file once and were stopped. Goal: under 2 KiB each,
// no open file, no source held.
static void BM_IdlePlayersMemory(benchmark::State& AState)
{
    const QString path = SineFile("short.wav", kWav, 0.2, 880);
    constexpr int kPlayers = 10000;
    double bytesPerPlayer = 0;
    int openFiles = -1;
    int sources = -1;
    for (auto _ : AState) {
        StartLoopback();
        AudioEngine::InitDevice(kLoopback);
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        std::vector<std::unique_ptr<TPlayer>> players;
        players.reserve(kPlayers);
        for (int i = 0; i < kPlayers; ++i) {
            auto player = std::make_unique<TPlayer>(0);
            player->InitBassEngine(kLoopback);
            player->SetSlidemodus(false);
            player->Play(path);
            player->Stop();
            players.push_back(std::move(player));
        }
        // The files asked for are opened, and closed unheard, by then.
        AudioEngineTesting::WaitForOpens();
        const std::size_t after = mallinfo2().uordblks;
        bytesPerPlayer = (static_cast<double>(after) - static_cast<double>(before)) / kPlayers;
        openFiles = AudioEngineTesting::OpenFileCount();
        sources = AudioEngineTesting::SourcesInUse(kLoopback);
        players.clear();
        AudioEngine::Free();
    }
    AState.counters["bytes_per_player"] = bytesPerPlayer;
    AState.counters["open_files"] = openFiles;
    AState.counters["sources_held"] = sources;
}
BENCHMARK(BM_IdlePlayersMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// CPU time to mix one second of eight overlapping MP3 streams on the loopback device. Goal: under 50 ms.
static void BM_MixEightStreams(benchmark::State& AState)
{
    std::vector<QString> paths;
    for (int i = 0; i < 8; ++i)
        paths.push_back(SineFile(QStringLiteral("mix%1.mp3").arg(i), kMp3, 3, 220.0 * (i + 1)));
    StartLoopback();
    std::vector<std::unique_ptr<TPlayer>> players;
    for (int i = 0; i < 8; ++i) {
        players.push_back(std::make_unique<TPlayer>(0));
        players.back()->InitBassEngine(kLoopback);
        players.back()->SetMainVolume(12);
    }
    for (auto _ : AState) {
        for (std::size_t i = 0; i < players.size(); ++i)
            players[i]->Play(paths[i]);
        benchmark::DoNotOptimize(AudioEngineTesting::Render(kLoopback, kRate));
    }
    players.clear();
    AudioEngine::Free();
}
BENCHMARK(BM_MixEightStreams)->Unit(benchmark::kMillisecond);

// CPU time of the whole process over 10 s with the engine set up on a real (null) output, after one
// short sound has finished. Goal: under 1 ms.
static void BM_IdleEngineCpu(benchmark::State& AState)
{
    const QString path = SineFile("short.wav", kWav, 0.2, 880);
    double cpuMs = -1;
    // The same measurement without an engine: what waking up to read the clock costs on this machine.
    AudioEngine::Free();
    const double baselineMs = ProcessCpuMsOverTenSeconds();
    for (auto _ : AState) {
        TPlayer player(0);
        player.InitBassEngine(1);
        if (!player.Play(path)) {
            AState.SkipWithError("the null output did not open");
            break;
        }
        AudioEngineTesting::WaitForOpens();
        while (AudioEngine::ChannelIsSounding(player.MainStream()) || !AudioEngineTesting::RefillThreadIdle())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cpuMs = ProcessCpuMsOverTenSeconds();
        AState.counters["device_paused"] = AudioEngineTesting::DeviceIsPaused(1) ? 1 : 0;
        player.Stop();
        AudioEngine::Free();
    }
    AState.counters["cpu_ms_over_10s"] = cpuMs;
    AState.counters["baseline_cpu_ms"] = baselineMs;
}
BENCHMARK(BM_IdleEngineCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
