#pragma once
// Tuning values of a level, authored in assets/settings/level.json and read only.
#include <glm/glm.hpp>

namespace GAME::Level {

struct LevelSettings {
    glm::vec3 cargoPosition{0.0f};       // where a cargo stops to be filled
    glm::vec3 cargoStartPosition{0.0f};  // where a new cargo is placed when spawned
    glm::vec3 cargoEndPosition{0.0f};    // where a full cargo drives to
    float pastaSpawnZOffset = 0.0f;      // z of spawned sheets, and of a sheet after a cut
    float pastaSpeed = 0.0f;             // along -z, units per scaled second
    float pastaPartDeltaZOffset = 0.0f;  // taken off a sheet's travel to give a part's length
    float sliceAbleDelay = 0.0f;         // seconds a cut sheet cannot be cut again
    float maxPastaDistance = 0.0f;       // z down to which a sheet moves
    int progressPastaPartsNum = 0;       // progress that fills one cargo
    float cargoMoveOutDelay = 0.0f;      // seconds before a full cargo leaves
    float pastaPartSizeMultiplier = 0.0f;
    float handleRotationSpeedMultiplier = 0.0f;
    int targetCargoNum = 0;  // cargos to fill to complete the level
    // The push and spin given to a freshly cut part.
    glm::vec3 pastaPartImpulse{0.0f};
    float minPastaPartTorqueImpulseX = 0.0f;
    float maxPastaPartTorqueImpulseX = 0.0f;
};

}  // namespace GAME::Level
