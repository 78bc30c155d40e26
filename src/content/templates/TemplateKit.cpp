#include "content/templates/TemplateKit.h"

#include "framework/core/Engine.h"

namespace GAME::Content {

namespace fw = pm::framework;

fw::SceneObject& makeChild(fw::SceneObject& parent, std::string name, const glm::vec3& position,
                           const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    fw::SceneObject& child = parent.engine().createObject(std::move(name), &parent);
    setLocal(child, position, eulerDegrees, scale);
    return child;
}

void setLocal(fw::SceneObject& object, const glm::vec3& position, const glm::vec3& eulerDegrees,
              const glm::vec3& scale) {
    fw::Transform& t = object.transform();
    t.setLocalPosition(position);
    t.setLocalEulerAngles(eulerDegrees);
    t.setLocalScale(scale);
}

fw::MeshRenderer& addRenderer(fw::SceneObject& object, const Model& model, bool castShadows) {
    auto& renderer = object.addComponent<fw::MeshRenderer>(model.mesh, model.materials);
    renderer.castShadows = castShadows;
    return renderer;
}

}  // namespace GAME::Content
