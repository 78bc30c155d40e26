#pragma once

#include <string_view>

namespace pm::platform::shaders {

// GLSL sources without their #version line; each is valid GLSL 3.30 and GLSL ES 3.00.
// Lighting is computed per vertex: software GL pays per pixel far more than per vertex,
// and the low-poly, mostly flat-shaded meshes look the same either way.
extern const std::string_view meshVertex;
extern const std::string_view meshFragment;
extern const std::string_view shadowVertex;
extern const std::string_view shadowFragment;
extern const std::string_view backgroundVertex;
extern const std::string_view backgroundFragment;
extern const std::string_view overlayVertex;
extern const std::string_view overlayFragment;

}  // namespace pm::platform::shaders
