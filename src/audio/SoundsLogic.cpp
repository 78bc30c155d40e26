/*
 * Turns level events into sounds by cloning a cue template for each one. Every handler first asks
 * soundsOn, then goes through playVaried, which sets a random pitch and starts the clone, or
 * playFixed, which only clones; both also schedule the clone's removal. The music and engine
 * methods work differently: they drive sources that already exist, and they are called directly
 * rather than through the events joined in onEnable.
 */
#include "audio/SoundsLogic.h"

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "level/Tags.h"

namespace GAME::Audio {

namespace fw = pm::framework;
using GAME::Level::LevelFeature;

void SoundsLogic::onCreate() {
    _levelFeature = Component::engine().find<LevelFeature>();
}

// The level feature must have been found by onCreate, as it is used here without a check. Each
// handler added here needs its matching removal in onDisable.
void SoundsLogic::onEnable() {
    LevelFeature& level = *_levelFeature;
    level.PastaInCargo.add<&SoundsLogic::PastaInCargo>(this);
    level.PastaSliced.add<&SoundsLogic::PastaSliced>(this);
    level.LevelComplete.add<&SoundsLogic::LevelComplete>(this);
    level.PastaPartOnGround.add<&SoundsLogic::PastaPartOnGround>(this);
    level.ProgressBarSound1.add<&SoundsLogic::ProgressBarSound1Play>(this);
    level.ProgressBarSound2.add<&SoundsLogic::ProgressBarSound2Play>(this);
    level.ProgressBarSound3.add<&SoundsLogic::ProgressBarSound3Play>(this);
}

void SoundsLogic::onDisable() {
    LevelFeature& level = *_levelFeature;
    level.PastaInCargo.remove<&SoundsLogic::PastaInCargo>(this);
    level.PastaSliced.remove<&SoundsLogic::PastaSliced>(this);
    level.LevelComplete.remove<&SoundsLogic::LevelComplete>(this);
    level.PastaPartOnGround.remove<&SoundsLogic::PastaPartOnGround>(this);
    level.ProgressBarSound1.remove<&SoundsLogic::ProgressBarSound1Play>(this);
    level.ProgressBarSound2.remove<&SoundsLogic::ProgressBarSound2Play>(this);
    level.ProgressBarSound3.remove<&SoundsLogic::ProgressBarSound3Play>(this);
}

// Only the exact value 1 counts as on.
bool SoundsLogic::soundsOn() const {
    return _levelFeature->sounds == 1;
}

// An unset cue gives null, which callers take as nothing to play. The clone stays in the scene
// until someone destroys it.
fw::SceneObject* SoundsLogic::cloneCue(const Cue& cue) {
    if (!cue) return nullptr;
    return &cue.ObjectTemplate::clone(Component::engine());
}

// Object and source are left pointing at the newest clone, while earlier clones play on until
// their own removal. An unset cue leaves both as they were.
void SoundsLogic::playVaried(const Cue& cue, float pitch, fw::Ref<fw::SceneObject>& object,
                             fw::Ref<fw::AudioSource>& source) {
    fw::SceneObject* clone = cloneCue(cue);
    if (!clone) return;
    object = clone;
    source = clone->getComponent<fw::AudioSource>();
    if (fw::AudioSource* s = source.get()) {
        s->setPitch(pitch);
        s->play();
    }
    // Scheduled even when the clone has no audio source, so silent clones do not pile up.
    Component::engine().destroy(*clone, 2.0f);
}

// Nothing here calls play, so the cloned object has to start its sound itself. Its pitch stays as
// the template has it.
void SoundsLogic::playFixed(const Cue& cue, float lifetime) {
    if (fw::SceneObject* clone = cloneCue(cue)) Component::engine().destroy(*clone, lifetime);
}

// The random draws come before any test of the templates, so a missing cue never shifts the
// level's later random choices.

void SoundsLogic::PastaInCargo(GAME::Level::PastaPartRefs*) {
    // The switch is tested before the draw, so with sounds off the random generator is not
    // touched.
    if (!soundsOn()) return;
    const float pitch = Component::engine().random().rangeFloat(0.5f, 1.1f);
    playVaried(pastaInCargoSound, pitch, pastaInCargoObject, pastaInCargo);
}

void SoundsLogic::PastaSliced(GAME::Level::PastaRefs*) {
    if (!soundsOn()) return;
    auto& random = Component::engine().random();
    // One cut in five is heard; the chance is drawn before the pitch.
    if (random.rangeInt(0, 5) != 0) return;
    const float pitch = random.rangeFloat(0.7f, 1.0f);
    playVaried(pastaSlicedSound, pitch, pastaSlicedObject, pastaSlicedAudioSource);
}

void SoundsLogic::PastaPartOnGround() {
    if (!soundsOn()) return;
    auto& random = Component::engine().random();
    // Drawn from 0, 1 and 2, so about one landing in three is heard. The pitch is drawn only for
    // those.
    if (random.rangeInt(0, 3) != 0) return;
    const float pitch = random.rangeFloat(0.5f, 1.1f);
    playVaried(pastaPartOnGroundSound, pitch, currentPastaPartOnGroundSound,
               currentPastaPartOnGroundSoundSource);
}

void SoundsLogic::LevelComplete() {
    // The flag lets the fanfare play once, however often the event comes. It is set only when
    // sounds are on.
    if (!soundsOn() || levelEnded) return;
    levelEnded = true;
    // The fanfare is left to end by itself; the scene's reload takes the clone away.
    cloneCue(confettiSound);
}

void SoundsLogic::ProgressBarSound1Play() {
    if (soundsOn()) playFixed(prBarSoundObject1, 4.0f);
}

void SoundsLogic::ProgressBarSound2Play() {
    if (soundsOn()) playFixed(prBarSoundObject2, 4.0f);
}

void SoundsLogic::ProgressBarSound3Play() {
    if (soundsOn()) playFixed(prBarSoundObject3, 4.0f);
}

// Takes the first object tagged as music and hands its source to the level feature. A source
// already playing is not restarted.
void SoundsLogic::FindMusic() {
    auto tagged = Component::engine().findObjectsWithTag(GAME::Level::Tags::Music);
    if (tagged.empty()) return;
    fw::AudioSource* source = tagged.front()->getComponent<fw::AudioSource>();
    if (!source) return;
    _levelFeature->currentMusic = source;
    if (!source->isPlaying()) source->play();
    // Muted by volume rather than stopped, so the music keeps running silently.
    if (_levelFeature->sounds == 0) source->setVolume(0.0f);
}

// With sounds off or no source, engineStarted keeps its value.
void SoundsLogic::StartEngine() {
    fw::AudioSource* source = engineSound.get();
    if (!soundsOn() || !source) return;
    source->clip = engineStart;
    source->loop = false;
    source->play();
    engineStarted = true;
}

// Shares the one engine source with StartEngine, so the starting clip is replaced at once, while
// the new one begins only after the delay.
void SoundsLogic::CargoFull() {
    fw::AudioSource* source = engineSound.get();
    if (!soundsOn() || !source) return;
    source->clip = engineGo;
    source->loop = false;
    source->playDelayed(1.0f);
}

void SoundsLogic::StartedSlice() {
    if (soundsOn()) playFixed(pastaStartedSliceSound, 1.0f);
}

}  // namespace GAME::Audio
