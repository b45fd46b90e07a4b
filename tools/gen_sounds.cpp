// Writes Tickora's shipped sounds into the folder given as the only argument. Every sound is
// synthesised here, so nothing is copied from elsewhere.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The same rate is used for every sound and for the sample index arithmetic in AddTone.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// Sounds start as an empty vector or as silence; Silence only reserves length, because AddTone
// mixes into what is already there.
Samples Silence(double ASeconds)
{
    return Samples(static_cast<std::size_t>(ASeconds * kRate), 0.0f);
}

// Adds a tone with the given partials (frequency ratio, amplitude, decay per second) at AStart.
struct Partial {
    // Ratio multiplies the base frequency, Amplitude scales the partial, and Decay is the
    // exponential falloff rate per second; a Decay of 0 keeps the partial at full strength.
    double Ratio, Amplitude, Decay;
};

// Mixes a tone into AOut by adding it to whatever is already there, so overlapping calls sum. The
// vector grows with zeros when the tone reaches past its end.
void AddTone(Samples& AOut, double AStart, double ADuration, double AFrequency, const std::vector<Partial>& APartials,
             double AAttack, double ARelease)
{
    // Start and length are cut down to whole samples.
    const std::size_t first = static_cast<std::size_t>(AStart * kRate);
    const std::size_t count = static_cast<std::size_t>(ADuration * kRate);
    if (AOut.size() < first + count)
        AOut.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = 1.0;
        if (t < AAttack)
            env = t / AAttack;
        // Attack and release are linear ramps; where they overlap the smaller one wins. For
        // example, with a duration of 0.32 and a release of 0.08, at t = 0.28 the envelope is 0.04
        // / 0.08 = 0.5.
        if (ADuration - t < ARelease)
            env = std::min(env, (ADuration - t) / ARelease);
        double v = 0.0;
        for (const Partial& p : APartials)
            v += p.Amplitude * std::exp(-p.Decay * t) * std::sin(2.0 * kPi * AFrequency * p.Ratio * t);
        AOut[first + i] += static_cast<float>(env * v);
    }
}

// Scales every sample so the loudest one reaches APeak; an all-silent buffer is left untouched so
// there is no division by zero.
void Normalise(Samples& AOut, double APeak)
{
    float peak = 0.0f;
    for (float s : AOut)
        peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f)
        for (float& s : AOut)
            s = static_cast<float>(s / peak * APeak);
}

// A cuckoo clock: two soft flute-like pipes, the upper one first, called twice.
Samples Cuckoo()
{
    // The last note ends at 1.05 + 0.38 + 0.52 = 1.95 s, so the preset 2.1 s leaves a short
    // silence at the end.
    Samples out = Silence(2.1);
    const std::vector<Partial> pipe{{1.0, 1.0, 1.5}, {2.0, 0.25, 3.0}, {3.0, 0.08, 4.0}};
    for (double call : {0.05, 1.05}) {
        AddTone(out, call, 0.32, 698.46, pipe, 0.02, 0.08);        // F5 "Ku-"
        AddTone(out, call + 0.38, 0.52, 587.33, pipe, 0.02, 0.2);  // D5 "-ckuck"
    }
    Normalise(out, 0.8);
    return out;
}

// A gong: low inharmonic partials with a long, uneven decay.
Samples Gong()
{
    Samples out;
    AddTone(out, 0.0, 4.0, 110.0,
            {{1.0, 1.0, 0.7}, {1.48, 0.6, 0.9}, {2.03, 0.45, 1.1}, {2.74, 0.3, 1.4}, {3.6, 0.2, 1.9}, {4.9, 0.1, 2.6}},
            0.01, 0.5);
    Normalise(out, 0.8);
    return out;
}

// A church-like bell struck three times.
Samples Bell()
{
    Samples out;
    const std::vector<Partial> bell{{0.5, 0.5, 0.8}, {1.0, 1.0, 1.0}, {1.19, 0.5, 1.5}, {1.5, 0.35, 1.8},
                                    {2.0, 0.3, 2.2}, {2.74, 0.2, 3.0}, {3.0, 0.12, 3.5}};
    // Strikes start at 0, 0.9 and 1.8 s and each rings 2.2 s, so they overlap and the sound lasts
    // 4.0 s.
    for (int i = 0; i < 3; ++i)
        AddTone(out, i * 0.9, 2.2, 523.25, bell, 0.003, 0.3);
    Normalise(out, 0.8);
    return out;
}

// A short, clear double beep.
Samples Beep()
{
    Samples out;
    const std::vector<Partial> sine{{1.0, 1.0, 0.0}};
    AddTone(out, 0.0, 0.15, 1000.0, sine, 0.005, 0.02);
    AddTone(out, 0.25, 0.15, 1000.0, sine, 0.005, 0.02);
    Normalise(out, 0.6);
    return out;
}

// A short music-box melody (C major, rising and resolving).
Samples Melody()
{
    Samples out;
    const std::vector<Partial> musicBox{{1.0, 1.0, 2.5}, {2.0, 0.3, 4.0}, {4.0, 0.1, 6.0}};
    const double notes[] = {523.25, 659.26, 783.99, 1046.5, 783.99, 880.0, 1046.5};
    const double lengths[] = {0.25, 0.25, 0.25, 0.5, 0.25, 0.25, 1.0};
    double t = 0.0;
    for (std::size_t i = 0; i < std::size(notes); ++i) {
        // Each note rings 0.6 s past its own length, while t only moves on by that length, so
        // notes blend into the next one. The last note starts at 1.75 s and ends at 3.35 s.
        AddTone(out, t, lengths[i] + 0.6, notes[i], musicBox, 0.004, 0.3);
        t += lengths[i];
    }
    Normalise(out, 0.7);
    return out;
}

// Three soft chime notes, as a house door chime.
Samples Chime()
{
    Samples out;
    const std::vector<Partial> chime{{1.0, 1.0, 1.2}, {2.76, 0.25, 2.5}, {5.4, 0.08, 4.0}};
    AddTone(out, 0.0, 2.0, 659.26, chime, 0.004, 0.3);
    AddTone(out, 0.6, 2.0, 523.25, chime, 0.004, 0.3);
    AddTone(out, 1.2, 2.4, 392.0, chime, 0.004, 0.4);
    Normalise(out, 0.75);
    return out;
}

// Writes mono samples in the given format and is true only if every frame was written.
bool Write(const std::string& APath, int AFormat, const Samples& ASamples)
{
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = AFormat;
    SNDFILE* f = sf_open(APath.c_str(), SFM_WRITE, &info);
    if (!f) {
        // With a null handle, sf_strerror reports the error of the failed open.
        std::fprintf(stderr, "cannot write %s: %s\n", APath.c_str(), sf_strerror(nullptr));
        return false;
    }
    const sf_count_t written = sf_writef_float(f, ASamples.data(), static_cast<sf_count_t>(ASamples.size()));
    sf_close(f);
    return written == static_cast<sf_count_t>(ASamples.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const int mp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    // Write is called before "&& ok", so every file is still attempted after an earlier failure,
    // and the exit code is 1 if any one failed.
    bool ok = Write(dir + "Kuckucksuhr.wav", wav, Cuckoo());
    ok = Write(dir + "Gong.wav", wav, Gong()) && ok;
    ok = Write(dir + "Glocke.wav", wav, Bell()) && ok;
    ok = Write(dir + "Piepton.wav", wav, Beep()) && ok;
    ok = Write(dir + "Melodie.mp3", mp3, Melody()) && ok;
    ok = Write(dir + "Türglocke.mp3", mp3, Chime()) && ok;
    return ok ? 0 : 1;
}
