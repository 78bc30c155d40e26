/*
 * Without submeshes, any slot number yields the whole index list; otherwise at() throws past the
 * end.
 */
#include "platform/render/MeshData.h"

namespace pm::platform {

Submesh MeshData::submesh(std::size_t slot) const {
    if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return submeshes.at(slot);
}

}  // namespace pm::platform
