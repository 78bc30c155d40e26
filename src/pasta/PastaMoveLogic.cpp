#include "pasta/PastaMoveLogic.h"

#include <glm/gtc/quaternion.hpp>

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"

namespace GAME::Level {

void PastaMoveLogic::onCreate() {
    _levelFeature = getComponent<LevelFeature>();
}

void PastaMoveLogic::onEnable() {
    _levelFeature->AllPastaSpawned.add<&PastaMoveLogic::MovePasta>(this);
}

void PastaMoveLogic::onDisable() {
    _levelFeature->AllPastaSpawned.remove<&PastaMoveLogic::MovePasta>(this);
}

void PastaMoveLogic::MovePasta() {
    allowMovePasta = true;
}

void PastaMoveLogic::everyFrame() {
    if (!allowMovePasta) return;
    LevelFeature& level = *_levelFeature;
    const LevelSettings& settings = *level.levelSettings;
    const float dt = engine().time().deltaTime;
    float step = dt * settings.pastaSpeed;
    if (level.currentPastaNum == LevelFeature::pastaNumType::five) step *= 1.5f;

    // The handle's turn is shared out over a tenth of the grid; a grid of fewer than ten
    // sheets gives each sheet the whole turn instead of dividing by zero.
    int k = static_cast<int>(level.allPasta.size()) / 10;
    if (k == 0) k = 1;
    const float turnDegrees = dt * settings.handleRotationSpeedMultiplier / static_cast<float>(k);
    const glm::quat turn = glm::angleAxis(glm::radians(turnDegrees), glm::vec3(0.0f, 0.0f, 1.0f));

    int moved = 0;
    for (const auto& ref : level.allPasta) {
        PastaRefs* sheet = ref.get();
        if (!sheet) continue;
        pm::framework::Transform& t = sheet->transform();
        glm::vec3 p = t.position();
        if (!(p.z > settings.maxPastaDistance) || !sheet->moveAble) continue;
        p.z -= step;
        t.setPosition(p);
        ++moved;
    }
    if (moved == 0) return;
    if (auto* handle = level.currentHandle.get()) {
        // One turn about the handle's own z axis per sheet moved, each turn normalised as
        // setting it would, but the handle is marked moved once.
        pm::framework::Transform& h = handle->transform();
        glm::quat q = h.localRotation();
        for (int i = 1; i < moved; ++i) q = glm::normalize(q * turn);
        h.setLocalRotation(q * turn);
    }
}

}  // namespace GAME::Level
