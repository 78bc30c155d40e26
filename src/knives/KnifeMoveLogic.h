#pragma once
// Moves the straight knives (horizontal, vertical, diagonal) along their fixed line under the
// level's controls: while held, by drag steps, or in the direction of the last swipe. Also
// sets the knife's speed factor as cutting starts and ends.
#include <string>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/core/Routine.h"
#include "knives/KnifeRefs.h"

namespace GAME::Level {
class LevelFeature;
class PastaRefs;
}  // namespace GAME::Level
namespace GAME::MainScreen {
class MainScreenFeature;
}

namespace GAME::Knives {

class KnivesFeature;

class KnifeMoveLogic : public pm::framework::Component {
  public:
    // Travel directions under swipe controls, set by the swipe words: dirX for the vertical and
    // diagonal knives (1 is right), dirY for the horizontal knife (1 is down).
    int dirX = 0;
    int dirY = 0;
    // The straight knife spawned last; absent until one is.
    pm::framework::Ref<KnifeRefs> knife;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handlers of the knife hub's type events: take the knife and start its move routine,
    // owned by the knife so that it ends with it.
    void StartHorizontalKnifeMoveLogic(KnifeRefs* spawned);
    void StartVerticalKnifeMoveLogic(KnifeRefs* spawned);
    void StartDiagonalKnifeMoveLogic(KnifeRefs* spawned);

    // Handler of KnivesFeature.Swiped: notes the swipe direction and, under slide controls,
    // moves the knife by the drag step.
    void Swiped(std::string direction, float deltaX, float deltaY);
    // Handler of LevelFeature.StartedSlice: the knife slows while it cuts.
    void SlicingStarted();
    // Handler of LevelFeature.PastaSliced.
    void SlicingEnded(GAME::Level::PastaRefs* sheet);

    // The move routines of the three knives.
    pm::framework::Routine HorizontalKnifeMoveCycle(KnifeRefs* moved);
    pm::framework::Routine VerticalKnifeMoveCycle(KnifeRefs* moved);
    pm::framework::Routine DiagonalKnifeMoveCycle(KnifeRefs* moved);

  private:
    struct Track;
    Track HorizontalTrack() const;
    Track VerticalTrack() const;
    Track DiagonalTrack() const;
    Track TrackOfLevelKnife() const;

    pm::framework::Routine MoveCycle(KnifeRefs* moved, Track track);
    void HoldStep(KnifeRefs& moved, const Track& track, int& d) const;
    void SwipeStep(KnifeRefs& moved, const Track& track);
    bool Pressed() const;

    KnivesFeature* _knivesFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::MainScreen::MainScreenFeature* _mainScreenFeature = nullptr;
};

}  // namespace GAME::Knives
