#include "content/templates/TemplateKit.h"

#include "framework/core/Engine.h"

namespace GAME::Content {

namespace fw = pm::framework;

fw::SceneObject& makeChild(fw::SceneObject& parent, std::string name, const glm::vec3& position,
                           const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    fw::SceneObject& child = parent.engine().createObject(std::move(name), &parent);
    // A new object stands at its parent's origin, unturned and unscaled: only what differs
    // is set (the turn costs a sine and a cosine per axis).
    fw::Transform& t = child.transform();
    if (position != glm::vec3(0.0f)) t.setLocalPosition(position);
    if (eulerDegrees != glm::vec3(0.0f)) t.setLocalEulerAngles(eulerDegrees);
    if (scale != glm::vec3(1.0f)) t.setLocalScale(scale);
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
