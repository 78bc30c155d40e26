/*
 * Registers the component's scene object with the engine at creation.
 */
#include "framework/scene/DontDestroy.h"

#include "framework/core/Engine.h"

namespace GAME::Scenes {

void DontDestroy::onCreate() {
    engine().dontDestroyOnLoad(sceneObject());
}

}  // namespace GAME::Scenes
