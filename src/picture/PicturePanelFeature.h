#pragma once
// The player's way to a picture of their own. Before the first grab the picture button opens
// the panel: the recent pictures, a new one (dropped on the window, or from the system's
// image picker), a preview of the 15 x 15 result. Confirming stores the choice and builds
// the same level again with it; a picture that cannot be read is said so and changes nothing.
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/core/Routine.h"
#include "picture/PictureInbox.h"
#include "picture/PicturePanelRefs.h"
#include "picture/PlayerPicture.h"

namespace GAME::Level {
class LevelFeature;
}
namespace GAME::Scenes {
class GameSceneManagementFeature;
}

namespace GAME::Picture {

class PicturePanelFeature : public pm::framework::Component {
  public:
    pm::framework::Ref<PicturePanelRefs> refs;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    // Takes what the inbox holds and a picture that has been read.
    void everyFrame() override;

    // A recent picture's tile was pressed.
    void ShowRecent(int index);
    // Waits for a picture being read in the background (tests; the game polls).
    void finishReading();
    bool reading() const { return reading_.valid(); }

  private:
    struct Read {
        std::optional<PlayerPicture> picture;
        std::string failure;
    };

    void SetUpPanel();
    void LevelStarted();
    void OpenPanel();
    void Cancel();
    void UsePicture();
    void ChooseOwnPicture();
    void OpenPicker();

    void receive(PictureInbox::Delivery delivery);
    void readDone(Read read);
    void select(std::optional<PlayerPicture> picture, bool own);
    void say(const std::string& message, bool problem);
    void note(const std::string& message);
    pm::framework::Routine HideNoteLater();

    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::Scenes::GameSceneManagementFeature* _gameSceneManagementFeature = nullptr;
    // The theme index the store held before this level was built: the level is built again
    // from it, so a new picture changes nothing else.
    int lastColorIndexBefore_ = -1;
    bool open_ = false;
    bool started_ = false;  // the first grab has happened
    bool levelHasOwnChoice_ = false;
    std::vector<PlayerPicture> recent_;
    std::optional<PlayerPicture> selected_;
    bool ownSelected_ = false;
    std::future<Read> reading_;
    pm::framework::RoutineHandle noteRoutine_;
};

}  // namespace GAME::Picture
