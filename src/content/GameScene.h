#pragma once
// The play scene in which every level runs.
#include <filesystem>

namespace pm::framework {
class Engine;
}

namespace GAME::Content {

class GameScene {
public:
    explicit GameScene(std::filesystem::path assets);
    void build(pm::framework::Engine& engine);

private:
    std::filesystem::path assets_;
};

}  // namespace GAME::Content
