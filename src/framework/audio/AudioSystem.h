#pragma once
// Owns the mixer and, when a sound device opens, the device that plays it. Reached by audio
// sources as engine().service<AudioSystem>().
#include <memory>

#include "framework/core/EngineSystem.h"

namespace pm::platform {
class Mixer;
}

namespace pm::framework {

class AudioSystem : public EngineSystem {
public:
    // openDevice false (tests, headless) mixes into nowhere but keeps every source's state.
    explicit AudioSystem(bool openDevice);
    ~AudioSystem() override;
    pm::platform::Mixer& mixer();
    bool hasDevice() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::framework
