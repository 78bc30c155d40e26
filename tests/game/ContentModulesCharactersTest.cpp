/*
 * Builds the characters module on an engine with an input system and follows the figures from
 * spawning to removal. Raising the hub's SpawnCharactersAtStart event fills both the feature's
 * character list and the children of charactersParent. A tap on a figure must take it out of both,
 * so the tests compare the two counts.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "characters/CharactersFeature.h"
#include "characters/CharactersMathLogic.h"
#include "characters/DestroyCharacterLogic.h"
#include "characters/SpawnCharactersLogic.h"
#include "content/modules/Characters.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/Collider.h"
#include "framework/render/MeshRenderer.h"

namespace fw = pm::framework;
namespace modules = GAME::Content::Modules;
using namespace GAME::Characters;

namespace {

class CharactersModuleTest : public ::testing::Test {
  protected:
    fw::Engine engine;
    fw::InputSystem input{engine, 540, 960};
    fw::SceneObject* object = nullptr;
    CharactersFeature* feature = nullptr;

    CharactersModuleTest() {
        engine.provide<fw::InputSystem>(&input);
        engine.addSystem(input);
        object = &modules::buildCharacters(engine);
        feature = object->getComponent<CharactersFeature>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Starts a new pointer frame ahead of each engine frame, so the two advance in step.
            input.pointer().beginFrame();
            engine.frame(0.02f);
        }
    }
    // Counts scene objects, while feature->characters counts list entries. Checking both reveals a
    // figure dropped from the list but left in the scene.
    std::size_t spawnedObjects() const { return feature->charactersParent->children().size(); }
};

TEST_F(CharactersModuleTest, TheHubAndItsThreeLogicsShareOneObjectWithTheirSettings) {
    ASSERT_NE(feature, nullptr);
    EXPECT_NE(object->getComponent<SpawnCharactersLogic>(), nullptr);
    EXPECT_NE(object->getComponent<DestroyCharacterLogic>(), nullptr);
    EXPECT_NE(object->getComponent<CharactersMathLogic>(), nullptr);
    EXPECT_GT(feature->spawnZoneRadius, 0.0f);
    EXPECT_GT(feature->charactersCountToSpawnAtStart, 0);
    EXPECT_TRUE(feature->characterPrefab);
    ASSERT_TRUE(feature->charactersParent);
    EXPECT_EQ(feature->charactersParent->parent(), object);
}

TEST_F(CharactersModuleTest, NothingIsSpawnedUntilAsked) {
    frames(10);
    EXPECT_EQ(spawnedObjects(), 0u);
    EXPECT_TRUE(feature->characters.empty());
}

TEST_F(CharactersModuleTest, SpawnedFiguresStandOnTheDiscAndCanBeTapped) {
    feature->SpawnCharactersAtStart.raise();
    const auto count = static_cast<std::size_t>(feature->charactersCountToSpawnAtStart);
    // No frame runs between the event and this check, so spawning has to finish inside raise().
    ASSERT_EQ(feature->characters.size(), count);
    EXPECT_EQ(spawnedObjects(), count);

    for (const auto& character : feature->characters) {
        CharacterRefs* refs = character->Refs.get();
        ASSERT_NE(refs, nullptr);
        fw::SceneObject& figure = refs->sceneObject();
        const auto* renderer = figure.getComponentInChildren<fw::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->mesh, nullptr);
        EXPECT_GT(renderer->mesh->data.triangleCount(), 0u);
        // One material for each submesh, so no part of the figure is left without one.
        EXPECT_EQ(renderer->materials.size(), renderer->mesh->data.submeshCount());

        // The tap reaches the catcher through a collider that the pointer's ray casts see.
        ASSERT_TRUE(refs->tapCatcher);
        fw::SceneObject& catcherObject = refs->tapCatcher->sceneObject();
        EXPECT_NE(catcherObject.getComponent<fw::Collider>(), nullptr);
        EXPECT_NE(catcherObject.layer(), 2);

        const glm::vec3 p = figure.transform().position();
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        // Distance is measured on the ground plane, with a small allowance for rounding. With a
        // radius of 2, a figure at x 1.2 and z 1.6 has length 2.0 and is accepted on the rim.
        EXPECT_LE(glm::length(glm::vec2(p.x, p.z)), feature->spawnZoneRadius + 1e-4f);
    }

    // Copies the handle, because the list drops its own entry during the tap and the last check
    // still needs this one. Index 1 needs at least two spawned figures.
    const auto tapped = feature->characters[1];
    // Calls the catcher's handler directly, without a pointer press or a ray cast. The frame after
    // it lets the removal of the scene object complete before the children are counted.
    tapped->Refs->tapCatcher->onMouseUpAsButton();
    frames(1);
    EXPECT_EQ(feature->characters.size(), count - 1);
    EXPECT_EQ(spawnedObjects(), count - 1);
    EXPECT_FALSE(tapped->Refs);
}

}  // namespace
