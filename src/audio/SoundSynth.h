#pragma once
// The game's sounds, made from sine waves and noise at start-up, so that no recording ships
// with the game. Each function is pure: the same call always gives the same samples.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace GAME::Audio::SoundSynth {

using Clip = std::shared_ptr<const pm::platform::AudioClip>;

// The mixer's own rate, so clips play without resampling.
inline constexpr int kSampleRate = 48000;

// A soft plop: a part lands in the truck.
Clip pastaInCargoPlop();
// A short crisp snip: a sheet is cut.
Clip pastaSlicedCut();
// A dull low thud: a part hits the ground.
Clip pastaPartOnGroundThud();
// A bright rising arpeggio and chord: the level is complete.
Clip confettiFanfare();
// A bell-like chime for the progress bar's step 1, 2 or 3; each step rings higher. Steps
// outside 1..3 take the nearest one.
Clip progressBarChime(int step);
// An engine revving up and fading away: a truck leaves.
Clip engineGo();
// A starter's cranks catching into an idle: an engine starts.
Clip engineStart();
// A calm loop of bass and melody, whole bars long, whose end runs on into its start.
Clip backgroundMusic();

}  // namespace GAME::Audio::SoundSynth
