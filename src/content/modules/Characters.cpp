/*
 * Builds the characters object: a hub holding the spawn settings and a template, and the logic
 * components beside it. The template makes a figure with a renderer, a capsule to hit and a tap
 * catcher that its CharacterRefs points to.
 */
#include "content/modules/Characters.h"

#include "characters/CharacterRefs.h"
#include "characters/CharactersFeature.h"
#include "characters/CharactersMathLogic.h"
#include "characters/DestroyCharacterLogic.h"
#include "characters/SpawnCharactersLogic.h"
#include "common/ObjectTapCatcher.h"
#include "content/modules/CharacterFigure.h"
#include "framework/core/Engine.h"
#include "framework/physics/Collider.h"
#include "framework/render/MeshRenderer.h"

namespace GAME::Content::Modules {

namespace fw = pm::framework;
using namespace GAME::Characters;

namespace {

fw::Template<CharacterRefs> characterTemplate() {
    // One mesh for every clone of this scene.
    fw::MeshPtr mesh = characterFigureMesh();
    // The mesh pointer is captured by value, so the template keeps the mesh alive after this
    // function returns. The materials are made anew on every run of the lambda.
    return {"Character", [mesh](fw::SceneObject& root) {
                root.addComponent<fw::MeshRenderer>(mesh, characterFigureMaterials());
                // On a layer that ray casts see, so the pointer finds the figure to tap.
                root.setLayer(0);
                auto& collider = root.addComponent<fw::CapsuleCollider>();
                collider.setRadius(kCharacterRadius);
                collider.setHeight(kCharacterHeight);
                // The figure stands on its origin, so the capsule's centre goes up by half its
                // height, to 1.95, and it covers y 0 to 3.9 like the mesh.
                collider.setCenter({0.0f, kCharacterHeight * 0.5f, 0.0f});
                auto& refs = root.addComponent<CharacterRefs>();
                refs.tapCatcher = root.addComponent<GAME::Common::ObjectTapCatcher>();
            }};
}

}  // namespace

fw::SceneObject& buildCharacters(fw::Engine& engine) {
    fw::Engine::ConstructionScope scope(engine);
    fw::SceneObject& object = engine.createObject("Characters");
    auto& feature = object.addComponent<CharactersFeature>();
    feature.spawnZoneRadius = kCharactersSpawnRadius;
    feature.charactersCountToSpawnAtStart = kCharactersAtStart;
    feature.characterPrefab = characterTemplate();
    // A child of its own keeps the spawned figures apart from the object that carries the logic.
    feature.charactersParent = engine.createObject("SpawnedCharacters", &object);
    object.addComponent<SpawnCharactersLogic>();
    object.addComponent<DestroyCharacterLogic>();
    object.addComponent<CharactersMathLogic>();
    return object;
}

}  // namespace GAME::Content::Modules
