#pragma once

#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace pm::platform {

enum class Axis { x, y, z };

// Low-poly procedural meshes, centred on the origin, one submesh each, with uvs. Software GL
// pays per triangle, so the default detail is the least that still reads as the shape; the
// triangle counts below are for the defaults.
//
// Shapes with an axis (cylinder, capsule, cone, prism) run along it with the axis' +end on
// top; flat shapes say which way they face.
class MeshFactory {
  public:
    // 12 triangles; uv 0..1 on every face.
    static MeshData box(const glm::vec3& size);
    // Edges rounded with `segments` steps per quarter circle; segments 1 is a chamfer.
    // 300 triangles with 2 segments, 108 with 1.
    static MeshData roundedBox(const glm::vec3& size, float radius, int segments = 2);
    // Flat caps, smooth sides; 44 triangles.
    static MeshData cylinder(float radius, float height, Axis axis = Axis::y, int segments = 12);
    // `height` is the whole length, caps included; 80 triangles.
    static MeshData capsule(float radius, float height, Axis axis = Axis::y, int segments = 10,
                            int ringsPerCap = 2);
    // 100 triangles.
    static MeshData sphere(float radius, int segments = 10, int rings = 6);
    // Ring round the y axis; 144 triangles.
    static MeshData torus(float majorRadius, float minorRadius, int majorSegments = 12,
                          int minorSegments = 6);
    // Faces up (+y); 16 triangles.
    static MeshData disc(float radius, int segments = 16);
    // In the xy plane facing -z, towards a camera looking along +z; 2 triangles.
    static MeshData quad(float width, float height);

    // Shapes for throwable objects, flat-shaded for the faceted look.
    // Base at the axis' -end, tip at its +end; 22 triangles.
    static MeshData cone(float radius, float height, Axis axis = Axis::y, int segments = 12);
    // A regular `sides`-gon extruded along the axis; 3 sides is a triangular prism.
    static MeshData prism(float radius, float height, int sides = 3, Axis axis = Axis::y);
    // A ramp: full height at -z falling to nothing at +z, `size` its bounding box; 8 triangles.
    static MeshData wedge(const glm::vec3& size);
    // A cut gem pointing down: flat table on top, girdle of `facets` sides; 30 triangles.
    static MeshData gem(float radius, float height, int facets = 8);
    // A star in the xy plane facing -z, `thickness` deep along z; 40 triangles.
    static MeshData star(float outerRadius, float innerRadius, float thickness, int points = 5);
};

}  // namespace pm::platform
