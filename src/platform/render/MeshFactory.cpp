/*
 * Generates the vertices and triangles of basic solids and flat shapes, centred on the origin.
 * Each shape fills its own MeshWriter and takes the finished mesh from it at the end. Curved
 * surfaces lay out a grid of shared vertices with smooth normals and then join it by index, so the
 * order in which vertices are written must match the index arithmetic. Flat faces are instead
 * given as corners with a direction pointing out of the solid. Shapes with an axis parameter are
 * built along y and turned as the last step.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshWriter.h"

namespace pm::platform {
namespace {

constexpr float kTau = glm::two_pi<float>();

glm::vec3 unitAxis(int i) {
    glm::vec3 v(0.0f);
    v[i] = 1.0f;
    return v;
}

// Shapes are written along y and turned onto the asked axis afterwards.
MeshData alongAxis(MeshData mesh, Axis axis) {
    // A rotation of -90 degrees about z carries +y to +x, and one of +90 degrees about x carries
    // +y to +z. The top of a shape, such as a cone's apex, therefore ends up on the positive side
    // of the chosen axis.
    switch (axis) {
        case Axis::y:
            return mesh;
        case Axis::x:
            return MeshBuilder::transformed(
                mesh, glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), {0, 0, 1}));
        case Axis::z:
            return MeshBuilder::transformed(
                mesh, glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {1, 0, 0}));
    }
    return mesh;
}

// Angle 0 lies on +x and a quarter turn on +z.
glm::vec3 onCircle(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A flat convex polygon as a fan from its first corner.
void polygon(MeshWriter& writer, const std::vector<glm::vec3>& corners, const glm::vec3& outward) {
    // A polygon of n corners gives n - 2 triangles; fewer than three corners give none. A fan from
    // one corner covers the polygon correctly only while it is convex.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        writer.flatTriangle(corners[0], corners[i], corners[i + 1], outward);
}

// Grid of (columns + 1) x (rows + 1) shared vertices, as laid out by the caller, in quads.
void smoothGrid(MeshWriter& writer, std::uint32_t first, int columns, int rows) {
    // Vertices must have been written row after row, starting at first. With 4 columns a row holds
    // 5 vertices, so column 2 of row 1 is first + 7.
    auto at = [&](int column, int row) {
        return first + static_cast<std::uint32_t>(row * (columns + 1) + column);
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // a, b, c and d go round the quad, which is split along the diagonal from a to c.
            std::uint32_t a = at(column, row), b = at(column + 1, row);
            std::uint32_t c = at(column + 1, row + 1), d = at(column, row + 1);
            writer.triangleFacingNormals(a, b, c);
            writer.triangleFacingNormals(a, c, d);
        }
    }
}

// Rows of latitude, each a ring (a pole when its radius is zero) joined by bands; shared
// vertices, smooth normals.
struct LatitudeRow {
    float y, ringRadius, normalY, normalRing;
};

MeshData latitudeMesh(const std::vector<LatitudeRow>& rows, int segments) {
    MeshWriter writer;
    float top = rows.front().y, bottom = rows.back().y;
    for (const LatitudeRow& row : rows) {
        // Runs one past the last segment: the closing column repeats the first one's positions but
        // has u = 1 instead of 0, so the texture does not run backwards across the last band.
        for (int i = 0; i <= segments; ++i) {
            float angle = kTau * i / segments;
            glm::vec3 normal = onCircle(angle, row.normalRing, row.normalY);
            // v falls from 1 at the first row to 0 at the last. The test avoids dividing by zero
            // when the rows have no height between them.
            float v = top > bottom ? (row.y - bottom) / (top - bottom) : 0.0f;
            writer.vertex(onCircle(angle, row.ringRadius, row.y), glm::normalize(normal),
                          {float(i) / segments, v});
        }
    }
    // The writer started empty, so the grid begins at vertex 0 and needs no offset.
    auto at = [&](std::size_t row, int column) {
        return static_cast<std::uint32_t>(row * (segments + 1) + column);
    };
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
        bool poleAbove = rows[row].ringRadius <= 0.0f;
        bool poleBelow = rows[row + 1].ringRadius <= 0.0f;
        for (int i = 0; i < segments; ++i) {
            std::uint32_t a = at(row, i), b = at(row, i + 1);
            std::uint32_t c = at(row + 1, i + 1), d = at(row + 1, i);
            // At a pole the upper (or lower) pair of corners coincide: one triangle suffices.
            if (!poleAbove) writer.triangleFacingNormals(a, b, c);
            if (!poleBelow) writer.triangleFacingNormals(a, c, d);
        }
    }
    return writer.take();
}

}  // namespace

MeshData MeshFactory::box(const glm::vec3& size) {
    MeshWriter writer;
    glm::vec3 half = size * 0.5f;
    for (int i = 0; i < 3; ++i) {
        // The other two axes follow in cyclic order. For size (2, 4, 6) and i = 0, u is (0, 2, 0),
        // v is (0, 0, 3) and the face centres are at x = -1 and x = 1.
        glm::vec3 u = unitAxis((i + 1) % 3) * half[(i + 1) % 3];
        glm::vec3 v = unitAxis((i + 2) % 3) * half[(i + 2) % 3];
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n = unitAxis(i) * sign;
            glm::vec3 centre = n * half[i];
            writer.flatQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, n);
        }
    }
    return writer.take();
}

MeshData MeshFactory::roundedBox(const glm::vec3& size, float radius, int segments) {
    glm::vec3 half = size * 0.5f;
    // The rounding cannot exceed half the shortest side, which keeps inner from going negative.
    // With no radius or no segments left to round with, a plain box is returned.
    radius = std::min(radius, std::min({half.x, half.y, half.z}));
    if (radius <= 0.0f || segments < 1) return box(size);
    glm::vec3 inner = half - radius;

    // Offsets past the flat part chosen so that the rounding's angle steps are even; each
    // face carries half of every quarter circle, meeting its neighbour at 45 degrees.
    std::vector<float> offsets;
    for (int k = 0; k <= segments; ++k)
        offsets.push_back(radius * std::tan(glm::quarter_pi<float>() * k / segments));
    // Gives 2 * (segments + 1) ascending positions across a face. With radius 1, 2 segments and
    // innerHalf 3 the offsets are 0, 0.414 and 1, so the list is -4, -3.414, -3, 3, 3.414, 4.
    auto coordinates = [&](float innerHalf) {
        std::vector<float> list;
        for (int k = segments; k >= 0; --k) list.push_back(-innerHalf - offsets[k]);
        for (int k = 0; k <= segments; ++k) list.push_back(innerHalf + offsets[k]);
        return list;
    };

    MeshWriter writer;
    for (int i = 0; i < 3; ++i) {
        int iu = (i + 1) % 3, iv = (i + 2) % 3;
        std::vector<float> us = coordinates(inner[iu]), vs = coordinates(inner[iv]);
        for (float sign : {-1.0f, 1.0f}) {
            // All six faces go into one writer, so each grid must remember where its own vertices
            // begin.
            auto first = static_cast<std::uint32_t>(writer.vertexCount());
            for (std::size_t row = 0; row < vs.size(); ++row) {
                for (std::size_t column = 0; column < us.size(); ++column) {
                    glm::vec3 p(0.0f);
                    p[i] = sign * (inner[i] + radius);
                    p[iu] = us[column];
                    p[iv] = vs[row];
                    // p lies on the sharp-edged box, and core is the nearest point of the inner
                    // box. They differ by radius along axis i, so the vector normalised below is
                    // never zero. Placing the vertex at radius from core leaves the flat middle
                    // where it is and pulls edges and corners onto the rounding. At a face's
                    // border the offset is also radius, which gives the 45 degree normal that the
                    // neighbouring face reaches too.
                    glm::vec3 core = glm::clamp(p, -inner, inner);
                    glm::vec3 normal = glm::normalize(p - core);
                    // Texture coordinates follow the grid index, not the distance, so the narrow
                    // rounded strips get as much of the texture as the wide flat one.
                    glm::vec2 uv(float(column) / (us.size() - 1), float(row) / (vs.size() - 1));
                    writer.vertex(core + normal * radius, normal, uv);
                }
            }
            smoothGrid(writer, first, static_cast<int>(us.size()) - 1,
                       static_cast<int>(vs.size()) - 1);
        }
    }
    return writer.take();
}

MeshData MeshFactory::cylinder(float radius, float height, Axis axis, int segments) {
    MeshWriter writer;
    float top = height * 0.5f;
    auto first = static_cast<std::uint32_t>(writer.vertexCount());
    for (int row = 0; row < 2; ++row) {
        // The extra column closes the side with u = 1 at the position where the first has u = 0.
        for (int i = 0; i <= segments; ++i) {
            float angle = kTau * i / segments;
            glm::vec3 normal = onCircle(angle, 1.0f, 0.0f);
            writer.vertex(onCircle(angle, radius, row == 0 ? -top : top), normal,
                          {float(i) / segments, float(row)});
        }
    }
    smoothGrid(writer, first, segments, 1);
    // The caps get their own straight up or down direction instead of reusing the side's rings,
    // whose normals point sideways; this keeps the rim a sharp edge.
    for (float sign : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> cap;
        for (int i = 0; i < segments; ++i)
            cap.push_back(onCircle(kTau * i / segments, radius, sign * top));
        polygon(writer, cap, {0, sign, 0});
    }
    return alongAxis(writer.take(), axis);
}

MeshData MeshFactory::capsule(float radius, float height, Axis axis, int segments,
                              int ringsPerCap) {
    // height includes both caps: height 4 with radius 1 leaves 1 on each side of the middle. A
    // height below twice the radius is not honoured, and the result is a sphere of that radius.
    float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<LatitudeRow> rows;
    for (int j = 0; j <= ringsPerCap; ++j) {
        // phi is the angle from the pole, so the first row is the top pole with ring radius 0 and
        // the last is the upper equator.
        float phi = glm::half_pi<float>() * j / ringsPerCap;
        rows.push_back({straight + radius * std::cos(phi), radius * std::sin(phi), std::cos(phi),
                        std::sin(phi)});
    }
    // The two equator rows bound the straight part; a capsule no longer than wide has none.
    for (int j = straight > 0.0f ? ringsPerCap : ringsPerCap - 1; j >= 0; --j) {
        // j counts down here, so phi shrinks back to 0 at the bottom pole and the rows stay
        // ordered from top to bottom, as latitudeMesh expects.
        float phi = glm::half_pi<float>() * j / ringsPerCap;
        rows.push_back({-straight - radius * std::cos(phi), radius * std::sin(phi), -std::cos(phi),
                        std::sin(phi)});
    }
    return alongAxis(latitudeMesh(rows, segments), axis);
}

MeshData MeshFactory::sphere(float radius, int segments, int rings) {
    std::vector<LatitudeRow> rows;
    for (int j = 0; j <= rings; ++j) {
        float phi = glm::pi<float>() * j / rings;
        rows.push_back(
            {radius * std::cos(phi), radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // Rounding can leave the sine of pi slightly off zero, while latitudeMesh recognises a pole by
    // a ring radius of zero or less. Setting both ends exactly makes sure the collapsed triangles
    // there are left out.
    rows.front().ringRadius = rows.back().ringRadius = 0.0f;
    return latitudeMesh(rows, segments);
}

MeshData MeshFactory::torus(float majorRadius, float minorRadius, int majorSegments,
                            int minorSegments) {
    MeshWriter writer;
    for (int j = 0; j <= minorSegments; ++j) {
        float tube = kTau * j / minorSegments;
        for (int i = 0; i <= majorSegments; ++i) {
            float around = kTau * i / majorSegments;
            // The tube angle tilts the normal between straight out from the ring (0) and straight
            // up (a quarter turn). The vertex sits minorRadius along it from the ring's centre
            // line, so the distance from the axis runs from majorRadius + minorRadius to
            // majorRadius - minorRadius.
            glm::vec3 normal = onCircle(around, std::cos(tube), std::sin(tube));
            writer.vertex(onCircle(around, majorRadius, 0.0f) + normal * minorRadius, normal,
                          {float(i) / majorSegments, float(j) / minorSegments});
        }
    }
    // Columns run round the ring and rows round the tube; both have a repeated closing line, so
    // the grid needs no wrapping.
    smoothGrid(writer, 0, majorSegments, minorSegments);
    return writer.take();
}

MeshData MeshFactory::disc(float radius, int segments) {
    MeshWriter writer;
    std::uint32_t centre = writer.vertex({0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f});
    // The first rim point is written again at the end, so the triangles below need no wrap: with 4
    // segments the last one uses centre + 4 and centre + 5.
    for (int i = 0; i <= segments; ++i) {
        float angle = kTau * i / segments;
        glm::vec3 p = onCircle(angle, radius, 0.0f);
        writer.vertex(p, {0, 1, 0}, {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int i = 0; i < segments; ++i)
        writer.triangle(centre, centre + 1 + i, centre + 2 + i, {0, 1, 0});
    return writer.take();
}

MeshData MeshFactory::quad(float width, float height) {
    MeshWriter writer;
    float w = width * 0.5f, h = height * 0.5f;
    // The quad stands in the xy plane and faces -z.
    writer.flatQuad({-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {0, 0, -1});
    return writer.take();
}

MeshData MeshFactory::cone(float radius, float height, Axis axis, int segments) {
    MeshWriter writer;
    float top = height * 0.5f;
    glm::vec3 apex(0, top, 0);
    std::vector<glm::vec3> base;
    for (int i = 0; i < segments; ++i) base.push_back(onCircle(kTau * i / segments, radius, -top));
    for (int i = 0; i < segments; ++i) {
        const glm::vec3& a = base[i];
        // The base has no repeated corner, so the last side wraps round to corner 0.
        const glm::vec3& b = base[(i + 1) % segments];
        // The middle of the base edge, with its height dropped, points straight out from the axis
        // and so tells which side of the triangle is outside.
        glm::vec3 radial = (a + b) * 0.5f;
        radial.y = 0.0f;
        writer.flatTriangle(a, b, apex, radial);
    }
    polygon(writer, base, {0, -1, 0});
    return alongAxis(writer.take(), axis);
}

MeshData MeshFactory::prism(float radius, float height, int sides, Axis axis) {
    MeshWriter writer;
    float top = height * 0.5f;
    std::vector<glm::vec3> lower, upper;
    // The first corner points along -z, so a triangular prism stands on a flat side.
    for (int i = 0; i < sides; ++i) {
        // For three sides the corners are at -90, 30 and 150 degrees, which puts a flat side at
        // +z. With Axis::z the final turn carries -z to +y, so the first corner ends up on top.
        float angle = -glm::half_pi<float>() + kTau * i / sides;
        lower.push_back(onCircle(angle, radius, -top));
        upper.push_back(onCircle(angle, radius, top));
    }
    for (int i = 0; i < sides; ++i) {
        int next = (i + 1) % sides;
        glm::vec3 outward = (lower[i] + lower[next]) * 0.5f;
        outward.y = 0.0f;
        writer.flatQuad(lower[i], lower[next], upper[next], upper[i], outward);
    }
    polygon(writer, lower, {0, -1, 0});
    polygon(writer, upper, {0, 1, 0});
    return alongAxis(writer.take(), axis);
}

MeshData MeshFactory::wedge(const glm::vec3& size) {
    MeshWriter writer;
    glm::vec3 h = size * 0.5f;
    // Seen from the side the wedge is a right triangle: full height at the back (-z), sloping down
    // to nothing at the front (+z).
    glm::vec3 backTop(0, h.y, -h.z), backBottom(0, -h.y, -h.z), frontBottom(0, -h.y, h.z);
    glm::vec3 x(h.x, 0, 0);
    writer.flatQuad(backBottom - x, backBottom + x, frontBottom + x, frontBottom - x, {0, -1, 0});
    writer.flatQuad(backBottom - x, backBottom + x, backTop + x, backTop - x, {0, 0, -1});
    // (0, h.z, h.y) is perpendicular to the slope. For size (2, 2, 4) it is (0, 2, 1), and the
    // slope runs along (0, -2, 4): the products -4 and 4 cancel.
    writer.flatQuad(backTop - x, backTop + x, frontBottom + x, frontBottom - x, {0, h.z, h.y});
    writer.flatTriangle(backTop - x, backBottom - x, frontBottom - x, {-1, 0, 0});
    writer.flatTriangle(backTop + x, backBottom + x, frontBottom + x, {1, 0, 0});
    return writer.take();
}

MeshData MeshFactory::gem(float radius, float height, int facets) {
    MeshWriter writer;
    float top = height * 0.5f;
    // The widest ring lies 30% of the height below the top: for height 10 the table is at 5, the
    // girdle at 2 and the apex at -5.
    float girdleY = top - height * 0.3f;
    glm::vec3 apex(0, -top, 0);
    std::vector<glm::vec3> table, girdle;
    for (int i = 0; i < facets; ++i) {
        float angle = kTau * i / facets;
        table.push_back(onCircle(angle, radius * 0.55f, top));
        girdle.push_back(onCircle(angle, radius, girdleY));
    }
    polygon(writer, table, {0, 1, 0});
    for (int i = 0; i < facets; ++i) {
        int next = (i + 1) % facets;
        glm::vec3 radial = (girdle[i] + girdle[next]) * 0.5f;
        radial.y = 0.0f;
        // The y term turns the outward direction upwards for the facets above the girdle and
        // downwards for those meeting at the apex.
        writer.flatQuad(girdle[i], girdle[next], table[next], table[i],
                        radial + glm::vec3(0, radius, 0));
        writer.flatTriangle(girdle[i], girdle[next], apex, radial - glm::vec3(0, radius, 0));
    }
    return writer.take();
}

MeshData MeshFactory::star(float outerRadius, float innerRadius, float thickness, int points) {
    MeshWriter writer;
    float front = -thickness * 0.5f, back = thickness * 0.5f;
    std::vector<glm::vec2> outline;
    for (int k = 0; k < points * 2; ++k) {
        // Corners alternate between the outer and inner radius, half a point's angle apart,
        // starting with an outer one at +y. Five points give ten corners 36 degrees apart.
        float angle = glm::half_pi<float>() + glm::pi<float>() * k / points;
        float r = k % 2 == 0 ? outerRadius : innerRadius;
        outline.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    auto at = [](glm::vec2 p, float z) { return glm::vec3(p, z); };
    for (std::size_t k = 0; k < outline.size(); ++k) {
        glm::vec2 a = outline[k], b = outline[(k + 1) % outline.size()];
        // The faces are fanned from the centre because the outline is not convex in general, so
        // polygon()'s fan from a corner could cross the notches.
        writer.flatTriangle(at({0, 0}, front), at(a, front), at(b, front), {0, 0, -1});
        writer.flatTriangle(at({0, 0}, back), at(a, back), at(b, back), {0, 0, 1});
        // The outline is star-shaped round the centre, so each edge faces away from it.
        glm::vec2 edge = b - a;
        // This is the edge turned a quarter turn; the dot product with the edge's middle shows
        // whether it points inwards and must be flipped.
        glm::vec2 normal(edge.y, -edge.x);
        if (glm::dot(normal, (a + b) * 0.5f) < 0.0f) normal = -normal;
        writer.flatQuad(at(a, front), at(b, front), at(b, back), at(a, back), glm::vec3(normal, 0));
    }
    return writer.take();
}

}  // namespace pm::platform
