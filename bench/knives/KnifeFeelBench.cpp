// How the knife answers the finger in the running game, headless at 60 frames a second, with
// the finger fed through the input layer as a touch would come. For each knife it reports
//   follow: how far the knife travels on the screen per pixel the finger slides along the
//           knife's own direction (1 means the blade stays under the finger), for the three
//           straight knives;
//   cuts per second of real time while the finger keeps up one gesture, each gesture on a
//           fresh play of the same level: the slide each knife's hint teaches (sideways, up
//           and down, or diagonally), long and short, and circling.
// Each figure is measured twice in the same run: with the slide gains as they ship and with
// the gains a tuning names on the command line (by default the earlier ones, 400 and 1).
//
//   bench_knife_feel [seconds per gesture [straight gain [circle gain]]]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "common/HeadlessGame.h"
#include "common/SpriteTapCatcher.h"
#include "framework/camera/CameraRig.h"
#include "framework/ui/UiRect.h"
#include "knives/KnivesFeature.h"
#include "knives/KnivesSettings.h"
#include "level/LevelFeature.h"
#include "screens/MainScreenFeature.h"

namespace {

using GAME::Level::LevelFeature;
using Knife = LevelFeature::knifeType;

const char* nameOf(Knife knife) {
    switch (knife) {
        case Knife::circle:
            return "circle";
        case Knife::horizontal:
            return "horizontal";
        case Knife::vertical:
            return "vertical";
        case Knife::diagonale:
            return "diagonal";
    }
    return "?";
}

// One finger gesture about the centre of the touch area: its offset in pixels at a time in
// real seconds. Screen y grows towards the top.
struct Gesture {
    const char* name;
    glm::vec2 (*at)(float seconds, glm::vec2 screen);
};

constexpr float kPeriod = 1.0f;  // one back-and-forth, or one turn, a second
constexpr float kLong = 0.25f;   // a long slide's reach each way, in screen widths
constexpr float kShort = 0.1f;   // a short one's

float wave(float t) {
    return std::sin(2.0f * std::numbers::pi_v<float> * t / kPeriod);
}
template <float Reach>
glm::vec2 sideways(float t, glm::vec2 screen) {
    return {Reach * screen.x * wave(t), 0.0f};
}
template <float Reach>
glm::vec2 upAndDown(float t, glm::vec2 screen) {
    return {0.0f, Reach * screen.x * wave(t)};
}
// Never exactly 45 degrees, as no finger is: a step whose two axes are equal moves nothing.
template <float Reach>
glm::vec2 diagonally(float t, glm::vec2 screen) {
    const float s = Reach * screen.x * wave(t);
    return {s * 0.766f, -s * 0.643f};
}
// The circling hand's own circle: a radius of an eighth of the screen's height.
glm::vec2 circling(float t, glm::vec2 screen) {
    const float a = 2.0f * std::numbers::pi_v<float> * t / kPeriod;
    const float r = screen.y / 8.0f;
    return {r * std::sin(a), r * std::cos(a) - r};
}

const Gesture kCircling{"circling", circling};

// The slide a knife's hint teaches, long and short.
std::pair<Gesture, Gesture> taughtSlide(Knife knife) {
    switch (knife) {
        case Knife::horizontal:
            return {{"long up and down", upAndDown<kLong>},
                    {"short up and down", upAndDown<kShort>}};
        case Knife::diagonale:
            return {{"long diagonal", diagonally<kLong>}, {"short diagonal", diagonally<kShort>}};
        default:
            return {{"long sideways", sideways<kLong>}, {"short sideways", sideways<kShort>}};
    }
}

// The two slide gains; absent, a gain stays as the settings ship it.
struct Tuning {
    std::optional<float> straight;
    std::optional<float> circle;
};

struct Counter {
    int cuts = 0;
    void onSliced(GAME::Level::PastaRefs*) { ++cuts; }
};

// One play of a level up to the moment the player holds the knife.
class Play {
  public:
    explicit Play(int level, Tuning tuning = {}) : game_(level), tuning_(tuning) { game_.start(); }

