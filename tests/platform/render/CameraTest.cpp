/*
 * Checks that a camera's projection, its inverse, its matrices and its rays agree with one
 * another. Screen points hold pixels in x and y and depth along the forward axis in z. A shared
 * table of cameras feeds the agreement tests, while the axis and field-of-view tests start from
 * its first entry, at the origin and unrotated, where the expected numbers can be worked out by
 * hand.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pm::platform {
namespace {

Camera makeCamera(glm::vec3 position, glm::vec3 eulerDegrees, float fov, glm::vec2 viewport) {
    Camera camera;
    camera.position = position;
    // The angles turn about x, y and z. {90, 0, 0} takes the forward axis from +z to -y, so the
    // last camera in the table looks straight down.
    camera.rotation = glm::quat(glm::radians(eulerDegrees));
    camera.verticalFovDegrees = fov;
    camera.viewportSize = viewport;
    return camera;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const Camera kCameras[] = {
    makeCamera({0, 0, 0}, {0, 0, 0}, 60, {540, 960}),
    makeCamera({3, 12, -20}, {35, 0, 0}, 40, {540, 960}),
    makeCamera({-5, 2, 7}, {10, 120, 5}, 75, {1920, 1080}),
    makeCamera({0, 30, 0}, {90, 0, 0}, 30, {200, 200}),
};

TEST(CameraTest, ScreenToWorldToScreenRoundTrips) {
    const glm::vec3 screenPoints[] = {
        {270, 480, 10}, {0, 0, 1}, {540, 960, 60}, {12.5f, 900, 0.5f}, {400, 30, 250}};
    for (const Camera& camera : kCameras) {
        for (glm::vec3 screen : screenPoints) {
            // The points are written for a 540 x 960 viewport and stretched to each camera's own:
            // {270, 480} becomes {960, 540} at 1920 x 1080. Depth is not a pixel measure and stays
            // as it is.
            screen =
                glm::vec3(glm::vec2(screen) / glm::vec2(540, 960) * camera.viewportSize, screen.z);
            glm::vec3 world = camera.screenToWorld(screen);
            glm::vec3 back = camera.worldToScreen(world);
            EXPECT_NEAR(back.x, screen.x, 0.01f);
            EXPECT_NEAR(back.y, screen.y, 0.01f);
            EXPECT_NEAR(back.z, screen.z, 1e-3f * std::max(1.0f, screen.z));
            // Depth is measured along the forward axis, not along the ray.
            EXPECT_NEAR(glm::dot(world - camera.position, camera.forward()), screen.z,
                        1e-3f * screen.z);
        }
    }
}

TEST(CameraTest, WorldToScreenMatchesTheMatricesUsedForDrawing) {
    const glm::vec3 worldPoints[] = {{0, 0, 10}, {2, -1, 5}, {-4, 9, 30}, {1, 1, -3}};
    for (const Camera& camera : kCameras) {
        for (const glm::vec3& world : worldPoints) {
            glm::vec3 screen = camera.worldToScreen(world);
            // Points at or behind the near plane have no meaningful place on screen, and dividing
            // by a negative w would mirror them. For the first camera {1, 1, -3} has depth -3 and
            // is skipped.
            if (screen.z <= camera.nearPlane) continue;
            glm::vec4 clip = camera.viewProjection() * glm::vec4(world, 1.0f);
            // Dividing by w gives -1 to 1, then 0 to 1, then pixels: 0 lands on 270 of 540. Y
            // needs no flip because screen y also grows upwards.
            glm::vec2 fromMatrices = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * camera.viewportSize;
            EXPECT_NEAR(fromMatrices.x, screen.x, 0.01f);
            EXPECT_NEAR(fromMatrices.y, screen.y, 0.01f);
            EXPECT_NEAR(clip.w, screen.z, 1e-3f) << "clip w is the depth in a perspective camera";
        }
    }
}

TEST(CameraTest, LeftHandedAxesWithYUpOnScreen) {
    Camera camera = kCameras[0];
    glm::vec3 centre = camera.worldToScreen({0, 0, 10});
    EXPECT_NEAR(centre.x, 270, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    EXPECT_GT(camera.worldToScreen({1, 0, 10}).x, centre.x) << "+x is to the right";
    EXPECT_GT(camera.worldToScreen({0, 1, 10}).y, centre.y) << "+y is up the screen";
    EXPECT_LT(camera.worldToScreen({0, 0, -10}).z, 0.0f) << "behind the camera";

    // Turning 90 degrees about y makes the camera look along +x, as in common engines.
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    expectNear(camera.forward(), {1, 0, 0}, 1e-6f);
    expectNear(camera.worldToScreen({10, 0, 0}), {270, 480, 10}, 1e-3f);
}

TEST(CameraTest, NearPlaneEdgesFollowTheFieldOfView) {
    Camera camera = kCameras[0];
    // At depth d the view is 2 d tan(fov / 2) tall.
    glm::vec3 top = camera.screenToWorld({270, 960, 10});
    // Half of the 60 degree view lies above the axis, so the top edge is at 10 * tan(30) = 5.77.
    EXPECT_NEAR(top.y, 10 * std::tan(glm::radians(30.0f)), 1e-4);
    glm::vec3 right = camera.screenToWorld({540, 480, 10});
    // The field of view is vertical, so the width follows from the aspect ratio: 5.77 * 540 / 960
    // = 3.25. Multiplying from the left keeps this in floating point; 540 / 960 on its own would
    // be integer division and give 0.
    EXPECT_NEAR(right.x, 10 * std::tan(glm::radians(30.0f)) * 540 / 960, 1e-4);
}

TEST(CameraTest, RayRunsFromTheNearPlaneThroughTheScreenPoint) {
    for (const Camera& camera : kCameras) {
        Ray centre = camera.screenPointToRay(camera.viewportSize * 0.5f);
        expectNear(centre.direction, camera.forward(), 1e-5f);

        glm::vec2 point = camera.viewportSize * glm::vec2(0.2f, 0.9f);
        Ray ray = camera.screenPointToRay(point);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5);
        // The near distance is measured along the forward axis, so for this off-centre point the
        // origin lies farther than nearPlane from the camera.
        EXPECT_NEAR(glm::dot(ray.origin - camera.position, camera.forward()), camera.nearPlane,
                    1e-4);
        glm::vec3 far = camera.screenToWorld({point, 80.0f});
        // With a unit direction this dot product is a distance along the ray, and at() returns to
        // the far point only if that point lies on the ray.
        float along = glm::dot(far - ray.origin, ray.direction);
        expectNear(ray.at(along), far, 1e-3f);
    }
}

}  // namespace
}  // namespace pm::platform
