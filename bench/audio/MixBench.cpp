// Plays levels headless through the autoplay player and renders the real mix every frame,
// as a sound device would pull it, through the master bus's limiter. For each level it
// reports the samples at full scale after the bus, the samples the plain sum would have
// clipped, and the busiest second (the most cues started within one second): its cues, the
// peak of the sum before the limiter and the limiter's deepest cut in gain.
//
//   bench_mix [levels [first level]] [--write-cues FILE]
//
// --write-cues writes the busiest second of all the levels played, with the cues still
// sounding when it begins, in the form the mix test reads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/AutoplayPlayer.h"
#include "common/HeadlessGame.h"
#include "framework/audio/AudioSource.h"
#include "framework/core/Ref.h"
#include "level/LevelFeature.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/Mixer.h"

namespace {

namespace fw = pm::framework;

constexpr int kFramesPerSecond = 60;
// At 60 frames a second this is 120 frames, so apart from the music the written cues are numbered
// from -120 to 59.
constexpr double kPreRollSeconds = 2.0;  // longer than any cue rings

struct CueStart {
    long frame;
    std::string name;
    float pitch;
};

// Figures of one rendered frame, taken over every float in the buffer. The fields named Before
// describe the plain sum, the other two the same buffer once the limiter has worked on it in
// place.
struct FrameMeter {
    float peakBefore = 0.0f;
    float lowestGain = 1.0f;
    long clippedBefore = 0;  // samples the plain sum puts at or past full scale
    long fullScaleAfter = 0;
};

// Both ends are inclusive and index the meters in main.
struct Level {
    int number = 0;
    long firstFrame = 0;
    long lastFrame = 0;
};

// Sources seen playing, so each start is counted once.
class CueWatcher {
  public:
    // Meant to be called once after every engine frame: a start is the change from not playing to
    // playing between two calls, so a cue that sounds for 40 frames adds one entry, stamped with
    // the first of them.
    void look(fw::Engine& engine, long frame, std::vector<CueStart>& starts) {
        std::erase_if(known_, [](const Known& k) { return !k.source; });
        for (fw::AudioSource* source : engine.findAll<fw::AudioSource>()) {
            auto it = std::find_if(known_.begin(), known_.end(),
                                   [&](const Known& k) { return k.source.get() == source; });
            const bool playing = source->isPlaying() && source->clip;
            if (it == known_.end()) {
                // A new source is entered as not playing, so one already sounding when first seen
                // still counts as a start. The push may move the vector's storage, so the iterator
                // has to be taken again.
                known_.push_back({fw::Ref<fw::AudioSource>(source), false});
                it = known_.end() - 1;
            }
            if (playing && !it->playing)
                starts.push_back({frame, source->sceneObject().name(), source->pitch()});
            it->playing = playing;
        }
    }

  private:
    struct Known {
        fw::Ref<fw::AudioSource> source;
        bool playing;
    };
    std::vector<Known> known_;
};

}  // namespace

