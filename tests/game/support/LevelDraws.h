#pragma once
// The level initialisation's random draws replayed on a generator of our own, seeded with the
// level number, in the order the level makes them: the theme (again while it repeats the last
// one, when there are two themes or more), the pasta shape, the knife type. `after` continues
// from there, with the draws the level makes later (the object on the tray comes next).
#include "platform/core/Random.h"

namespace pm::testing {

struct LevelDraws {
    int colorIndex = 0;
    int pastaDraw = 0;
    int knifeType = 0;
    pm::platform::Random after;
};

inline LevelDraws replayLevelDraws(int levelNumber, int lastColorIndex, int themes, int pastaShapes) {
    LevelDraws d;
    d.after.seed(levelNumber);
    d.colorIndex = d.after.rangeInt(0, themes);
    while (themes >= 2 && d.colorIndex == lastColorIndex) d.colorIndex = d.after.rangeInt(0, themes);
    d.pastaDraw = d.after.rangeInt(0, pastaShapes);
    d.knifeType = d.after.rangeInt(0, 4);
    return d;
}

}  // namespace pm::testing