    void frame() {
        game_.input.pointer().beginFrame();
        game_.engine.frame(pm::bench::HeadlessGame::kFrame);
    }
    void press(glm::vec2 p) {
        game_.input.pointer().beginFrame();
        game_.input.pointer().press(p.x, p.y);
        game_.engine.frame(pm::bench::HeadlessGame::kFrame);
    }
    void moveTo(glm::vec2 p) {
        game_.input.pointer().beginFrame();
        game_.input.pointer().moveTo(p.x, p.y);
        game_.engine.frame(pm::bench::HeadlessGame::kFrame);
    }
    void release(glm::vec2 p) {
        game_.input.pointer().beginFrame();
        game_.input.pointer().release(p.x, p.y);
        game_.engine.frame(pm::bench::HeadlessGame::kFrame);
    }

    LevelFeature* hub() { return game_.engine.find<LevelFeature>(); }
    glm::vec2 screen() const {
        return {static_cast<float>(game_.input.pointer().screenWidth()),
                static_cast<float>(game_.input.pointer().screenHeight())};
    }
    glm::vec2 toScreen(const glm::vec3& world) {
        return glm::vec2(pm::framework::MainCamera::main(game_.engine)->worldToScreenPoint(world));
    }

    // The level's knife type once the level is built.
    std::optional<Knife> knife() {
        for (int i = 0; i < 10; ++i) {
            LevelFeature* h = hub();
            if (h && h->currentLevel != 0) {
                retune();
                return h->currentKnifeType;
            }
            frame();
        }
        return std::nullopt;
    }

    // Throws the object, waits for the knife and presses the touch area's centre; the
    // pointer is then held there. False if any step never came.
    bool toTheKnife() {
        if (!knife()) return false;
        LevelFeature* h = hub();
        for (int i = 0; i < 200 && h->objectsToThrow.empty(); ++i) frame();
        if (h->objectsToThrow.empty()) return false;
        for (int i = 0; i < 110; ++i) frame();
        const glm::vec2 from = toScreen(h->objectsToThrow.front()->transform().position());
        const glm::vec2 to = toScreen(h->endCircle->transform().position());
        press(from);
        for (int i = 1; i <= 20; ++i) moveTo(glm::mix(from, to, static_cast<float>(i) / 20.0f));
        moveTo(to);
        release(to);
        auto* knives = game_.engine.find<GAME::Knives::KnivesFeature>();
        for (int i = 0; i < 900 && !(knives && knives->currentKnife); ++i) frame();
        if (!knives || !knives->currentKnife) return false;
        auto* screenFeature = game_.engine.find<GAME::MainScreen::MainScreenFeature>();
        const auto* rect =
            screenFeature->mainScreen->controlImage->getComponent<pm::framework::UiRect>();
        centre_ = rect->screenRect().center();
        press(centre_);
        frame();
        return h->allowControl;
    }

    glm::vec2 centre() const { return centre_; }
    // The slide gains the play scene's knife hub uses.
    std::pair<float, float> gains() {
        knife();
        const auto& k = *game_.engine.find<GAME::Knives::KnivesFeature>()->knivesSettings;
        return {k.slideControlsSpeedMultiplier, k.circleKnifeSlideSpeedMultiplier};
    }
    GAME::Knives::KnivesFeature& knives() {
        return *game_.engine.find<GAME::Knives::KnivesFeature>();
    }

  private:
    // The play scene's knife hub takes the tuning's gains before any knife moves.
    void retune() {
        auto* hub = game_.engine.find<GAME::Knives::KnivesFeature>();
        if (!hub || tuned_ == hub) return;
        tuned_ = hub;
        auto settings = std::make_shared<GAME::Knives::KnivesSettings>(*hub->knivesSettings);
        if (tuning_.straight) settings->slideControlsSpeedMultiplier = *tuning_.straight;
        if (tuning_.circle) settings->circleKnifeSlideSpeedMultiplier = *tuning_.circle;
        hub->knivesSettings = std::move(settings);
    }

