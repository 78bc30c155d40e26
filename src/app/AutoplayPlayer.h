#pragma once
// Plays the game through the pointer alone, as a person would: it looks at the scene to see
// where things are on the screen, and acts only by pressing, moving and releasing the
// injected pointer. It watches the level hub's events to report each level.
#include <chrono>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/GameLoop.h"
#include "framework/core/Ref.h"

namespace pm::framework {
class Engine;
}
namespace GAME::Level {
class LevelFeature;
class PastaRefs;
class PastaPartRefs;
}

namespace pm::app {

class AutoplayPlayer : public LoopPlayer {
public:
    static constexpr double kLevelTimeLimitSeconds = 300.0;  // simulated

    AutoplayPlayer(pm::framework::Engine& engine, int levels, std::optional<int> fromLevel);

    // Called once a frame, after the pointer's frame began and before the engine's frame.
    void beforeFrame(float unscaledDt) override;
    bool finished() const override { return finished_; }
    int exitCode() const override { return exitCode_; }

    // Observers of the hub's events.
    void onSliced(GAME::Level::PastaRefs*) { ++cuts_; }
    void onPartInCargo(GAME::Level::PastaPartRefs*) { ++parts_; }
    void onCargoFull() { ++trucks_; }
    void onLevelComplete() { completed_ = true; }

private:
    enum class Phase { waitLevel, throwing, cutting, nextLevel };

    void attach(GAME::Level::LevelFeature& level);
    void throwStep();
    void cutStep();
    bool nextLevelStep();
    void finishLevel();
    bool pointerHeld() const;
    void press(glm::vec2 p);
    void moveTo(glm::vec2 p);
    void release(glm::vec2 p);
    std::optional<glm::vec2> toScreen(const glm::vec3& world) const;

    pm::framework::Engine& engine_;
    int levelsLeft_;
    pm::framework::Ref<GAME::Level::LevelFeature> level_;
    pm::framework::Ref<GAME::Level::LevelFeature> seenLevel_;  // the hub the time limit is for
    double limitStartTime_ = 0.0;
    Phase phase_ = Phase::waitLevel;
    int stepFrame_ = 0;
    glm::vec2 pointer_{0.0f};
    double levelStartTime_ = 0.0;
    std::chrono::steady_clock::time_point levelStartWall_;
    int cuts_ = 0;
    int parts_ = 0;
    int trucks_ = 0;
    bool completed_ = false;
    bool pressingNext_ = false;
    float cutClock_ = 0.0f;
    bool finished_ = false;
    int exitCode_ = 0;
};

}  // namespace pm::app
