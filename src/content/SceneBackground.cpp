/*
 * Copies the image's colour to the lighting on the same object after every frame; without either,
 * the gradient stays as it was.
 */
#include "content/SceneBackground.h"

#include "framework/render/SceneLighting.h"

namespace GAME::Content {

void SceneBackground::afterEveryFrame() {
    auto* lighting = getComponent<pm::framework::SceneLighting>();
    const pm::framework::Image* source = image.get();
    if (!lighting || !source) return;
    const glm::vec4 c = source->color;
    lighting->backgroundBottom = c;
    // A channel of 0.2 becomes 0.48 at the top.
    lighting->backgroundTop = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), 0.35f), c.a);
}

}  // namespace GAME::Content