    pm::bench::HeadlessGame game_;
    Tuning tuning_;
    const GAME::Knives::KnivesFeature* tuned_ = nullptr;
    glm::vec2 centre_{0.0f};
};

// Knife travel on the screen per pixel of finger travel, along the finger's direction, over
// strokes that keep the knife inside its range.
double follow(int level, Knife knife, Tuning tuning) {
    Play play(level, tuning);
    if (!play.toTheKnife()) return -1.0;
    const glm::vec2 screen = play.screen();
    glm::vec2 direction = knife == Knife::horizontal  ? glm::vec2(0.0f, -1.0f)
                          : knife == Knife::diagonale ? glm::vec2(0.766f, -0.643f)
                                                      : glm::vec2(1.0f, 0.0f);
    const float stroke = 0.2f * screen.x;
    const int steps = 12;  // 0.2 s a stroke: a brisk slide
    glm::vec2 finger = play.centre();
    // The first stroke carries the knife off its spawn end and past the drag threshold.
    for (int i = 1; i <= steps; ++i) play.moveTo(finger + direction * (stroke * i / steps));
    finger += direction * stroke;
    double knifeTravel = 0.0, fingerTravel = 0.0;
    for (int s = 0; s < 4; ++s) {
        const glm::vec2 sign = s % 2 == 0 ? -direction : direction;
        const glm::vec2 before = play.toScreen(play.knives().currentKnife->transform().position());
        for (int i = 1; i <= steps; ++i) play.moveTo(finger + sign * (stroke * i / steps));
        finger += sign * stroke;
        const glm::vec2 after = play.toScreen(play.knives().currentKnife->transform().position());
        knifeTravel += glm::dot(after - before, sign);
        fingerTravel += stroke;
    }
    return knifeTravel / fingerTravel;
}

double cutsPerSecond(int level, const Gesture& gesture, float seconds, Tuning tuning) {
    Play play(level, tuning);
    if (!play.toTheKnife()) return -1.0;
    Counter counter;
    play.hub()->PastaSliced.add<&Counter::onSliced>(&counter);
    const glm::vec2 screen = play.screen();
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int f = 1; f <= frames; ++f)
        play.moveTo(play.centre() + gesture.at(static_cast<float>(f) / 60.0f, screen));
    play.hub()->PastaSliced.remove<&Counter::onSliced>(&counter);
    return counter.cuts / static_cast<double>(seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const float seconds = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 10.0f;
    const Tuning other{argc > 2 ? static_cast<float>(std::atof(argv[2])) : 400.0f,
                       argc > 3 ? static_cast<float>(std::atof(argv[3])) : 1.0f};
    const Tuning shipped{};
    // The first level of each knife type, as a fresh store plays it.
    std::vector<std::pair<Knife, int>> levels;
    for (int level = 1; level <= 40 && levels.size() < 4; ++level) {
        Play play(level);
        const auto knife = play.knife();
        if (!knife) continue;
        bool known = false;
        for (const auto& [k, l] : levels) known = known || k == *knife;
        if (!known) levels.emplace_back(*knife, level);
    }
    std::printf(
        "gains: straight %.0f, circle %.2f against straight %.0f, circle %.2f; %.0f s a gesture\n",
        Play(1).gains().first, Play(1).gains().second, *other.straight, *other.circle,
        static_cast<double>(seconds));
    std::printf("%-10s %-5s %-18s %8s %8s %6s\n", "knife", "level", "measure", "shipped", "other",
                "ratio");
    const auto row = [](Knife knife, int level, const char* what, double now, double then) {
        std::printf("%-10s %-5d %-18s %8.2f %8.2f %6.2f\n", nameOf(knife), level, what, now, then,
                    then != 0.0 ? now / then : 0.0);
        std::fflush(stdout);
    };
    for (const auto& [knife, level] : levels) {
        if (knife != Knife::circle)
            row(knife, level, "follow", follow(level, knife, shipped), follow(level, knife, other));
        const auto [longSlide, shortSlide] = taughtSlide(knife);
        for (const Gesture& g : {longSlide, shortSlide, kCircling})
            row(knife, level, g.name, cutsPerSecond(level, g, seconds, shipped),
                cutsPerSecond(level, g, seconds, other));
    }
    return 0;
}
