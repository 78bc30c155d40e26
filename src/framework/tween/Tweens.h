#pragma once
// Tweens of scene objects, images and audio sources on scaled time, with one default ease
// (out-quad). A tween whose target is destroyed ends silently: no callback. Reached as
// engine().service<Tweens>() or tweens(engine).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/EngineSystem.h"
#include "framework/tween/TweenHandle.h"

namespace pm::framework {

class Engine;
class Transform;
class Image;
class AudioSource;

class Tweens : public EngineSystem {
  public:
    // Room for this many tweens and sequences at once; more grow the pools.
    Tweens(Engine& engine, int tweenCapacity = 1000, int sequenceCapacity = 1000);
    ~Tweens() override;
    void setCapacity(int tweens, int sequences);

    void update(float scaledDt) override;

    TweenHandle move(Transform& t, const glm::vec3& to, float duration);
    TweenHandle moveX(Transform& t, float x, float duration);
    TweenHandle moveY(Transform& t, float y, float duration);
    TweenHandle moveZ(Transform& t, float z, float duration);
    // Straight segments through the points, at constant speed; resolution is kept for
    // curved paths, which the game does not use.
    TweenHandle movePath(Transform& t, std::vector<glm::vec3> points, float duration,
                         int resolution = 10);
    TweenHandle scale(Transform& t, const glm::vec3& to, float duration);
    TweenHandle punchRotation(Transform& t, const glm::vec3& punchDegrees, float duration,
                              int vibrato = 10, float elasticity = 1.0f);
    TweenHandle shakeScale(Transform& t, float duration, float strength, int vibrato = 10,
                           float randomness = 90.0f, bool fadeOut = true);
    TweenHandle fade(Image& image, float alpha, float duration);
    TweenHandle fade(AudioSource& source, float volume, float duration);
    TweenHandle value(float from, float to, float duration, std::function<void(float)> setter);

    // Kills every tween of that transform (or image, or source); returns how many.
    int kill(Transform& target, bool complete = false);
    int kill(Image& target, bool complete = false);
    int kill(AudioSource& target, bool complete = false);
    void killAll();
    int playingCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    friend class TweenHandle;
    // What handles ask for, by the id they carry.
    void setCompletion(std::uint64_t id, std::function<void()> fn);
    void killTween(std::uint64_t id, bool complete);
    bool tweenPlaying(std::uint64_t id) const;

    std::unique_ptr<Impl> impl_;
};

Tweens& tweens(Engine& engine);

}  // namespace pm::framework
