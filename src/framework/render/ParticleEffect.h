#pragma once
// A simple particle effect on its scene object: bursts of small quads or cubes with a
// velocity cone, gravity, size and colour over life; confetti spins. Plays on creation when
// playOnAwake is set.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace pm::framework {

struct ParticleSettings {
    int burstCount = 20;
    float lifetime = 1.0f;  // scaled seconds
    float speedMin = 2.0f;
    float speedMax = 5.0f;
    float coneDegrees = 30.0f;  // around the object's up axis
    float gravity = 9.81f;
    float startSize = 0.3f;
    float endSize = 0.0f;
    std::vector<glm::vec4> colors{{1, 1, 1, 1}};  // each particle picks one
    bool confetti = false;
    bool loop = false;  // re-burst every lifetime while playing
    bool playOnAwake = true;
    unsigned seed = 1;
};

class ParticleEffect : public Component {
public:
    explicit ParticleEffect(ParticleSettings settings = {});
    ~ParticleEffect() override;
    ParticleSettings settings;
    void play();
    void stop();
    bool isPlaying() const;
    void onCreate() override;
    void everyFrame() override;  // the particles fly on scaled time

    struct State;
    State& state() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

}  // namespace pm::framework
