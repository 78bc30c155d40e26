/*
 * Builds a clone by running the recipe on a new root, then laying any requested world placement
 * over the recipe's own.
 */
#include "framework/core/Template.h"

#include "framework/core/Engine.h"

namespace pm::framework {

SceneObject& ObjectTemplate::clone(Engine& engine, const CloneOptions& options) const {
    Engine::ConstructionScope scope(engine);
    SceneObject& root = engine.createObject(name_, options.parent);
    // Done before the recipe, so components it adds join an inactive object and attach does not
    // create them.
    if (!options.active) root.setActive(false);
    if (recipe_) (*recipe_)(root);
    if (options.position || options.rotation) {
        Transform& t = root.transform();
        t.setPositionAndRotation(options.position.value_or(t.position()),
                                 options.rotation.value_or(t.rotation()));
    }
    return root;
}

}  // namespace pm::framework
