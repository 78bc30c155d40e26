#pragma once
// Owns the mixer and, when a sound device opens, the device that plays it. Reached by audio
// sources as engine().service<AudioSystem>(). Sounds play in real time: with no device the
// mixer is moved on by each frame's unscaled time, so a 1 s clip ends after 1 s whatever the
// time scale. Keep it alive until the scene's audio sources are gone.
#include <memory>
#include <vector>

#include "framework/core/EngineSystem.h"

namespace pm::platform {
class AudioDevice;
class Mixer;
}  // namespace pm::platform

namespace pm::framework {

class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
  public:
    // openDevice false (tests, headless) mixes into nowhere but keeps every source's state.
    AudioSystem(Engine& engine, bool openDevice);
    // Reads real time from the engine running the frame; prefer the form above.
    explicit AudioSystem(bool openDevice);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Straight access, without the device's lock: only for a silent system (tests).
    pm::platform::Mixer& mixer();
    // Every use of the mixer while a device may be playing goes through device().lock().
    pm::platform::AudioDevice& device();
    bool hasDevice() const;

    void update(float scaledDt) override;
    // The voices of an ended scene's sources go with the scene, before the sources are freed.
    void sceneUnloadEnds() override;

    struct Impl;

  private:
    friend class AudioSource;
    // Sources that hold a voice; the system tells them when it goes first.
    void attach(AudioSource& source);
    void detach(AudioSource& source);

    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::framework
