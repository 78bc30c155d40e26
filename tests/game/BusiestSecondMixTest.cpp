// The busiest second the game has played (over two hundred cues within it), mixed again from
// its recording with the play scene's own cue templates, music and authored volumes, through
// the master bus's limiter. The recording (data/busiest-second.cues) holds only when each cue
// started and at what pitch, so re-authoring a volume or a clip changes what this test hears;
// bench_mix --write-cues records it afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "audio/SoundsLogic.h"
#include "content/modules/GameSounds.h"
#include "content/modules/Music.h"
#include "framework/audio/AudioSource.h"
#include "framework/audio/AudioSystem.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/Mixer.h"
#include "support/BareHub.h"
#include "support/Clicks.h"

namespace {

namespace fw = pm::framework;
using GAME::Audio::SoundsLogic;

constexpr int kFramesPerSecond = 60;

struct RecordedCue {
    long frame;  // 60ths of a second from the start of the busiest second
    std::string name;
    float pitch;
};

std::vector<RecordedCue> readRecording() {
    std::ifstream in(PM_TEST_DATA_DIR "/busiest-second.cues");
    std::vector<RecordedCue> cues;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        RecordedCue cue;
        fields >> cue.frame >> cue.name >> cue.pitch;
        if (fields) cues.push_back(cue);
    }
    return cues;
}

// Both channels carry the same mono mix; the left one stands for both.
std::vector<float> left(const std::vector<float>& stereo, std::size_t fromFrame,
                        std::size_t toFrame) {
    std::vector<float> out;
    for (std::size_t i = fromFrame; i < toFrame && 2 * i < stereo.size(); ++i)
        out.push_back(stereo[2 * i]);
    return out;
}

class BusiestSecondMixTest : public pm::testing::BareHubFixture {
  protected:
    // Provided but not run as a system: the test pulls the mix itself, as the device does.
    fw::AudioSystem audio{engine, false};
    SoundsLogic* sounds = nullptr;
    std::map<std::string, const SoundsLogic::Cue*> byName;

    BusiestSecondMixTest() {
        engine.provide<fw::AudioSystem>(&audio);
        level.sounds = 1;
        sounds = GAME::Content::Modules::buildGameSounds(engine).getComponent<SoundsLogic>();
        for (const SoundsLogic::Cue* cue :
             {&sounds->pastaInCargoSound, &sounds->pastaSlicedSound,
              &sounds->pastaPartOnGroundSound, &sounds->pastaStartedSliceSound,
              &sounds->confettiSound, &sounds->prBarSoundObject1, &sounds->prBarSoundObject2,
              &sounds->prBarSoundObject3})
            byName[cue->name()] = cue;
    }

    // Starts a recorded cue the way SoundsLogic does: a clone of its template, given its
    // pitch and played; the fixed cues start by themselves when cloned.
    void start(const RecordedCue& cue) {
        if (cue.name == "Music") {
            GAME::Content::Modules::buildMusic(engine);
            return;
        }
        auto it = byName.find(cue.name);
        ASSERT_NE(it, byName.end()) << "no cue template named " << cue.name;
        fw::AudioSource* source = it->second->clone(engine);
        ASSERT_NE(source, nullptr);
        if (!source->playOnAwake) {
            source->setPitch(cue.pitch);
            source->play();
        }
    }
};

TEST_F(BusiestSecondMixTest, StaysClearOfFullScaleWithTheLimiterBarelyActingAndNoClicks) {
    const std::vector<RecordedCue> cues = readRecording();
    ASSERT_FALSE(cues.empty()) << "the recording could not be read";
    const long inSecond = std::count_if(cues.begin(), cues.end(), [](const RecordedCue& c) {
        return c.frame >= 0 && c.frame < kFramesPerSecond;
    });
    ASSERT_GE(inSecond, 150) << "a busy second: well over a hundred cues";

    pm::platform::Mixer& mixer = audio.mixer();
    const int rate = mixer.outputRate();
    pm::platform::Limiter limiter(rate);
    const auto chunk = static_cast<std::size_t>(rate / kFramesPerSecond);
    const long first = cues.front().frame;
    const long end = kFramesPerSecond + 1;  // one frame more lets the delayed tail out
    std::vector<float> sum;
    std::vector<float> out;
    std::vector<float> block(2 * chunk);
    auto next = cues.begin();
    for (long frame = first; frame < end; ++frame) {
        for (; next != cues.end() && next->frame == frame; ++next) start(*next);
        if (frame == 0) limiter.resetMeters();
        mixer.render(block);
        if (frame >= 0) sum.insert(sum.end(), block.begin(), block.end());
        limiter.process(block);
        if (frame >= 0) out.insert(out.end(), block.begin(), block.end());
    }
    ASSERT_EQ(next, cues.end());

    const std::size_t second = chunk * kFramesPerSecond;
    const std::vector<float> plain = left(sum, 0, second);
    const std::size_t d = limiter.latencyFrames();
    const std::vector<float> heard = left(out, d, second + d);
    float peak = 0.0f;
    for (float s : plain) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.2f) << "the second is heard at all";
    EXPECT_LT(peak, 1.0f) << "the sum before the limiter stays below full scale";
    EXPECT_LE(limiter.gainReductionDb(), 1.0f);

    const auto clicks = pm::testing::clicksIn(heard);
    EXPECT_TRUE(clicks.empty()) << clicks.size() << " clicks, the first "
                                << (clicks.empty() ? 0.0 : static_cast<double>(clicks[0]) / rate)
                                << " s into the second";
}

}  // namespace
