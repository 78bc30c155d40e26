// Whole levels played by the autoplay player, watching every part in every frame: no part
// goes through a truck's walls, floor or cab, and none sinks through the road; parts that
// leave the play area past its edges end in the destroy zone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "app/AutoplayPlayer.h"
#include "content/GameContent.h"
#include "content/WorldLayout.h"
#include "content/templates/TruckLoadSpace.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/UiSystem.h"
#include "level/CargoRefs.h"
#include "level/LevelFeature.h"
#include "level/PastaPartRefs.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace {

namespace fw = pm::framework;
namespace T = GAME::Content::TruckLoadSpace;
namespace L = GAME::Content::Layout;

struct Box {
    glm::vec3 lo;
    glm::vec3 hi;
    const char* name;
    bool contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi));
    }
    // The face nearest to a point, as axis * 2 + (1 for the high side).
    int nearestFace(const glm::vec3& p) const {
        int best = 0;
        float nearest = 1e30f;
        for (int axis = 0; axis < 3; ++axis) {
            const float toLow = std::abs(p[axis] - lo[axis]), toHigh = std::abs(hi[axis] - p[axis]);
            if (toLow < nearest) nearest = toLow, best = axis * 2;
            if (toHigh < nearest) nearest = toHigh, best = axis * 2 + 1;
        }
        return best;
    }
};

// A part in a solid of a truck, since when and where it came in.
struct InSolid {
    const void* truck = nullptr;
    std::size_t solid = 0;
    int frames = 0;
    int entryFace = 0;
};

// The solid parts of a truck as its models draw them, in the truck's own frame, each shrunk by
// a part's radius: a part whose middle is inside one has gone through that wall.
std::vector<Box> truckSolids() {
    const float x = T::kHalfLength, z = T::kHalfWidth, w = T::kWallThickness;
    const float r = 1.0f;  // a part's radius is about 1.1
    auto shrunk = [r](glm::vec3 lo, glm::vec3 hi, const char* name) {
        return Box{lo + glm::vec3(r * 0.5f), hi - glm::vec3(r * 0.5f), name};
    };
    return {
        shrunk({-x - w, T::kFloorBottom, -z - w}, {x + w, T::kFloorTop, z + w}, "floor"),
        shrunk({-x - w, T::kFloorBottom, -z - w}, {x + w, T::kNearWallTop, -z}, "near wall"),
        shrunk({-x - w, T::kFloorBottom, z}, {x + w, T::kFarWallTop, z + w}, "far wall"),
        shrunk({-x - w, T::kFloorBottom, -z}, {-x, T::kFarWallTop, z}, "back wall"),
        shrunk({x, T::kFloorBottom, -z}, {x + w, T::kFarWallTop, z}, "front wall"),
        // What both trucks' cabs enclose.
        Box{{x + w + 2.0f, T::kFloorBottom + 1.0f, -z + 2.0f},
            {x + w + 12.0f, 15.0f, z - 2.0f},
            "cab"},
    };
}

struct LevelWatch {
    int frames = 0;
    bool completed = false;
    std::map<std::string, int> throughTruck;  // by solid, parts that went into one
    int belowRoad = 0;                        // parts below the road above the ground slab
    int leftPlay = 0;                         // parts that fell past the ground's edges
    int leftPlayStillAlive = 0;
    std::string log;  // where each of those was seen
};

