#pragma once
// The knife hub: the level's knife, its settings and the one input event of the knife movers.
#include <string>

#include "framework/core/Component.h"
#include "framework/core/Event.h"

namespace GAME::Knives {

class KnivesFeature : public pm::framework::Component {
public:
    float slicingSpeedMultiplier = 1.0f;
    // Direction word, delta x and delta y of one drag step.
    pm::framework::Event<std::string, float, float> Swiped;
};

}  // namespace GAME::Knives
