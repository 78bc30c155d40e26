#pragma once
// Lays out the grid of pasta sheets in front of the machine once the object has been thrown
// in, colours each sheet from one pixel of the level's picture, and announces the grid.
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace GAME::Level {

class LevelFeature;

class PastaSpawnLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of StartMainGame: builds the whole grid in one go, then raises AllPastaSpawned.
    void StartSpawnPasta();

    // Layout values, filled by InitPastaNum. A grid kind that leaves a value alone keeps the
    // one it had, which is zero in a fresh component.
    int columnNum = 0;
    float pastaW = 0.0f;  // half the distance between neighbouring sheet centres
    float pastaScale = 0.0f;
    float xOffset = 0.0f;
    float triangleXOffset = 0.0f;
    float yOffset = 0.0f;

  private:
    void InitPastaNum();
    void SpawnSquare(const std::vector<glm::vec4>& pixels);
    void SpawnTriangle();

    LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Level
