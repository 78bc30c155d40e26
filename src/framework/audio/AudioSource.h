#pragma once
// A sound on a scene object: clip, volume, pitch, loop; play now or after scaled seconds.
// Without a sound device everything runs silent.
#include <cstdint>
#include <memory>

#include "framework/core/Component.h"

namespace pm::platform {
class AudioClip;
}

namespace pm::framework {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const pm::platform::AudioClip> clip;
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void playDelayed(float scaledSeconds);
    void stop();
    bool isPlaying() const;

    void onCreate() override;
    void onDisable() override;

private:
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    std::uint64_t voice_ = 0;
    RoutineHandle delayed_;
};

}  // namespace pm::framework
