#pragma once
// How loud each sound plays: the volume of its source, 0 to 1, on clips that peak at 0.45 to
// 0.7. The budget is the busiest second of a level, when two hundred parts land within it and
// dozens of plops ring at once over the music, and the moment a pile of parts thuds onto the
// ground together while the trucks change: each adds up to less than full scale, so the master
// bus's limiter stays a safety net that hardly ever acts.
namespace GAME::Content::Modules {

struct CueVolumes {
    float pastaInCargo;       // the most frequent cue by far: a soft bed of plops
    float pastaSliced;        // one cut in five
    float pastaPartOnGround;  // one part in three that misses
    float confetti;           // once, when the level is complete
    float progressBar;        // a chime at each step of the bar
};

inline constexpr CueVolumes kCueVolumes{
    .pastaInCargo = 0.12f,
    .pastaSliced = 0.3f,
    .pastaPartOnGround = 0.08f,
    .confetti = 0.45f,
    .progressBar = 0.35f,
};

inline constexpr float kMusicVolume = 0.5f;

}  // namespace GAME::Content::Modules
