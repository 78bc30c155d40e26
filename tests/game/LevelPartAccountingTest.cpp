// A whole level of the authored game played by sliding a finger, with every accepted cut
// followed to where its part ends: in a truck, only on the ground, or still on its way when
// the level completes. Most parts must reach a truck with every kind of knife.
#include <cmath>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "ContentPlayScene.h"
#include "common/CollisionCatcher.h"
#include "common/SpriteTapCatcher.h"
#include "framework/ui/UiRect.h"
#include "level/GroundRefs.h"
#include "level/PastaPartRefs.h"
#include "level/Tags.h"
#include "screens/MainScreenFeature.h"

namespace pm::testing {
namespace {

using GAME::Level::LevelFeature;
using GAME::Level::PastaPartRefs;
using Knife = LevelFeature::knifeType;

// Follows each accepted cut's part until the part is used again by a later cut.
struct PartAccounting {
    struct Fate {
        bool truck = false;
        bool ground = false;
    };
    LevelFeature* level = nullptr;
    PastaPartRefs* lastUsed = nullptr;
    std::unordered_map<const PastaPartRefs*, std::size_t> cutOf;
    std::vector<Fate> cuts;
    bool complete = false;

    void attach(LevelFeature& hub) {
        level = &hub;
        lastUsed = hub.allPastaParts.empty() ? nullptr : hub.allPastaParts.back().get();
        // Added after the level's own handlers, so each runs once the cut has been made.
        hub.PastaSliced.add<&PartAccounting::sliced>(this);
        hub.PastaInCargo.add<&PartAccounting::inTruck>(this);
        hub.LevelComplete.add<&PartAccounting::completed>(this);
        hub.currentGround->trigger->AddOnTriggerEnter<&PartAccounting::onGround>(this);
    }
    // An accepted cut moves the ring's head, freshly armed, to its tail.
    void sliced(GAME::Level::PastaRefs*) {
        PastaPartRefs* used = level->allPastaParts.back().get();
        if (used == lastUsed) return;
        lastUsed = used;
        cutOf[used] = cuts.size();
        cuts.emplace_back();
    }
    Fate* fateOf(const PastaPartRefs* part) {
        auto it = cutOf.find(part);
        return it == cutOf.end() ? nullptr : &cuts[it->second];
    }
    void inTruck(PastaPartRefs* part) {
        if (Fate* fate = fateOf(part)) fate->truck = true;
    }
    void onGround(framework::Collider* other) {
        framework::SceneObject& object = other->sceneObject();
        if (!object.compareTag(GAME::Level::Tags::PastaPart)) return;
        if (Fate* fate = fateOf(object.getComponent<PastaPartRefs>())) fate->ground = true;
    }
    void completed() { complete = true; }

    int onlyOnGround() const {
        int n = 0;
        for (const Fate& f : cuts) n += (f.ground && !f.truck) ? 1 : 0;
        return n;
    }
    int inTrucks() const {
        int n = 0;
        for (const Fate& f : cuts) n += f.truck ? 1 : 0;
        return n;
    }
};

struct AccountingCase {
    const char* name;
    int level;
    Knife knife;
    double groundShareBound;  // the largest share of accepted cuts that may end only on the ground
};

void PrintTo(const AccountingCase& c, std::ostream* os) {
    *os << c.name << " level " << c.level;
}

class LevelPartAccountingTest : public ContentPlayScene,
                                public ::testing::WithParamInterface<AccountingCase> {
  protected:
    // Drags the object on the tray onto the drop circle.
    void throwObject(LevelFeature& hub) {
        ASSERT_TRUE(runUntil([&] { return !hub.objectsToThrow.empty(); }, 120));
        frames(110);  // the tray's slide
        const glm::vec2 from = screenOf(hub.objectsToThrow.front()->transform().position());
        const glm::vec2 to = screenOf(hub.endCircle->transform().position());
        press(from);
        drag(from, to, 20);
        moveTo(to);
        release(to);
        ASSERT_TRUE(runUntil([&] { return hub.allThrown; }, 240));
    }

    // Holds the finger on the control area and sweeps a slow figure over most of it: the
    // straight knives follow one axis each, the circle knife turns with the horizontal part.
    bool cutUntilComplete(LevelFeature& hub, const PartAccounting& accounting) {
        auto* screen = engine.find<GAME::MainScreen::MainScreenFeature>();
        const framework::ScreenRect area =
            screen->mainScreen->controlImage->getComponent<framework::UiRect>()->screenRect();
        const glm::vec2 centre = area.center();
        const glm::vec2 half = area.size() * 0.35f;
        press(centre);
        constexpr int kLimit = 60 * 120;  // two minutes of frames; a level takes about 35 s
        for (int i = 1; i <= kLimit && !accounting.complete; ++i) {
            const float t = static_cast<float>(i) * kFrame;
            float fy = std::sin(t * 1.1f + 0.5f);
            if (hub.currentKnifeType == Knife::circle) fy *= 0.2f;
            moveTo(centre + glm::vec2(std::sin(t * 1.7f) * half.x, fy * half.y));
        }
        return accounting.complete;
    }
};

TEST_P(LevelPartAccountingTest, MostAcceptedCutsEndInATruck) {
    const AccountingCase& c = GetParam();
    store.setInt("CurrentLevel", c.level);
    start();
    frame();
    LevelFeature& hub = level();
    ASSERT_EQ(hub.currentLevel, c.level);
    ASSERT_EQ(hub.currentKnifeType, c.knife)
        << "the level no longer has the knife this case is for";

    PartAccounting accounting;
    accounting.attach(hub);
    throwObject(hub);
    ASSERT_TRUE(cutUntilComplete(hub, accounting)) << "the level did not complete";

    const auto accepted = static_cast<double>(accounting.cuts.size());
    ASSERT_GT(accepted, 500.0) << "a level takes hundreds of cuts";
    const double groundShare = accounting.onlyOnGround() / accepted;
    const double truckShare = accounting.inTrucks() / accepted;
    RecordProperty("accepted_cuts", static_cast<int>(accepted));
    RecordProperty("only_on_ground_permille", static_cast<int>(std::lround(groundShare * 1000)));
    RecordProperty("in_trucks_permille", static_cast<int>(std::lround(truckShare * 1000)));
    EXPECT_LE(groundShare, c.groundShareBound) << accounting.onlyOnGround() << " of " << accepted
                                               << " accepted cuts ended only on the ground";
    EXPECT_GT(truckShare, 0.5) << accounting.inTrucks() << " of " << accepted << " reached a truck";
}

// Measured shares ending only on the ground: circle 0.330 (level 1; 0.299 on level 2), vertical
// 0.346 (level 3; 0.323 on level 5), diagonal 0.384 (level 4; 0.343 on level 9), horizontal
// 0.250 (level 8; 0.258 on level 12). The straight knives follow the finger across the whole
// grid and cut on while the trucks change, and the parts cut then fall to the ground; that is
// most of what ends there. The bounds leave about six points for tuning.
INSTANTIATE_TEST_SUITE_P(OneLevelPerKnife, LevelPartAccountingTest,
                         ::testing::Values(AccountingCase{"Circle", 1, Knife::circle, 0.42},
                                           AccountingCase{"Vertical", 3, Knife::vertical, 0.41},
                                           AccountingCase{"Diagonal", 4, Knife::diagonale, 0.45},
                                           AccountingCase{"Horizontal", 8, Knife::horizontal,
                                                          0.32}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pm::testing
