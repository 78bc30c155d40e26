/*
 * Creates a scene object named "Vibration" and puts VibrationLogic on it, all within one
 * ConstructionScope that lasts until the function returns.
 */
#include "content/modules/Vibration.h"

#include "audio/VibrationLogic.h"
#include "framework/core/Engine.h"

namespace GAME::Content::Modules {

pm::framework::SceneObject& buildVibration(pm::framework::Engine& engine) {
    pm::framework::Engine::ConstructionScope scope(engine);
    pm::framework::SceneObject& object = engine.createObject("Vibration");
    object.addComponent<GAME::Audio::VibrationLogic>();
    return object;
}

}  // namespace GAME::Content::Modules
