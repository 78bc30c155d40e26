#pragma once
// A renderer's own material: every renderer holds its copies, so changing one clone's
// colour leaves the others as they were.
#include <memory>

#include <glm/glm.hpp>

namespace pm::framework {

class Texture;

struct Material {
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> texture;
};

}  // namespace pm::framework
