#pragma once
// A shared mesh: vertex data and submeshes (one material slot each). Built by the content
// layer from the procedural mesh factory; uploaded by the renderer on first use.
#include <memory>
#include <string>

#include "platform/render/MeshData.h"

namespace pm::framework {

struct Mesh {
    std::string name;
    pm::platform::MeshData data;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace pm::framework
