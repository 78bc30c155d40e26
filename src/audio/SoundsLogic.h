#pragma once
// The game's sound cues. Each cue is a template carrying an audio source with its clip: a cue
// is played by cloning it, now and then at a random pitch, and the clone is destroyed a few
// seconds later. Every cue is gated by the hub's sound switch, and a switched-off cue draws
// no random number, so the switch changes the level's later random choices.
#include <memory>

#include "framework/audio/AudioSource.h"
#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/core/Ref.h"
#include "framework/core/Template.h"
#include "platform/audio/AudioClip.h"

namespace GAME::Level {
class LevelFeature;
class PastaRefs;
class PastaPartRefs;
}  // namespace GAME::Level

namespace GAME::Audio {

class SoundsLogic : public pm::framework::Component {
  public:
    using Clip = std::shared_ptr<const pm::platform::AudioClip>;
    using Cue = pm::framework::Template<pm::framework::AudioSource>;

    pm::framework::Event<> EngineStarted;  // nothing raises it

    // --- Set in the scene. ---
    pm::framework::Ref<pm::framework::SceneObject> carEngineSound;  // unused
    pm::framework::Ref<pm::framework::SceneObject> engineObject;    // unused
    // Hides Component::engine() inside this class; the code reaches that as Component::engine().
    Clip engine;  // unused
    Clip engineGo;
    Clip engineStart;
    Cue pastaInCargoSound;
    Cue pastaSlicedSound;
    Cue pastaStartedSliceSound;
    // The level-complete and progress-bar cues are not started here: their sources play on
    // creation.
    Cue confettiSound;
    pm::framework::Ref<pm::framework::SceneObject> music;  // unused
    Cue pastaPartOnGroundSound;
    Cue prBarSoundObject1;
    Cue prBarSoundObject2;
    Cue prBarSoundObject3;
    pm::framework::Ref<pm::framework::AudioSource> engineSound;  // nothing assigns it

    // --- The last clone of each varied cue and its source. ---
    pm::framework::Ref<pm::framework::SceneObject> pastaSlicedObject;
    pm::framework::Ref<pm::framework::AudioSource> pastaSlicedAudioSource;
    pm::framework::Ref<pm::framework::SceneObject> pastaInCargoObject;
    pm::framework::Ref<pm::framework::AudioSource> pastaInCargo;
    pm::framework::Ref<pm::framework::SceneObject> currentPastaPartOnGroundSound;
    pm::framework::Ref<pm::framework::AudioSource> currentPastaPartOnGroundSoundSource;
    bool levelEnded = false;
    bool engineStarted = false;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // --- Cues that no event is connected to; the scene may connect them. ---
    // Takes the source of the object tagged "Music" as the level's music and starts it,
    // muted while the sound is off.
    void FindMusic();
    // For StartEngine: the engine-start clip on engineSound.
    void StartEngine();
    // For CargoFull: the leaving truck's engine clip on engineSound, a second later.
    void CargoFull();
    // For StartedSlice: the start-of-cut cue.
    void StartedSlice();

  private:
    void PastaInCargo(GAME::Level::PastaPartRefs* part);
    void PastaSliced(GAME::Level::PastaRefs* pasta);
    void LevelComplete();
    void PastaPartOnGround();
    void ProgressBarSound1Play();
    void ProgressBarSound2Play();
    void ProgressBarSound3Play();

    bool soundsOn() const;
    // Clones the cue where its template stands; none when the cue is not authored.
    pm::framework::SceneObject* cloneCue(const Cue& cue);
    // Clones a varied cue at the given pitch, plays it and destroys it after two seconds.
    void playVaried(const Cue& cue, float pitch,
                    pm::framework::Ref<pm::framework::SceneObject>& object,
                    pm::framework::Ref<pm::framework::AudioSource>& source);
    void playFixed(const Cue& cue, float lifetime);

    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Audio
