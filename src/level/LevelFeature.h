#pragma once
// The hub of the play scene: the state of the level being played, the references a level is
// built from, and the events through which the level's components cooperate.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "common/CollisionCatcher.h"
#include "framework/audio/AudioSource.h"
#include "framework/camera/CameraRig.h"
#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/core/Ref.h"
#include "framework/core/Template.h"
#include "framework/render/Gradient.h"
#include "framework/render/Texture.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Image.h"
#include "level/CargoRefs.h"
#include "level/CircleSpriteRefs.h"
#include "level/GroundRefs.h"
#include "level/LevelSettings.h"
#include "level/PastaPartRefs.h"
#include "level/PastaRefs.h"
#include "level/ThrowObjectRefs.h"
#include "level/TrayRefs.h"
#include "level/WallRefs.h"

namespace GAME::Scenes {
class GameSceneManagementFeature;
}
namespace GAME::Knives {
class KnivesFeature;
}
namespace GAME::MainScreen {
class MainScreenFeature;
}

namespace GAME::Level {

namespace fw = pm::framework;

class LevelFeature : public fw::Component {
public:
    enum class knifeType : int { circle = 0, horizontal = 1, vertical = 2, diagonale = 3 };
    enum class controlType : int { hold = 0, slide = 1, swipe = 2 };
    enum class pastaNumType : int { two = 0, three = 1, four = 2, five = 3, six = 4, fifteen = 5, ten = 6 };

    // --- Level state. ---
    fw::Ref<WallRefs> currentWall;
    int pastaIndex = 0;
    knifeType currentKnifeType = knifeType::circle;
    int currentLevel = 0;
    fw::Gradient currentGradient;
    fw::Ref<CargoRefs> currentCargo;
    float pastasInCargoNum = 0.0f;
    float pastasInCargoTargetNum = 0.0f;
    bool allowControl = false;
    controlType currentControls = controlType::hold;
    pastaNumType currentPastaNum = pastaNumType::two;
    fw::Ref<GroundRefs> currentGround;
    int colorIndex = 0;
    fw::Ref<fw::SceneObject> currentHandle;
    float scaleMultiplier = 0.0f;
    bool triangleLevel = false;
    int cargoNum = 0;
    bool changingCar = false;
    int levelCount = 0;
    bool pastaParticle = false;
    bool engineStarted = false;
    bool engineStartSoundPlayed = false;
    bool levelEnded = false;
    int sounds = 0;
    int vibrations = 0;
    fw::Ref<fw::AudioSource> currentMusic;
    bool circleSlide = false;
    fw::Ref<fw::AnimatedPanel> currentHand;
    fw::RoutineHandle currentTutorialDelay;
    bool allowTutorial = false;
    fw::Ref<TrayRefs> currentTray;
    std::vector<fw::Ref<ThrowObjectRefs>> objectsToThrow;
    bool allThrown = false;
    glm::vec3 trayMoveVector{0.0f};
    int lastColorIndex = 0;
    std::shared_ptr<fw::Texture> currentPastaTexture;
    std::deque<fw::Ref<PastaPartRefs>> allPastaParts;
    float timeSinceLevelStarted = 0.0f;
    std::vector<fw::Ref<PastaRefs>> allPasta;

