#pragma once
// A small low-poly figure standing on the origin: legs, body and head in three colour slots,
// about four units tall.
#include <vector>

#include "framework/render/Material.h"
#include "framework/render/Mesh.h"

namespace GAME::Content::Modules {

inline constexpr float kCharacterHeight = 3.9f;
inline constexpr float kCharacterRadius = 0.6f;

pm::framework::MeshPtr characterFigureMesh();
// One material per slot of the figure's mesh.
std::vector<pm::framework::Material> characterFigureMaterials();

}  // namespace GAME::Content::Modules
