#pragma once
// The start-up scene: stored data, the audio manager, and the move to the play scene.

namespace pm::framework {
class Engine;
}

namespace GAME::Content {

void buildPreloadScene(pm::framework::Engine& engine);

}  // namespace GAME::Content
