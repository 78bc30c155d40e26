// The input system end to end: ray casts from the main camera find the colliders under the
// pointer, and their handlers hear about it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/camera/CameraRig.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsSystem.h"

namespace pm::testing {
namespace {

namespace fw = pm::framework;
using Log = std::vector<std::string>;

class Recorder : public fw::Component, public fw::ObjectPointerHandler {
public:
    explicit Recorder(Log& log) : log_(log) {}
    void onMouseEnter() override { add("enter"); }
    void onMouseExit() override { add("exit"); }
    void onMouseDown() override { add("down"); }
    void onMouseUp() override { add("up"); }
    void onMouseUpAsButton() override { add("click"); }

private:
    void add(const char* what) { log_.push_back(sceneObject().name() + "." + what); }
    Log& log_;
};

// A camera at the origin looking down +z at a 4 x 4 box 20 units away, on a 540 x 960
// screen: the box covers the middle of the screen.
class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        engine.provide<fw::InputSystem>(&input);
        engine.provide<fw::PhysicsSystem>(&physics);
        engine.addSystem(input);
        engine.addSystem(physics);
        camera = &engine.createObject("camera").addComponent<fw::MainCamera>();
        box = &target("box", {0, 0, 20});
        step();
    }
    fw::SceneObject& target(const char* name, glm::vec3 at, glm::vec3 size = {4, 4, 1}) {
        fw::SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<fw::BoxCollider>().setSize(size);
        o.addComponent<Recorder>(log);
        return o;
    }
    void step() { engine.frame(0.02f); }
    void press(glm::vec2 p) {
        input.pointer().press(p.x, p.y);
        step();
    }
    void moveTo(glm::vec2 p) {
        input.pointer().moveTo(p.x, p.y);
        step();
    }
    void release(glm::vec2 p) {
        input.pointer().release(p.x, p.y);
        step();
    }
    Log take() { return std::exchange(log, {}); }

    static constexpr glm::vec2 kOnBox{270, 480};
    static constexpr glm::vec2 kOffBox{20, 20};

    fw::Engine engine;
    fw::InputSystem input{engine};
    fw::PhysicsSystem physics{engine};
    fw::MainCamera* camera = nullptr;
    fw::SceneObject* box = nullptr;
    Log log;
};

TEST_F(InputSystemTest, APressAndReleaseOverTheColliderIsDownUpAndClick) {
    moveTo(kOnBox);
    EXPECT_EQ(take(), Log{"box.enter"});
    EXPECT_EQ(&input.hovered()->sceneObject(), box);
    press(kOnBox);
    EXPECT_EQ(take(), Log{"box.down"});
    step();
    EXPECT_EQ(take(), Log{});  // the press belongs to one frame only
    release(kOnBox);
    EXPECT_EQ(take(), (Log{"box.up", "box.click"}));
}

TEST_F(InputSystemTest, ReleasingOffTheColliderIsUpWithoutClick) {
    press(kOnBox);
    moveTo(kOffBox);
    release(kOffBox);
    EXPECT_EQ(take(), (Log{"box.enter", "box.down", "box.exit", "box.up"}));
    EXPECT_EQ(input.hovered(), nullptr);
}

TEST_F(InputSystemTest, TheNearestColliderOnTheDefaultLayersIsTheOneUnderThePointer) {
    fw::SceneObject& front = target("front", {0, 0, 10});
    step();
    moveTo(kOnBox);
    EXPECT_EQ(take(), Log{"front.enter"});
    // Layer 2 is left out of default ray casts, so the box behind is found.
    front.setLayer(2);
    step();
    EXPECT_EQ(take(), (Log{"front.exit", "box.enter"}));
}

TEST_F(InputSystemTest, TheRayFollowsTheMainCamera) {
    moveTo(kOnBox);
    take();
    camera->transform().setEulerAngles({0, 90, 0});  // now looking along +x, away from the box
    step();
    EXPECT_EQ(take(), Log{"box.exit"});
}

TEST_F(InputSystemTest, WithoutAMainCameraOrPhysicsNothingIsTold) {
    camera->sceneObject().setActive(false);
    moveTo(kOnBox);
    press(kOnBox);
    EXPECT_EQ(take(), Log{});
    camera->sceneObject().setActive(true);
    engine.provide<fw::PhysicsSystem>(nullptr);
    release(kOnBox);
    EXPECT_EQ(take(), Log{});
}

TEST_F(InputSystemTest, ItProvidesThePointerSoCamerasKnowTheScreen) {
    EXPECT_EQ(engine.service<pm::platform::PointerInput>(), &input.pointer());
    EXPECT_EQ(camera->screenSize(), glm::vec2(540, 960));
    input.pointer().setScreenSize(1080, 1920);
    EXPECT_EQ(camera->screenSize(), glm::vec2(1080, 1920));
}

}  // namespace
}  // namespace pm::testing
