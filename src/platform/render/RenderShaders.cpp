/*
 * Holds the GLSL for the four kinds of draw in a frame: meshes, shadow discs, background and
 * overlay. Mesh corners come from attributes, while the other three vertex shaders make theirs
 * from gl_VertexID. Attribute locations and uniform names must stay in step with the renderer that
 * sets them.
 */
#include "platform/render/RenderShaders.h"

namespace pm::platform::shaders {

// The rim term grows with the cube of how far the surface turns from the camera: nothing face on,
// an eighth of rimStrength when the dot product is 0.5, all of it at the silhouette. towardsLight
// must have unit length, or the lambert term is scaled with it.
const std::string_view meshVertex = R"(
precision highp float;
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in mat4 model;  // locations 3 to 6
layout(location = 7) in vec4 colour;

uniform mat4 viewProjection;
uniform vec3 cameraPosition;
uniform vec3 towardsLight;
uniform vec3 lightColour;
uniform vec3 ambient;
uniform float rimStrength;

out vec4 vColour;
out vec2 vUv;

void main() {
    vec4 world = model * vec4(position, 1.0);
    // For a model made of rotation and scale, M * (n / s^2) is the inverse transpose
    // applied to n, with s the scale along each local axis (the column lengths).
    mat3 m = mat3(model);
    vec3 inverseScaleSquared = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])),
                                         vec3(1e-12));
    vec3 n = normalize(m * (normal * inverseScaleSquared));
    float lambert = max(dot(n, towardsLight), 0.0);
    vec3 towardsCamera = normalize(cameraPosition - world.xyz);
    float edge = 1.0 - max(dot(n, towardsCamera), 0.0);
    vec3 lit = colour.rgb * (ambient + lightColour * lambert) + vec3(rimStrength * edge * edge * edge);
    vColour = vec4(lit, colour.a);
    vUv = uv;
    gl_Position = viewProjection * world;
}
)";

// The opaque pass cuts holes where alpha is below 0.5 and writes the rest as solid; the blended
// pass keeps alpha as it is. The texture multiplies the lit colour, so it tints the rim light too.
const std::string_view meshFragment = R"(
precision highp float;
in vec4 vColour;
in vec2 vUv;
uniform sampler2D picture;
uniform bool textured;
uniform bool blended;
layout(location = 0) out vec4 fragColour;

void main() {
    vec4 colour = vColour;
    if (textured) colour *= texture(picture, vUv);
    if (!blended && colour.a < 0.5) discard;
    fragColour = blended ? colour : vec4(colour.rgb, 1.0);
}
)";

// Vertices 0 to 3 become the strip corners (-1,-1), (1,-1), (-1,1), (1,1). Note that blob.y is a
// world z: blob (5, 2, 1, 3) puts vertex 3 at x 6, z 5.
const std::string_view shadowVertex = R"(
precision highp float;
layout(location = 0) in vec4 blob;  // centre x, centre z, radius x, radius z
layout(location = 1) in float alpha;
uniform mat4 viewProjection;
uniform float groundY;
out vec2 vLocal;
out float vAlpha;

void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vLocal = corner;
    vAlpha = alpha;
    vec3 world = vec3(blob.x + corner.x * blob.z, groundY, blob.y + corner.y * blob.w);
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// Full strength out to 0.35 of the radius, then fading to nothing at 1, so the square's corners,
// at about 1.41, stay clear.
const std::string_view shadowFragment = R"(
precision highp float;
in vec2 vLocal;
in float vAlpha;
uniform vec3 shadowColour;
layout(location = 0) out vec4 fragColour;

void main() {
    float fade = 1.0 - smoothstep(0.35, 1.0, length(vLocal));
    fragColour = vec4(shadowColour, vAlpha * fade);
}
)";

// Vertices 0 to 2 land on (-1,-1), (3,-1), (-1,3), so vHeight is 0 at the bottom edge and 1 at the
// top.
const std::string_view backgroundVertex = R"(
precision highp float;
out float vHeight;

void main() {
    // One triangle covering the screen; the part past the top edge extrapolates unseen.
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    vHeight = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const std::string_view backgroundFragment = R"(
precision highp float;
in float vHeight;
uniform vec4 bottomColour;
uniform vec4 topColour;
layout(location = 0) out vec4 fragColour;

void main() {
    fragColour = vec4(mix(bottomColour, topColour, clamp(vHeight, 0.0, 1.0)).rgb, 1.0);
}
)";

// The turn happens in pixels, before the division by screenSize, so a rotated quad keeps its shape
// on a screen that is not square. vLocal stays unrotated for the corner test. The radius is
// capped: a 100 by 40 quad asking for 50 gets 20.
const std::string_view overlayVertex = R"(
precision highp float;
layout(location = 0) in vec4 rect;    // x, y, width, height in pixels
layout(location = 1) in vec4 uvRect;  // u0, v0, u1, v1
layout(location = 2) in vec4 colour;
layout(location = 3) in vec4 shape;   // rotation, pivot x, pivot y, corner radius
uniform vec2 screenSize;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
flat out vec3 vBox;  // half width, half height, corner radius

void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 local = corner * rect.zw;
    vec2 pivot = shape.yz * rect.zw;
    float c = cos(shape.x), s = sin(shape.x);
    vec2 turned = mat2(c, s, -s, c) * (local - pivot) + pivot;
    vec2 pixel = rect.xy + turned;
    gl_Position = vec4(pixel / screenSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = mix(uvRect.xy, uvRect.zw, corner);
    vColour = colour;
    vLocal = local - rect.zw * 0.5;
    vBox = vec3(rect.zw * 0.5, min(shape.w, min(rect.z, rect.w) * 0.5));
}
)";

// For half sizes 50 and 20 with radius 20, the point (50, 0) has distance 0 and keeps half its
// alpha, while the corner (50, 20) is about 8.3 outside and vanishes.
const std::string_view overlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
flat in vec3 vBox;
uniform sampler2D picture;
uniform bool textured;
layout(location = 0) out vec4 fragColour;

void main() {
    vec4 colour = vColour;
    if (textured) colour *= texture(picture, vUv);
    if (vBox.z > 0.0) {
        // Signed distance to the rounded rectangle, faded over one pixel for a smooth edge.
        vec2 q = abs(vLocal) - (vBox.xy - vBox.z);
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
        colour.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
    fragColour = colour;
}
)";

}  // namespace pm::platform::shaders
