#include "audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace GAME::Audio::SoundSynth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// Noise of our own with a fixed seed: the sounds must not touch the game's random generator,
// whose draws decide the level.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

  private:
    std::uint32_t state_;
};

// A quick linear attack, then an exponential fall with the given time constant.
double envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Ends every clip exactly at rest, so no click is heard when a voice stops.
void fadeTail(std::vector<float>& samples, double seconds) {
    const std::size_t n = std::min(samples.size(), samplesFor(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(n);
        samples[samples.size() - 1 - i] *= static_cast<float>(k);
    }
}

// Scales the loudest sample to `peak`.
void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& s : samples) s *= k;
}

Clip finish(std::string name, std::vector<float> samples, float peak) {
    fadeTail(samples, 0.005);
    normalise(samples, peak);
    return pm::platform::AudioClip::mono(std::move(name), kSampleRate, std::move(samples));
}

// A tone whose frequency glides exponentially from f0 to f1 over `glide` seconds.
std::vector<float> glidingSine(double seconds, double f0, double f1, double glide, double attack,
                               double decay) {
    std::vector<float> out(samplesFor(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = std::min(t / glide, 1.0);
        const double f = f0 * std::pow(f1 / f0, u);
        phase += 2.0 * kPi * f / kRate;
        out[i] = static_cast<float>(std::sin(phase) * envelope(t, attack, decay));
    }
    return out;
}

// Adds a struck note: a fundamental with a few soft partials, ringing down.
//
// Each partial is a unit phasor turned by a fixed angle every sample, and the fall is one
// multiplication a sample: the same waveform as sin() and exp() of the growing time to far
// below a float's precision over a note's length, at a small part of the cost, which makes
// up most of start-up otherwise.
void addNote(std::vector<float>& out, double start, double length, double frequency, double level,
             double decay, const std::vector<double>& partials = {1.0, 0.35, 0.12}) {
    constexpr double kAttack = 0.004;
    const std::size_t first = samplesFor(start);
    if (first >= out.size()) return;
    const std::size_t count = std::min(samplesFor(length), out.size() - first);
    struct Phasor {
        double weight, c, s, stepC, stepS;
    };
    std::vector<Phasor> phasors;
    for (std::size_t p = 0; p < partials.size(); ++p) {
        const double step = 2.0 * kPi * frequency * static_cast<double>(p + 1) / kRate;
        phasors.push_back({partials[p], 1.0, 0.0, std::cos(step), std::sin(step)});
    }
    const double fall = std::exp(-1.0 / (kRate * decay));
    double ring = 0.0;  // the exponential part of the envelope, once the attack is over
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (Phasor& p : phasors) {
            v += p.weight * p.s;
            const double c = p.c * p.stepC - p.s * p.stepS;
            p.s = p.s * p.stepC + p.c * p.stepS;
            p.c = c;
        }
        double shape;
        if (t < kAttack) {
            shape = t / kAttack;
        } else {
            ring = ring == 0.0 ? envelope(t, kAttack, decay) : ring * fall;
            shape = ring;
        }
        // The note dies out within its own length, so a loop's seam stays clean.
        const double release = std::min(1.0, (length - t) / 0.02);
        out[first + i] += static_cast<float>(level * v * shape * release);
    }
}

// Adds a short tone under a raised-cosine window: it starts and ends at rest.
void addGlint(std::vector<float>& out, double start, double length, double frequency,
              double level) {
    const std::size_t first = samplesFor(start);
    const std::size_t count = samplesFor(length);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * u);
        const double t = static_cast<double>(i) / kRate;
        out[first + i] += static_cast<float>(level * window * std::sin(2.0 * kPi * frequency * t));
    }
}

double noteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace

Clip pastaInCargoPlop() {
    auto samples = glidingSine(0.16, 520.0, 170.0, 0.07, 0.003, 0.035);
    return finish("PastaInCargoPlop", std::move(samples), 0.6f);
}

Clip pastaSlicedCut() {
    std::vector<float> out(samplesFor(0.09));
    Noise noise(0x5eedu);
    double previous = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Differenced noise leans to the highs: the hiss of a blade, with a metallic ring.
        const double n = noise.next();
        const double hiss = n - previous;
        previous = n;
        const double ring = 0.4 * std::sin(2.0 * kPi * 3100.0 * t);
        out[i] = static_cast<float>((hiss + ring) * envelope(t, 0.001, 0.018));
    }
    return finish("PastaSlicedCut", std::move(out), 0.5f);
}

Clip pastaPartOnGroundThud() {
    auto out = glidingSine(0.25, 110.0, 48.0, 0.12, 0.002, 0.06);
    Noise noise(0x7a11u);
    double smooth = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Heavily smoothed noise: the soft scuff of the impact under the low tone.
        smooth += 0.05 * (noise.next() - smooth);
        out[i] += static_cast<float>(0.8 * smooth * envelope(t, 0.001, 0.02));
    }
    return finish("PastaPartOnGroundThud", std::move(out), 0.7f);
}