    // --- References set in the scene. ---
    fw::Template<WallRefs> wallPrefab;
    std::vector<fw::Template<CargoRefs>> cargoPrefabs;
    std::shared_ptr<const LevelSettings> levelSettings;
    fw::Ref<fw::SceneObject> pastaParent;
    std::vector<fw::Template<PastaRefs>> pastaPrefabs;
    std::vector<fw::Template<PastaPartRefs>> pastaPartPrefabs;
    fw::Ref<fw::SceneObject> confetti;
    fw::Template<GroundRefs> groundPrefab;
    fw::Ref<fw::Image> backgroundImage;
    fw::ObjectTemplate handlePrefab;
    std::vector<glm::vec4> backColors;
    std::vector<glm::vec4> foundationColors;
    std::vector<glm::vec4> cargoColors;
    fw::ObjectTemplate fallParticlePrefab;
    fw::ObjectTemplate sliderParticlePrefab;
    fw::Ref<fw::VirtualCamera> cam1;  // the main view, once everything is thrown
    fw::Ref<fw::VirtualCamera> cam2;  // the throwing view
    std::vector<fw::Template<TrayRefs>> trayPrefabs;
    std::vector<fw::Template<ThrowObjectRefs>> throwObjectsPrefabs;
    fw::Ref<CircleSpriteRefs> endCircle;
    std::vector<std::shared_ptr<fw::Texture>> pastaTextures;
    fw::Ref<GAME::Common::CollisionCatcher> destroyTrigger;
    // The card thrown in place of the object when the player has chosen a picture of their own.
    fw::Template<ThrowObjectRefs> pictureCardPrefab;

    // --- The player's own picture for this level, when one is chosen (set as the scene is made).
    // It replaces the drawn object's picture in the grid; the draws stay as they are.
    std::shared_ptr<fw::Texture> playerPastaTexture;
    // The photo on the card.
    std::shared_ptr<fw::Texture> playerPhotoTexture;

    // --- Events. ---
    fw::Event<> InitLevel;
    fw::Event<> LevelInitialized;
    fw::Event<> AllPastaSpawned;
    fw::Event<PastaRefs*> PastaSliced;
    fw::Event<PastaPartRefs*> PastaInCargo;
    fw::Event<> CargoFull;
    fw::Event<> CargoMovedIn;
    fw::Event<> CargoMovedOut;
    fw::Event<> PastaPartLanded;
    fw::Event<> StartedSlice;
    fw::Event<> LevelComplete;
    fw::Event<> LevelStarted;
    fw::Event<bool> LevelEnd;
    fw::Event<> StartEngine;
    fw::Event<> PastaPartOnGround;
    fw::Event<PastaPartRefs*> pastaPartInCargo;
    fw::Event<ThrowObjectRefs*> ThrowObject;
    fw::Event<> AllObjectsThrown;
    fw::Event<> StartMainGame;
    fw::Event<std::string> ShowInterstitialVideo;
    fw::Event<> TrayMoved;
    fw::Event<> ProgressBarSound1;
    fw::Event<> ProgressBarSound2;
    fw::Event<> ProgressBarSound3;
    fw::Event<CargoRefs*> CargoSpawned;
    fw::Event<CargoRefs*> CargoWillDestroySoon;

    // --- Behaviour (level initialisation, ground and level end). ---
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void everyFrame() override;  // the level timer

    // Handler of InitLevel: builds the level from the stored progress.
    void InitializeLevel();
    // Fills allPastaParts with the level's pool of inactive parts.
    void SpawnPastaParts();
    // Handler of LevelStarted.
    void StartLevelTimer();
    // Handler of LevelEnd: the ground stops handling parts.
    void DeInitGroundCollision(bool won);
    // Stores the next level number and reloads the play scene.
    void NextLevel();
    // Handler of the ground's trigger: shrinks a fallen part away, now and then with an effect.
    void PastaOnGround(fw::Collider* other);
    // Handler of the destroy zone's trigger: takes a stray part out of play.
    void DestroyPastaPart(fw::Collider* other);

    // Brings in the tray with the object to throw; started once by InitializeLevel.
    fw::Routine SpawnTrayAndObjectsToThrow();

    // Parts made for the pool at every level.
    static constexpr int kPastaPartPoolSize = 675;

private:
    GAME::Scenes::GameSceneManagementFeature* _gameSceneManagementFeature = nullptr;
    GAME::Knives::KnivesFeature* _knivesFeature = nullptr;
    GAME::MainScreen::MainScreenFeature* _mainScreenFeature = nullptr;
    bool startTimer = false;
};

}  // namespace GAME::Level