int main(int argc, char** argv) {
    int levels = 8;
    int first = 1;
    std::string cuesFile;
    std::vector<std::string> numbers;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--write-cues") == 0 && i + 1 < argc) {
            cuesFile = argv[++i];
        } else {
            numbers.emplace_back(argv[i]);
        }
    }
    if (!numbers.empty()) levels = std::atoi(numbers[0].c_str());
    if (numbers.size() > 1) first = std::atoi(numbers[1].c_str());

    pm::bench::HeadlessGame game(first);
    pm::app::AutoplayPlayer player(game.engine, levels, first);
    game.start();
    auto& mixer = game.audio.mixer();
    const int rate = mixer.outputRate();
    pm::platform::Limiter limiter(rate);
    // One game frame's worth of sound, with two floats per output frame: at 48000 Hz this is 800
    // frames and 1600 floats.
    const std::size_t chunk = static_cast<std::size_t>(rate / kFramesPerSecond);
    std::vector<float> buffer(2 * chunk);

    std::vector<FrameMeter> meters;
    std::vector<CueStart> starts;
    std::vector<Level> played;
    CueWatcher watcher;
    int levelNumber = 0;
    // Ends a run whose player never finishes: 400 seconds of frames per level, which is 192000
    // frames for the default 8.
    const long limit = static_cast<long>(levels) * 400 * kFramesPerSecond;
    for (long frame = 0; !player.finished() && frame < limit; ++frame) {
        // The player acts before the engine's frame and the watcher looks after it, so the starts
        // noted for a frame belong to the sound rendered at the end of the same pass.
        game.input.pointer().beginFrame();
        player.beforeFrame(pm::bench::HeadlessGame::kFrame);
        game.engine.frame(pm::bench::HeadlessGame::kFrame);
        const auto* now = game.engine.find<GAME::Level::LevelFeature>();
        // A missing feature or the number 0 opens no level, so such frames stay with the level
        // before them. The frame on which the number changes is the new level's first.
        if (now && now->currentLevel != 0 && now->currentLevel != levelNumber) {
            levelNumber = now->currentLevel;
            played.push_back({levelNumber, frame, frame});
        }
        if (!played.empty()) played.back().lastFrame = frame;
        watcher.look(game.engine, frame, starts);

        mixer.render(buffer);
        FrameMeter meter;
        for (float s : buffer) {
            meter.peakBefore = std::max(meter.peakBefore, std::abs(s));
            meter.clippedBefore += std::abs(s) >= 1.0f;
        }
        // Clears the meters so that lowestGain speaks for this buffer alone. The plain sum has
        // been measured by now, as process overwrites it.
        limiter.resetMeters();
        limiter.process(buffer);
        meter.lowestGain = limiter.lowestGain();
        for (float s : buffer) meter.fullScaleAfter += std::abs(s) >= 0.9999f;
        // Pushed on every pass, so a frame number is also its index here, and the report relies on
        // that.
        meters.push_back(meter);
    }

    int worstLevel = 0;
    // Below any real count, so a level without a single cue can still be chosen, and -1 after the
    // loop means that no level was long enough to report.
    int worstCues = -1;
    long worstSecond = 0;
    std::printf("mix at %d Hz, limiter threshold %.3f, look-ahead %zu frames\n", rate,
                limiter.threshold(), limiter.latencyFrames());
    for (const Level& level : played) {
        // Levels of 61 frames or fewer are left out. The rest hold at least one full 60-frame
        // window, which keeps the lookups below inside the level and the sample count above zero.
        if (level.lastFrame <= level.firstFrame + kFramesPerSecond) continue;
        long samples = 0, clippedBefore = 0, fullScaleAfter = 0;
        float peak = 0.0f;
        long peakFrame = level.firstFrame;
        for (long f = level.firstFrame; f <= level.lastFrame; ++f) {
            const FrameMeter& m = meters[static_cast<std::size_t>(f)];
            samples += static_cast<long>(buffer.size());
            clippedBefore += m.clippedBefore;
            fullScaleAfter += m.fullScaleAfter;
            if (m.peakBefore > peak) {
                peak = m.peakBefore;
                peakFrame = f;
            }
        }
        // The busiest second: the most cues started within 60 frames.
        std::vector<int> perFrame(static_cast<std::size_t>(level.lastFrame - level.firstFrame + 1),
                                  0);
        for (const CueStart& s : starts)
            if (s.frame >= level.firstFrame && s.frame <= level.lastFrame && s.name != "Music")
                ++perFrame[static_cast<std::size_t>(s.frame - level.firstFrame)];
        long busiest = level.firstFrame;
        int most = -1;
        int running = 0;
        // A sliding sum over the last 60 frames: each step adds frame i and takes away frame i -
        // 60. The first full window ends at i = 59 and starts at the level's first frame; one that
        // ends at i = 75 starts 16 frames in. The strict comparison keeps the earliest of equal
        // windows.
        for (std::size_t i = 0; i < perFrame.size(); ++i) {
            running += perFrame[i];
            if (i >= kFramesPerSecond) running -= perFrame[i - kFramesPerSecond];
            if (i + 1 >= kFramesPerSecond && running > most) {
                most = running;
                busiest = level.firstFrame + static_cast<long>(i + 1) - kFramesPerSecond;
            }
        }
        float busyPeak = 0.0f, busyGain = 1.0f;
        for (long f = busiest; f < busiest + kFramesPerSecond; ++f) {
            busyPeak = std::max(busyPeak, meters[static_cast<std::size_t>(f)].peakBefore);
            busyGain = std::min(busyGain, meters[static_cast<std::size_t>(f)].lowestGain);
        }
        // Times count from the level's first frame. The gain is turned into decibels of cut, so a
        // lowest gain of 0.5 prints as 6.02.
        std::printf(
            "level %d: %.1f s, full scale after the bus %.3f %%, clipped by the plain sum %.3f %%, "
            "peak of the sum %.3f at %.1f s; busiest second at %.1f s: %d cues, peak of the sum "
            "%.3f, limiter cut %.2f dB\n",
            level.number,
            static_cast<double>(level.lastFrame - level.firstFrame) / kFramesPerSecond,
            100.0 * static_cast<double>(fullScaleAfter) / static_cast<double>(samples),
            100.0 * static_cast<double>(clippedBefore) / static_cast<double>(samples), peak,
            static_cast<double>(peakFrame - level.firstFrame) / kFramesPerSecond,
            static_cast<double>(busiest - level.firstFrame) / kFramesPerSecond, most, busyPeak,
            -20.0 * std::log10(busyGain));

        if (most > worstCues) {
            worstCues = most;
            worstLevel = level.number;
            worstSecond = busiest;
        }
    }

    if (!cuesFile.empty() && worstCues >= 0) {
        std::ofstream out(cuesFile);
        out << "# The busiest second of all the levels bench_mix played: level " << worstLevel
            << ", as the game played it headless.\n"
            << "# Each line: the frame a cue started on, counted in 60ths of a second from the "
               "start of that second\n"
            << "# (cues still sounding when it begins come first, negative), the cue, its "
               "pitch.\n";
        const long from = worstSecond - static_cast<long>(kPreRollSeconds * kFramesPerSecond);
        // The music playing then: the last one started before the second.
        const CueStart* music = nullptr;
        // The starts are in frame order, so the last match is the latest. The pointer stays valid
        // because nothing is added to the vector any more.
        for (const CueStart& s : starts)
            if (s.name == "Music" && s.frame <= worstSecond) music = &s;
        for (const CueStart& s : starts) {
            const bool inWindow = s.frame >= from && s.frame < worstSecond + kFramesPerSecond;
            // The chosen music is written however long ago it started, and other music is dropped
            // even inside the window.
            if (&s != music && (s.name == "Music" || !inWindow)) continue;
            char line[128];
            // Frames are written relative to the second: if it begins at frame 1200, a cue from
            // frame 1150 gives -50 and one from 1230 gives 30.
            std::snprintf(line, sizeof line, "%ld %s %.5f\n", s.frame - worstSecond, s.name.c_str(),
                          static_cast<double>(s.pitch));
            out << line;
        }
    }
    return player.exitCode();
}