Clip confettiFanfare() {
    std::vector<float> out(samplesFor(1.5));
    // C5, E5, G5 and C6 one after another, then the whole chord held.
    const std::array<int, 4> notes{3, 7, 10, 15};
    for (std::size_t i = 0; i < notes.size(); ++i)
        addNote(out, 0.11 * static_cast<double>(i), 0.3, noteFrequency(notes[i]), 0.5, 0.12);
    for (int n : notes) addNote(out, 0.45, 1.05, noteFrequency(n), 0.3, 0.45);
    // A sprinkle of sparkle over the chord, like the paper falling: high glints, each a short
    // tone under a smooth window, so none of them clicks.
    Noise noise(0xc0ffu);
    const auto unit = [&noise] { return 0.5 + 0.5 * noise.next(); };
    for (double start = 0.45; start < 1.4;) {
        const double length = 0.02 + 0.02 * unit();
        const double frequency = 2600.0 + 2800.0 * unit();
        const double level = 0.16 * envelope(start - 0.45, 0.001, 0.5);
        addGlint(out, start, length, frequency, level);
        start += 0.025 + 0.04 * unit();
    }
    return finish("ConfettiFanfare", std::move(out), 0.7f);
}

Clip progressBarChime(int step) {
    const int clamped = std::clamp(step, 1, 3);
    // E5, G5, C6: each step of the bar a little higher.
    const std::array<int, 3> notes{7, 10, 15};
    std::vector<float> out(samplesFor(0.6));
    // A bell's partials are not whole multiples; 2.76 gives its glassy colour.
    const double f = noteFrequency(notes[static_cast<std::size_t>(clamped - 1)]);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = std::sin(2.0 * kPi * f * t) * envelope(t, 0.002, 0.22) +
                         0.3 * std::sin(2.0 * kPi * f * 2.76 * t) * envelope(t, 0.002, 0.08);
        out[i] = static_cast<float>(v);
    }
    return finish("ProgressBarChime" + std::to_string(clamped), std::move(out), 0.55f);
}

Clip engineGo() {
    const double seconds = 1.6;
    std::vector<float> out(samplesFor(seconds));
    Noise noise(0x60u);
    double phase = 0.0;
    double rough = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Revs climb from idle and the truck drives out of hearing.
        const double f = 38.0 + 52.0 * std::min(t / 0.9, 1.0);
        phase += f / kRate;
        const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        rough += 0.02 * (noise.next() - rough);
        const double fade = t < 0.05 ? t / 0.05 : std::max(0.0, 1.0 - (t - 0.6) / (seconds - 0.6));
        const double firing = 0.7 + 0.3 * std::sin(2.0 * kPi * f * 0.5 * t);
        out[i] = static_cast<float>((0.7 * saw + 2.0 * rough) * firing * std::min(fade, 1.0));
    }
    return finish("EngineGo", std::move(out), 0.6f);
}

Clip engineStart() {
    const double seconds = 1.3;
    std::vector<float> out(samplesFor(seconds));
    Noise noise(0x57au);
    double phase = 0.0;
    double rough = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        rough += 0.03 * (noise.next() - rough);
        double v = 0.0;
        if (t < 0.5) {
            // Three turns of the starter, each a chug that dies away.
            const double inTurn = std::fmod(t, 0.1667);
            v = 3.0 * rough * envelope(inTurn, 0.005, 0.04);
        } else {
            // It catches: a steady idle with the firing beat.
            phase += 32.0 / kRate;
            const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
            const double fade =
                std::min((t - 0.5) / 0.05, 1.0) * std::min((seconds - t) / 0.3, 1.0);
            v = (0.7 * saw + 2.0 * rough) * (0.6 + 0.4 * std::sin(2.0 * kPi * 16.0 * t)) * fade;
        }
        out[i] = static_cast<float>(v);
    }
    return finish("EngineStart", std::move(out), 0.6f);
}

Clip backgroundMusic() {
    // Four bars at 100 beats a minute: a length of whole beats, so the loop keeps time.
    constexpr double kBeat = 0.6;
    constexpr int kBeats = 16;
    std::vector<float> out(samplesFor(kBeat * kBeats));
    // A pentatonic tune over a root-fifth bass; -1 is a rest.
    const std::array<int, kBeats> melody{3, 5, 7, 10, 7, 5, 3, -1, 5, 7, 10, 12, 10, 7, 5, -1};
    const std::array<int, 4> bass{-21, -16, -19, -14};  // C3, F3, D3, G3
    for (int b = 0; b < kBeats; ++b) {
        const double start = kBeat * b;
        if (melody[static_cast<std::size_t>(b)] >= 0)
            addNote(out, start, kBeat * 0.95, noteFrequency(melody[static_cast<std::size_t>(b)]),
                    0.25, 0.25, {1.0, 0.2});
        if (b % 4 == 0)
            addNote(out, start, kBeat * 3.9, noteFrequency(bass[static_cast<std::size_t>(b / 4)]),
                    0.35, 0.9, {1.0, 0.5, 0.25});
    }
    // No tail fade: every note has ended before the loop point, and a fade would duck the
    // last beat on every pass.
    normalise(out, 0.45f);
    return pm::platform::AudioClip::mono("BackgroundMusic", kSampleRate, std::move(out));
}

}  // namespace GAME::Audio::SoundSynth
