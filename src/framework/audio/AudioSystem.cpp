/*
 * Keeps the audio sources registered through attach and, on each update, lets them sync their
 * loops with the mixer under the device's lock. A silent device is then moved on by the frame's
 * unscaled time. The list holds plain pointers, so a source must be detached before it is freed.
 */
#include "framework/audio/AudioSystem.h"

#include <algorithm>

#include "framework/audio/AudioSource.h"
#include "framework/core/Engine.h"
#include "framework/core/SceneObject.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace pm::framework {

struct AudioSystem::Impl {
    Impl(Engine* engine, bool openDevice) : engine(engine), device(settings(openDevice)) {}

    static pm::platform::AudioDeviceSettings settings(bool openDevice) {
        pm::platform::AudioDeviceSettings s;
        s.openDevice = openDevice;
        return s;
    }

    Engine* engine;  // null: the engine running the frame
    pm::platform::AudioDevice device;
    std::vector<AudioSource*> sources;
};

AudioSystem::AudioSystem(Engine& engine, bool openDevice)
    : impl_(std::make_unique<Impl>(&engine, openDevice)) {}

AudioSystem::AudioSystem(bool openDevice) : impl_(std::make_unique<Impl>(nullptr, openDevice)) {}

AudioSystem::~AudioSystem() {
    // Sources that outlive the system must not reach back into it.
    for (AudioSource* source : impl_->sources) {
        source->voice_ = 0;
        source->system_ = nullptr;
    }
}

pm::platform::Mixer& AudioSystem::mixer() {
    return *impl_->device.lock();
}

pm::platform::AudioDevice& AudioSystem::device() {
    return impl_->device;
}

bool AudioSystem::hasDevice() const {
    return !impl_->device.isSilent();
}

void AudioSystem::update(float /*scaledDt*/) {
    {
        auto mixer = impl_->device.lock();
        for (AudioSource* source : impl_->sources) source->syncLoop(*mixer);
    }
    if (!impl_->device.isSilent()) return;  // the device keeps time itself
    // With no engine given and none current, a silent device is not advanced in this update.
    Engine* engine = impl_->engine ? impl_->engine : Engine::currentOrNull();
    if (engine) impl_->device.advance(engine->time().unscaledDeltaTime);
}

void AudioSystem::sceneUnloadEnds() {
    // Gathered first because detach erases from sources, which would invalidate the loop's
    // iterators if a release led to it.
    std::vector<AudioSource*> leaving;
    for (AudioSource* source : impl_->sources) {
        if (source->sceneObject().destroyed()) leaving.push_back(source);
    }
    for (AudioSource* source : leaving) source->releaseVoice();
}

void AudioSystem::attach(AudioSource& source) {
    impl_->sources.push_back(&source);
}

void AudioSystem::detach(AudioSource& source) {
    // Removes every entry for this source, so a source attached twice needs one detach, and one
    // not in the list changes nothing.
    std::erase(impl_->sources, &source);
}

}  // namespace pm::framework
