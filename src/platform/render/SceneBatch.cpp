#include "platform/render/SceneBatch.h"

#include <algorithm>
#include <cmath>

namespace pm::platform {

void SceneBatch::begin(const glm::mat4& view, const BlobShadows& shadows) {
    view_ = view;
    shadowSettings_ = shadows;
    opaque_.clear();
    blended_.clear();
    instances_.clear();
    opaqueRuns_.clear();
    blendedRuns_.clear();
    shadows_.clear();
}

std::uint64_t SceneBatch::keyOf(MeshId mesh, std::uint32_t submesh, TextureId texture) {
    // Mesh first so a sort by key also keeps each mesh's buffers bound for a while.
    return (std::uint64_t(mesh.value) << 40) | (std::uint64_t(submesh & 0xff) << 32) |
           texture.value;
}

void SceneBatch::add(const DrawItem& item, const MeshShape& shape) {
    float depth = (view_ * item.model[3]).z;
    for (std::uint32_t submesh = 0; submesh < shape.submeshCount; ++submesh) {
        glm::vec4 colour(1.0f);
        if (!item.colours.empty())
            colour = item.colours[std::min<std::size_t>(submesh, item.colours.size() - 1)];
        Pending pending{keyOf(item.mesh, submesh, item.texture), depth, {item.model, colour}};
        (colour.a < 1.0f ? blended_ : opaque_).push_back(pending);
    }
    if (item.castsShadow && shadowSettings_.enabled) addShadow(item.model, shape);
}

void SceneBatch::addShadow(const glm::mat4& model, const MeshShape& shape) {
    // The world box around the transformed local box: its centre moves with the model and
    // its half extents are the local ones through the absolute rotation-scale matrix.
    glm::vec3 localCentre = (shape.boundsMin + shape.boundsMax) * 0.5f;
    glm::vec3 localHalf = (shape.boundsMax - shape.boundsMin) * 0.5f;
    glm::vec3 centre = glm::vec3(model * glm::vec4(localCentre, 1.0f));
    glm::vec3 half(0.0f);
    for (int column = 0; column < 3; ++column)
        half += glm::abs(glm::vec3(model[column])) * localHalf[column];

    float height = centre.y - half.y - shadowSettings_.groundY;
    if (centre.y + half.y < shadowSettings_.groundY) return;  // under the ground
    float fade = shadowSettings_.fadeHeight > 0.0f
                     ? 1.0f - std::max(height, 0.0f) / shadowSettings_.fadeHeight
                     : 1.0f;
    if (fade <= 0.0f) return;
    shadows_.push_back({{centre.x, centre.z}, {half.x, half.z}, shadowSettings_.opacity * fade});
}

void SceneBatch::emitRuns(std::vector<Pending>& pending, std::vector<InstanceRun>& runs) {
    for (std::size_t i = 0; i < pending.size();) {
        std::size_t end = i;
        auto first = static_cast<std::uint32_t>(instances_.size());
        while (end < pending.size() && pending[end].key == pending[i].key)
            instances_.push_back(pending[end++].instance);
        std::uint64_t key = pending[i].key;
        runs.push_back({MeshId{std::uint32_t(key >> 40)}, std::uint32_t((key >> 32) & 0xff),
                        TextureId{std::uint32_t(key)}, first, std::uint32_t(end - i)});
        i = end;
    }
}

void SceneBatch::finish() {
    // Stable sorts keep submission order within a key (and among equal depths), so the same
    // scene always draws the same way.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Pending& a, const Pending& b) { return a.key < b.key; });
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    emitRuns(opaque_, opaqueRuns_);
    emitRuns(blended_, blendedRuns_);
}

}  // namespace pm::platform
