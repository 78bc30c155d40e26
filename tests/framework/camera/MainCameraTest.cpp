// Screen and world conversions of the main camera, and how it follows virtual cameras.
#include <cmath>

#include <gtest/gtest.h>

#include "framework/camera/CameraRig.h"
#include "framework/core/Engine.h"
#include "platform/input/PointerInput.h"

namespace pm::testing {
namespace {

namespace fw = pm::framework;

// The tolerance applies to each component by itself, not to the distance between the two points.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;  // degrees
    glm::ivec2 screen;
};

// The camera reports the screen size held by the provided pointer input, so each pose sets the
// size there and not on the camera.
class CameraConversionTest : public ::testing::TestWithParam<Pose> {
protected:
    CameraConversionTest() {
        pointer.setScreenSize(GetParam().screen.x, GetParam().screen.y);
        engine.provide<pm::platform::PointerInput>(&pointer);
        auto& o = engine.createObject("camera");
        o.transform().setPosition(GetParam().position);
        o.transform().setEulerAngles(GetParam().euler);
        camera = &o.addComponent<fw::MainCamera>();
    }
    fw::Engine engine;
    pm::platform::PointerInput pointer;
    fw::MainCamera* camera = nullptr;
};

TEST_P(CameraConversionTest, ScreenToWorldToScreenRoundTripsAtEveryDepth) {
    const glm::vec2 size = camera->screenSize();
    ASSERT_EQ(size, glm::vec2(GetParam().screen));
    // Two opposite corners, the centre and one point off both axes, so that a flipped or swapped
    // axis cannot pass by symmetry.
    const glm::vec2 points[] = {{0, 0}, size * 0.5f, {size.x * 0.25f, size.y * 0.9f}, size};
    for (float depth : {0.3f, 1.0f, 10.0f, 60.0f, 500.0f}) {
        for (glm::vec2 p : points) {
            const glm::vec3 world = camera->screenToWorldPoint({p.x, p.y, depth});
            // Depth is along the camera's forward axis, not along the ray.
            const fw::Transform& t = camera->transform();
            // The tolerance grows with the depth, as float rounding does: 0.05 at depth 500 but
            // 0.00003 at depth 0.3.
            EXPECT_NEAR(glm::dot(world - t.position(), t.forward()), depth, depth * 1e-4f);
            // The third component coming back is the depth, so 0.02 bounds both the pixels and the
            // depth.
            expectNear(camera->worldToScreenPoint(world), {p.x, p.y, depth}, 2e-2f);
        }
    }
}

// Rays start on the near plane, not at the camera's position, so the origin lies nearPlane units
// ahead along forward.
TEST_P(CameraConversionTest, TheRayThroughTheScreenCentreRunsAlongForward) {
    const fw::Ray ray = camera->screenPointToRay(camera->screenSize() * 0.5f);
    const fw::Transform& t = camera->transform();
    expectNear(ray.direction, t.forward(), 1e-4f);
    expectNear(ray.origin, t.position() + t.forward() * camera->nearPlane, 1e-3f);
}

// The ray's origin and the point at depth 60 must lie on one line through the camera. The chosen
// pixel is off centre on both axes, (432, 288) on a 540 by 960 screen.
TEST_P(CameraConversionTest, ARayThroughAScreenPointPassesThroughItsWorldPoints) {
    const glm::vec2 p{GetParam().screen.x * 0.8f, GetParam().screen.y * 0.3f};
    const fw::Ray ray = camera->screenPointToRay(p);
    const glm::vec3 far = camera->screenToWorldPoint({p.x, p.y, 60.0f});
    const glm::vec3 toFar = glm::normalize(far - ray.origin);
    expectNear(toFar, ray.direction, 1e-4f);
}

// The pose's name becomes the end of the test's name, so each has to be unique and made of
// characters GoogleTest accepts there, which excludes spaces.
INSTANTIATE_TEST_SUITE_P(Poses, CameraConversionTest,
                         ::testing::Values(Pose{"Identity", {0, 0, 0}, {0, 0, 0}, {540, 960}},
                                           Pose{"LookingDownAtTheTable", {0, 40, -30}, {50, 0, 0}, {540, 960}},
                                           Pose{"TurnedAndRolled", {5, -3, 12}, {20, 135, 10}, {1080, 1920}},
                                           Pose{"Landscape", {1, 2, 3}, {-10, -40, 0}, {1920, 1080}}),
                         [](const ::testing::TestParamInfo<Pose>& info) { return std::string(info.param.name); });

TEST(CameraScreen, ScreenPixelsAreYUpWithTheOriginAtTheBottomLeft) {
    fw::Engine engine;
    auto& camera = engine.createObject("camera").addComponent<fw::MainCamera>();
    EXPECT_EQ(camera.screenSize(), glm::vec2(540, 960));  // no pointer: the default window
    // With a 60 degree view the half height at depth d is d tan 30 and the half width
    // follows the aspect.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    // At depth 10 the half height is about 5.77 and the half width 5.77 * 0.5625, about 3.25.
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    // Pixel (0, 0) lands at negative x and y, and the depth comes out as positive z, so a camera
    // without rotation looks along +z with x to the right.
    expectNear(camera.screenToWorldPoint({0, 0, 10}), {-halfWidth, -halfHeight, 10});
    expectNear(camera.screenToWorldPoint({540, 960, 10}), {halfWidth, halfHeight, 10});
}

// The answer follows the current state on each call. The first camera is enabled again before its
// object is deactivated, so each switch is tested alone.
TEST(CameraMain, IsTheFirstActiveAndEnabledMainCamera) {
    fw::Engine engine;
    EXPECT_EQ(fw::MainCamera::main(engine), nullptr);
    auto& a = engine.createObject("a").addComponent<fw::MainCamera>();
    auto& b = engine.createObject("b").addComponent<fw::MainCamera>();
    EXPECT_EQ(fw::MainCamera::main(engine), &a);
    a.setEnabled(false);
    EXPECT_EQ(fw::MainCamera::main(engine), &b);
    a.setEnabled(true);
    a.sceneObject().setActive(false);
    EXPECT_EQ(fw::MainCamera::main(engine), &b);
}

// The main camera starts at (100, 100, 100), far from the virtual cameras the tests place, so a
// pose that was not taken over cannot pass for one that was.
class CameraFollowTest : public ::testing::Test {
protected:
    CameraFollowTest() {
        main = &engine.createObject("main").addComponent<fw::MainCamera>();
        main->blendSeconds = 1.0f;
        main->transform().setPosition({100, 100, 100});
    }
    // Priority and field of view are plain fields that tests go on changing through the returned
    // reference; a change shows at the next frame. The order of the calls is the scene order that
    // settles ties.
    fw::VirtualCamera& virtualCamera(const char* name, int priority, glm::vec3 position, float fov = 60.0f) {
        auto& o = engine.createObject(name);
        o.transform().setPosition(position);
        auto& v = o.addComponent<fw::VirtualCamera>();
        v.priority = priority;
        v.fieldOfView = fov;
        return v;
    }
    // Frames of 0.1 scaled seconds: a one-second blend takes ten.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.1f);
    }
    glm::vec3 position() const { return main->transform().position(); }

