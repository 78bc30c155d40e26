#pragma once
// The templates of the play scene, one recipe per file. Each call builds the models once and
// returns a recipe that every clone shares.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/Template.h"
#include "knives/KnifeRefs.h"
#include "level/CargoRefs.h"
#include "level/GroundRefs.h"
#include "level/PastaPartRefs.h"
#include "level/PastaRefs.h"
#include "level/ThrowObjectRefs.h"
#include "level/TrayRefs.h"
#include "level/WallRefs.h"

namespace GAME::Content {

namespace fw = pm::framework;

fw::Template<GAME::Level::WallRefs> mixerTemplate();
fw::Template<GAME::Level::GroundRefs> groundTemplate();
// The crank on the machine's front, turned about its own z axis while pasta comes out.
fw::ObjectTemplate handleTemplate();
// Three trays; the level always takes the third.
std::vector<fw::Template<GAME::Level::TrayRefs>> trayTemplates();
// One of the twelve objects to throw, by its name.
fw::Template<GAME::Level::ThrowObjectRefs> throwObjectTemplate(std::string_view name);
// Thrown instead of the object when the player has chosen a picture of their own.
fw::Template<GAME::Level::ThrowObjectRefs> pictureCardTemplate();
fw::Template<GAME::Level::PastaRefs> pastaSheetTemplate();
fw::Template<GAME::Level::PastaPartRefs> pastaPartTemplate();
fw::Template<GAME::Level::CargoRefs> flatbedTruckTemplate();
fw::Template<GAME::Level::CargoRefs> tipperTruckTemplate();
// The one template of the horizontal, vertical and diagonal knives.
fw::Template<GAME::Knives::KnifeRefs> straightKnifeTemplate();
// Stands at the centre of the grid, its blade turning in the knife plane.
fw::Template<GAME::Knives::KnifeRefs> circleKnifeTemplate();
// Crumbs where a part lands on the ground.
fw::ObjectTemplate fallParticleTemplate();
// Sparks at the given place, which the main view shows beside the progress bar.
fw::ObjectTemplate sliderParticleTemplate(const glm::vec3& at);

}  // namespace GAME::Content
