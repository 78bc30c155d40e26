#pragma once
// A colour ramp over [0, 1] with colour and alpha keys, blended linearly between keys.
#include <vector>

#include <glm/glm.hpp>

namespace pm::framework {

class Gradient {
public:
    struct ColorKey {
        glm::vec3 color;
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas = {{1.0f, 0.0f}, {1.0f, 1.0f}})
        : colors_(std::move(colors)), alphas_(std::move(alphas)) {}

    glm::vec4 evaluate(float t) const;

private:
    std::vector<ColorKey> colors_{{glm::vec3(1.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}};
    std::vector<AlphaKey> alphas_{{1.0f, 0.0f}, {1.0f, 1.0f}};
};

}  // namespace pm::framework