LevelWatch watchLevel(int level) {
    fw::Engine engine;
    pm::platform::MemoryPreferenceStore store;
    fw::InputSystem input{engine, 540, 960};
    fw::PhysicsSystem physics{engine};
    fw::UiSystem ui{engine, input.pointer()};
    fw::Tweens tweens{engine};
    engine.provide<pm::platform::PreferenceStore>(&store);
    engine.provide<fw::InputSystem>(&input);
    engine.provide<fw::PhysicsSystem>(&physics);
    engine.provide<fw::UiSystem>(&ui);
    engine.provide<fw::Tweens>(&tweens);
    engine.addSystem(input);
    engine.addSystem(physics);
    engine.addSystem(ui);
    engine.addSystem(tweens);
    GAME::Content::registerScenes(engine, GAME::Content::assetsDirectory());
    pm::app::AutoplayPlayer player(engine, 1, level);
    engine.loadScene("Preload");

    const std::vector<Box> solids = truckSolids();
    // The inside of the load space, below the lowest wall top: a part leaves it over the walls.
    const float x = T::kHalfLength, z = T::kHalfWidth, w = T::kWallThickness;
    const Box inside{{-x, T::kFloorTop, -z}, {x, T::kNearWallTop, z}, "load space"};
    const Box walled{{-x - w, T::kFloorBottom, -z - w}, {x + w, T::kNearWallTop, z + w}, "walls"};
    LevelWatch watch;
    std::set<const void*> counted, sunk, fell;
    std::map<const void*, InSolid> inSolids;
    std::map<const void*, const void*> wasInside;  // the truck a part was inside last frame
    constexpr float kFrame = 1.0f / 60.0f;
    // A truck that starts to drive overlaps what it runs into for a few frames, until it has
    // pushed it on ahead; a part that comes out of a solid on the side it went in was pushed
    // back out, one that comes out on the far side or stays went through.
    constexpr int kFramesStuck = 10;
    auto fail = [&](const void* part, const std::string& what, const glm::vec3& c, float truckX) {
        if (!counted.insert(part).second) return;
        ++watch.throughTruck[what];
        char line[160];
        std::snprintf(line, sizeof line, "through the %s at %.1f %.1f %.1f (truck at %.1f)\n",
                      what.c_str(), c.x, c.y, c.z, truckX);
        watch.log += line;
    };
    testing::internal::CaptureStdout();
    while (!player.finished() && watch.frames < 60 * 200) {
        input.pointer().beginFrame();
        player.beforeFrame(kFrame);
        engine.frame(kFrame);
        ++watch.frames;
        auto* hub = engine.find<GAME::Level::LevelFeature>();
        if (!hub) continue;
        const auto trucks = engine.findAll<GAME::Level::CargoRefs>();
        for (const auto& ref : hub->allPastaParts) {
            GAME::Level::PastaPartRefs* part = ref.get();
            if (!part || !part->sceneObject().activeInHierarchy() || !part->coll) continue;
            if (!part->coll->enabled() || part->body->isKinematic()) {
                inSolids.erase(part);
                wasInside.erase(part);
                continue;
            }
            const glm::vec3 c = part->coll->bounds().center;
            const void* insideOf = nullptr;
            bool inSolid = false;
            for (const auto* truck : trucks) {
                const float truckX = truck->transform().position().x;
                const glm::vec3 local = c - truck->transform().position();
                if (inside.contains(local)) insideOf = truck;
                for (std::size_t i = 0; i < solids.size(); ++i) {
                    if (!solids[i].contains(local)) continue;
                    inSolid = true;
                    auto [it, entered] = inSolids.try_emplace(part, InSolid{truck, i, 0, 0});
                    if (entered) it->second.entryFace = solids[i].nearestFace(local);
                    if (++it->second.frames == kFramesStuck) fail(part, solids[i].name, c, truckX);
                }
                // Out of a solid on the far side from where it went in: through it.
                auto it = inSolids.find(part);
                if (it != inSolids.end() && it->second.truck == truck &&
                    !solids[it->second.solid].contains(local)) {
                    const Box& solid = solids[it->second.solid];
                    const int exitFace = solid.nearestFace(local);
                    if (exitFace / 2 == it->second.entryFace / 2 &&
                        exitFace != it->second.entryFace)
                        fail(part, solid.name, c, truckX);
                    inSolids.erase(it);
                }
                // Out of the load space sideways, below the walls' tops: through a wall.
                if (wasInside[part] == truck && !inside.contains(local) &&
                    !walled.contains(local) && local.y < T::kNearWallTop &&
                    local.y > T::kFloorBottom)
                    fail(part, "walls, out of the load space", c, truckX);
            }
            if (!inSolid) inSolids.erase(part);
            wasInside[part] = insideOf;
            // Over the ground slab, nothing may be below the road.
            const bool overGround = c.x > -370 && c.x < 410 && c.z > -180 && c.z < 300;
            if (overGround && c.y < L::kGroundY - 1.5f && sunk.insert(part).second) {
                ++watch.belowRoad;
                char line[120];
                std::snprintf(line, sizeof line, "below the road at %.1f %.1f %.1f\n", c.x, c.y,
                              c.z);
                watch.log += line;
            }
            if (!overGround && c.y < L::kGroundY - 10.0f) fell.insert(part);
        }
    }
    watch.completed = player.finished() && player.exitCode() == 0;
    watch.leftPlay = static_cast<int>(fell.size());
    if (auto* hub = engine.find<GAME::Level::LevelFeature>()) {
        for (const auto& ref : hub->allPastaParts) {
            if (ref && fell.count(ref.get()) && ref->sceneObject().activeSelf() &&
                ref->transform().position().y < L::kDestroyZoneCentre.y - 40.0f)
                ++watch.leftPlayStillAlive;
        }
    }
    testing::internal::GetCapturedStdout();  // the player's line for the level
    return watch;
}

class TrucksHoldParts : public ::testing::TestWithParam<int> {};

TEST_P(TrucksHoldParts, NoPartGoesThroughATruckOrTheRoad) {
    const LevelWatch watch = watchLevel(GetParam());
    ASSERT_TRUE(watch.completed) << "after " << watch.frames << " frames";
    for (const auto& [solid, parts] : watch.throughTruck) {
        ADD_FAILURE() << parts << " part(s) went through a truck's " << solid;
    }
    EXPECT_EQ(watch.belowRoad, 0);
    EXPECT_TRUE(watch.log.empty()) << watch.log;
    EXPECT_EQ(watch.leftPlayStillAlive, 0) << "of " << watch.leftPlay << " that left the play area";
}

INSTANTIATE_TEST_SUITE_P(Levels, TrucksHoldParts, ::testing::Values(1, 3, 4, 7));

}  // namespace
