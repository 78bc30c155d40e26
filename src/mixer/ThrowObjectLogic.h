#pragma once
// Dragging the object on the tray into the mixer: a press grabs it, a drag carries it, a
// release over the drop circle throws it and anywhere else sends it back to the tray. When
// the last object has gone, the tray leaves, the view changes and the main game starts.
#include "framework/camera/CameraRig.h"
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "level/ThrowObjectRefs.h"

namespace GAME::Level {
class LevelFeature;
}
namespace GAME::MainScreen {
class MainScreenFeature;
}

namespace GAME::Level {

class ThrowObjectLogic : public pm::framework::Component {
public:
    // How far in front of the camera a dragged object is carried.
    static constexpr float kDragDepth = 60.0f;

    bool allowThrow = false;
    bool objectInHand = false;
    bool started = false;  // the first object of the level has been grabbed
    pm::framework::Ref<ThrowObjectRefs> currentObject;
    pm::framework::Ref<pm::framework::MainCamera> mainCam;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void everyFrame() override;  // polls the pointer: down, then up, then follow

    // Handler of LevelInitialized: arms the throwing.
    void StartThrowCycle();
    // Handler of ThrowObject: flies the object into the mixer's opening.
    void ThrowObject(ThrowObjectRefs* object);
    // Handler of AllObjectsThrown: the tray leaves and the main game starts.
    void AfterThrowLogic();

private:
    void pointerDown();
    void pointerUp();

    LevelFeature* _levelFeature = nullptr;
    GAME::MainScreen::MainScreenFeature* _mainScreenFeature = nullptr;
};

}  // namespace GAME::Level
