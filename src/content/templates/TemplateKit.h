#pragma once
// Helpers shared by the template recipes: children placed in their parent, and renderers
// made from models.
#include <string>

#include <glm/glm.hpp>

#include "content/meshes/MeshKit.h"
#include "framework/core/SceneObject.h"
#include "framework/render/MeshRenderer.h"

namespace GAME::Content {

// A child at a local place.
pm::framework::SceneObject& makeChild(pm::framework::SceneObject& parent, std::string name,
                                      const glm::vec3& position = glm::vec3(0.0f),
                                      const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                                      const glm::vec3& scale = glm::vec3(1.0f));

// Sets the object's local place (a template's root, before it is moved by the clone).
void setLocal(pm::framework::SceneObject& object, const glm::vec3& position,
              const glm::vec3& eulerDegrees = glm::vec3(0.0f),
              const glm::vec3& scale = glm::vec3(1.0f));

// A renderer with the model's own copies of its materials.
pm::framework::MeshRenderer& addRenderer(pm::framework::SceneObject& object, const Model& model,
                                         bool castShadows = true);

}  // namespace GAME::Content
