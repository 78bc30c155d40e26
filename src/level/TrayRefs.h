#pragma once
// The tray that carries the objects to throw.
#include <vector>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/render/MeshRenderer.h"

namespace GAME::Level {

class TrayRefs : public pm::framework::Component {
public:
    std::vector<pm::framework::Ref<pm::framework::SceneObject>> spawnPositions;  // one place per object
    pm::framework::Ref<pm::framework::MeshRenderer> trayRenderer;
};

}  // namespace GAME::Level
