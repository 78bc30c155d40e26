// An object to throw: its model, a box collider round it tagged "ThrowObject" (the grab ray
// looks for that tag on the collider's object), and its record, all on the root.
#include "content/meshes/ThrowObjectModels.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "framework/physics/Collider.h"
#include "level/Tags.h"

namespace GAME::Content {

using GAME::Level::ThrowObjectRefs;

fw::Template<ThrowObjectRefs> throwObjectTemplate(std::string_view name) {
    const auto object = std::make_shared<const ThrowObjectModel>(throwObjectModel(name));
    // The template's name is the clone's name, which decides the object's rest place.
    return {std::string(name), [object](fw::SceneObject& root) {
                root.setTag(GAME::Level::Tags::ThrowObject);
                addRenderer(root, object->model);
                root.addComponent<fw::BoxCollider>().setSize(object->colliderSize);
                root.addComponent<ThrowObjectRefs>().colorsToBlend = object->mainColours;
            }};
}

}  // namespace GAME::Content
