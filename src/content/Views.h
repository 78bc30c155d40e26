#pragma once
// The two virtual cameras' views, and points fixed on the screen of a view, for things that
// must sit under a screen element or in front of an object as the player sees it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace GAME::Content {

struct View {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

// The throwing view: the tray in the lower third, the hopper near the top.
View throwView();
// The main view: the grid, the knife and the truck.
View mainView();

// The world point at `screen` (fractions of the screen, y up) and `depth` in front of the
// view, on a portrait screen.
glm::vec3 pointOnScreen(const View& view, const glm::vec2& screen, float depth);
// How deep `world` lies in front of the view.
float depthOf(const View& view, const glm::vec3& world);

}  // namespace GAME::Content
