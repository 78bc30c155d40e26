#pragma once
// A debug overlay that only remembers the wire shapes it was asked to draw.
#include <vector>

#include <glm/glm.hpp>

#include "common/DebugDraw.h"

namespace pm::testing {

struct RecordingDebugDraw : GAME::Common::DebugDraw {
    struct Shape {
        char kind;  // 'b' box, 's' sphere
        glm::vec3 center;
        glm::vec3 size;
        float radius;
    };
    std::vector<Shape> shapes;
    void wireBox(const glm::vec3& center, const glm::vec3& size) override {
        shapes.push_back({'b', center, size, 0.0f});
    }
    void wireSphere(const glm::vec3& center, float radius) override {
        shapes.push_back({'s', center, glm::vec3(0.0f), radius});
    }
};

inline bool nearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f)));
}

}  // namespace pm::testing
