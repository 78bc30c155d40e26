/*
 * Turns the layout's camera positions and targets into views, and converts between screen and
 * world through a temporary platform camera with a fixed 1080 x 1920 screen.
 */
#include "content/Views.h"

#include "content/WorldLayout.h"
#include "platform/render/Camera.h"

namespace GAME::Content {

namespace {

// The layout's reference screen; every portrait phone has about its shape.
constexpr glm::vec2 kReferenceScreen{1080.0f, 1920.0f};

// The two points must differ, and the line between them must not be vertical, or the rotation has
// no defined value.
View lookingAt(const glm::vec3& from, const glm::vec3& at) {
    View v;
    v.position = from;
    v.rotation = glm::quatLookAtLH(glm::normalize(at - from), glm::vec3(0.0f, 1.0f, 0.0f));
    v.fieldOfView = Layout::kFieldOfView;
    return v;
}

pm::platform::Camera cameraOf(const View& view) {
    pm::platform::Camera c;
    c.position = view.position;
    c.rotation = view.rotation;
    c.verticalFovDegrees = view.fieldOfView;
    c.viewportSize = kReferenceScreen;
    return c;
}

}  // namespace

View throwView() {
    return lookingAt(Layout::kThrowViewPosition, Layout::kThrowViewTarget);
}

View mainView() {
    return lookingAt(Layout::kMainViewPosition, Layout::kMainViewTarget);
}

// The fractions become pixels first: {0.5, 0.62} is (540, 1190.4) on the reference screen.
glm::vec3 pointOnScreen(const View& view, const glm::vec2& screen, float depth) {
    return cameraOf(view).screenToWorld(
        {screen.x * kReferenceScreen.x, screen.y * kReferenceScreen.y, depth});
}

// This is the same measure of depth that pointOnScreen takes.
float depthOf(const View& view, const glm::vec3& world) {
    return cameraOf(view).worldToScreen(world).z;
}

}  // namespace GAME::Content
