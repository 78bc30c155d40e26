#pragma once
// The play scene in which every level runs. Its assets and templates are made once, when the
// scene is registered, and every load of the scene builds from them.
#include <filesystem>
#include <vector>

#include "content/GameAssets.h"
#include "framework/core/Template.h"
#include "knives/KnifeRefs.h"
#include "level/CargoRefs.h"
#include "level/GroundRefs.h"
#include "level/PastaPartRefs.h"
#include "level/PastaRefs.h"
#include "level/ThrowObjectRefs.h"
#include "level/TrayRefs.h"
#include "level/WallRefs.h"

namespace pm::framework {
class Engine;
}

namespace GAME::Content {

namespace fw = pm::framework;

struct GameTemplates {
    fw::Template<GAME::Level::WallRefs> mixer;
    fw::Template<GAME::Level::GroundRefs> ground;
    fw::ObjectTemplate handle;
    std::vector<fw::Template<GAME::Level::TrayRefs>> trays;
    std::vector<fw::Template<GAME::Level::ThrowObjectRefs>> throwObjects;
    fw::Template<GAME::Level::ThrowObjectRefs> pictureCard;
    fw::Template<GAME::Level::PastaRefs> pastaSheet;
    fw::Template<GAME::Level::PastaPartRefs> pastaPart;
    std::vector<fw::Template<GAME::Level::CargoRefs>> trucks;
    fw::Template<GAME::Knives::KnifeRefs> straightKnife;
    fw::Template<GAME::Knives::KnifeRefs> circleKnife;
    fw::ObjectTemplate fallParticle;
    fw::ObjectTemplate sliderParticle;
};

class GameScene {
  public:
    // Reads the assets; throws GAME::Common::SettingsError naming the file and the field.
    explicit GameScene(const std::filesystem::path& assets);
    void build(fw::Engine& engine);

    const GameAssets& assets() const { return assets_; }
    const GameTemplates& templates() const { return templates_; }

  private:
    GameAssets assets_;
    GameTemplates templates_;
};

}  // namespace GAME::Content
