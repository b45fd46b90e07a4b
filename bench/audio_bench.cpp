#include "audio/AudioEngine.h"
#include "audio/AudioEngineTesting.h"
#include "audio/LxPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <malloc.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <memory>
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