    fw::Engine engine;
    fw::MainCamera* main = nullptr;
};

TEST_F(CameraFollowTest, WithoutAVirtualCameraItKeepsItsOwnPose) {
    frames(3);
    expectNear(position(), {100, 100, 100});
    EXPECT_EQ(main->live(), nullptr);
}

// The blend time is one second here, yet the first view must be reached in one frame: a blend
// would still be near (100, 100, 100).
TEST_F(CameraFollowTest, TheFirstViewIsACutToTheHighestPriority) {
    virtualCamera("low", 5, {1, 0, 0});
    auto& high = virtualCamera("high", 20, {0, 5, -10}, 40.0f);
    high.transform().setEulerAngles({30, 0, 0});
    frames(1);
    EXPECT_EQ(main->live(), &high);
    expectNear(position(), {0, 5, -10});
    EXPECT_NEAR(glm::dot(main->transform().forward(), high.transform().forward()), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(main->fieldOfView, 40.0f);
    EXPECT_FALSE(main->blending());
}

// The frame that sees the change has progress 0 and each later one adds 0.1, so the checks fall at
// 0, 0.2, 0.5 and 1.0, and the whole change takes eleven frames.
TEST_F(CameraFollowTest, ARaisedPriorityBlendsWithAnEaseAndEndsAtTheNewView) {
    virtualCamera("throwing", 10, {0, 0, 0}, 60.0f);
    auto& mainView = virtualCamera("main view", 5, {10, 0, 0}, 40.0f);
    mainView.transform().setEulerAngles({0, 90, 0});
    frames(1);
    expectNear(position(), {0, 0, 0});

    mainView.priority = 20;
    frames(1);  // the change is seen: the blend starts where the camera is
    EXPECT_TRUE(main->blending());
    expectNear(position(), {0, 0, 0});
    frames(2);
    // 0.2 of the way in time, less of the way in distance: it eases in.
    EXPECT_GT(position().x, 0.0f);
    // A linear blend would already be at 2 here, so the bound of 1.5 tells an ease from a straight
    // line.
    EXPECT_LT(position().x, 1.5f);
    frames(3);
    expectNear(position(), {5, 0, 0});  // halfway in time is halfway on the path
    // The field of view blends along with the position: halfway between 60 and 40.
    EXPECT_NEAR(main->fieldOfView, 50.0f, 1e-3f);
    frames(5);
    EXPECT_FALSE(main->blending());
    expectNear(position(), {10, 0, 0});
    // A yaw of 90 degrees turns forward from +z to +x.
    EXPECT_NEAR(glm::dot(main->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(main->fieldOfView, 40.0f);

    mainView.transform().setPosition({12, 0, 0});
    frames(1);  // once there it follows the view as it moves
    expectNear(position(), {12, 0, 0});
}

TEST_F(CameraFollowTest, DeactivatingTheShownCameraBlendsToTheNextOne) {
    // What the game does after the last throw: the main view comes on, the throwing view goes.
    auto& throwing = virtualCamera("cam2", 10, {0, 0, 0});
    auto& mainView = virtualCamera("cam1", 10, {0, 8, 0});
    mainView.sceneObject().setActive(false);
    frames(1);
    EXPECT_EQ(main->live(), &throwing);

    // Both cameras have priority 10 and the throwing view comes first in the scene, so it would
    // win the tie if it stayed active. Deactivating it is what makes the switch.
    mainView.sceneObject().setActive(true);
    mainView.priority = 10;
    throwing.sceneObject().setActive(false);
    frames(1);
    EXPECT_EQ(main->live(), &mainView);
    EXPECT_TRUE(main->blending());
    // The blend runs to its end although the camera it started from is no longer active.
    frames(10);
    expectNear(position(), {0, 8, 0});
}

TEST_F(CameraFollowTest, AmongEqualPrioritiesTheFirstInSceneOrderIsShown) {
    auto& first = virtualCamera("first", 10, {1, 0, 0});
    virtualCamera("second", 10, {2, 0, 0});
    frames(1);
    EXPECT_EQ(main->live(), &first);
}

TEST_F(CameraFollowTest, AChangeDuringABlendStartsANewBlendFromWhereTheCameraIs) {
    auto& a = virtualCamera("a", 10, {0, 0, 0});
    auto& b = virtualCamera("b", 5, {10, 0, 0});
    frames(1);
    b.priority = 20;
    // One frame to start the blend and five to carry it to about half way.
    frames(6);
    const glm::vec3 midway = position();
    ASSERT_GT(midway.x, 0.5f);
    ASSERT_LT(midway.x, 9.5f);

    a.priority = 30;
    frames(1);
    expectNear(position(), midway);  // no jump back
    // The new blend gets its own full second, so ten more frames bring it to the first camera's
    // place.
    frames(10);
    expectNear(position(), {0, 0, 0});
}

// With nothing left to follow, the main camera keeps the last pose it was given and does not
// return to the (100, 100, 100) it had before.
TEST_F(CameraFollowTest, WhenTheLastVirtualCameraGoesItStaysWhereItWas) {
    auto& only = virtualCamera("only", 10, {3, 4, 5});
    frames(1);
    only.setEnabled(false);
    frames(2);
    EXPECT_EQ(main->live(), nullptr);
    expectNear(position(), {3, 4, 5});
}

TEST_F(CameraFollowTest, BlendsRunOnScaledTimeAndAZeroBlendIsACut) {
    virtualCamera("a", 10, {0, 0, 0});
    auto& b = virtualCamera("b", 5, {10, 0, 0});
    frames(1);
    engine.time().timeScale = 2.0f;
    b.priority = 20;
    // Only 0.5 s pass without the scale, so a blend on unscaled time would be about half way, near
    // x = 5.
    frames(6);  // five frames of 0.2 scaled seconds finish the blend
    expectNear(position(), {10, 0, 0});

    main->blendSeconds = 0.0f;
    // Drops below the other camera's 10, so that one is shown again, and with no blend time a
    // single frame must complete the change.
    b.priority = 0;
    frames(1);
    expectNear(position(), {0, 0, 0});
}

}  // namespace
}  // namespace pm::testing
