/*
 * Exercises a character feature end to end: spawning on request, a health query, removal by the
 * space key and removal by tapping. build() puts the feature and its logic components on one hub
 * object and keeps a separate parent object for the characters. From there the tests raise events
 * on the feature, or feed key and tap input, and read back the feature's list, the parent's
 * children and the log of spawn announcements. build() has to come before the other helpers,
 * because the pointers they use are null until then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "characters/CharactersFeature.h"
#include "characters/CharactersMathLogic.h"
#include "characters/DestroyCharacterLogic.h"
#include "characters/SpawnCharactersLogic.h"
#include "common/ObjectTapCatcher.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "platform/core/Random.h"

namespace fw = pm::framework;
using namespace GAME::Characters;

namespace {

constexpr float kFrame = 0.02f;

struct SpawnLog {
    std::vector<std::shared_ptr<Character>> spawned;
    void on(std::shared_ptr<Character> c) { spawned.push_back(std::move(c)); }
};

class CharactersTest : public ::testing::Test {
  protected:
    fw::Engine engine;
    // Declared after the engine because its constructor takes the engine; members are built in
    // declaration order and destroyed in reverse.
    fw::InputSystem input{engine, 540, 960};
    // build() fills these pointers and the engine's objects own what they point to, so destroying
    // the hub ends the life of feature and spawner as well.
    fw::SceneObject* hub = nullptr;
    fw::SceneObject* parent = nullptr;
    CharactersFeature* feature = nullptr;
    SpawnCharactersLogic* spawner = nullptr;
    SpawnLog log;

    CharactersTest() {
        engine.provide<fw::InputSystem>(&input);
        engine.addSystem(input);
    }

    void build(int count, float radius, bool withMath = true) {
        fw::Engine::ConstructionScope scope(engine);
        parent = &engine.createObject("Characters");
        // The parent stands away from the origin, so a spawn position measured from the parent
        // instead of the world would show up in the position tests.
        parent->transform().setLocalPosition({5.0f, 2.0f, -3.0f});
        hub = &engine.createObject("CharactersHub");
        feature = &hub->addComponent<CharactersFeature>();
        feature->charactersCountToSpawnAtStart = count;
        feature->spawnZoneRadius = radius;
        feature->charactersParent = parent;
        feature->characterPrefab = {"Character", [](fw::SceneObject& root) {
                                        auto& refs = root.addComponent<CharacterRefs>();
                                        refs.tapCatcher =
                                            root.addComponent<GAME::Common::ObjectTapCatcher>();
                                    }};
        spawner = &hub->addComponent<SpawnCharactersLogic>();
        hub->addComponent<DestroyCharacterLogic>();
        if (withMath) hub->addComponent<CharactersMathLogic>();
        // The log subscribes after the components are in place and before any spawn, so it hears
        // the characters from the first one on.
        feature->CharacterSpawned.add<&SpawnLog::on>(&log);
    }

    void spawnAtStart() { feature->SpawnCharactersAtStart.raise(); }
    void frame() {
        input.pointer().beginFrame();
        engine.frame(kFrame);
    }
    // The key goes down between beginFrame and the engine's frame and comes up after it, so one
    // call covers one engine frame with the key held.
    void pressSpace() {
        input.pointer().beginFrame();
        input.pointer().keyDown(pm::platform::Key::space);
        engine.frame(kFrame);
        input.pointer().keyUp(pm::platform::Key::space);
    }
    void tap(const Character& c) { c.Refs->tapCatcher->onMouseUpAsButton(); }
    glm::vec3 position(const Character& c) { return c.Refs->transform().position(); }
    // Counts scene objects under the parent, not entries in the feature's list; a tapped character
    // leaves the list at once, but its object goes only with the next frame.
    int aliveCharacters() const { return static_cast<int>(parent->children().size()); }
};

TEST_F(CharactersTest, NothingSpawnsUntilAskedAndThenTheStartingNumber) {
    build(4, 10.0f);
    frame();
    EXPECT_TRUE(feature->characters.empty());
    spawnAtStart();
    ASSERT_EQ(feature->characters.size(), 4u);
    // Compares shared pointers, so the announcements must carry the very objects in the list, in
    // the same order.
    EXPECT_EQ(log.spawned, feature->characters);
    for (const auto& c : feature->characters) {
        EXPECT_FLOAT_EQ(c->Health, 100.0f);
        EXPECT_EQ(c->Refs->sceneObject().parent(), parent);
    }
}

TEST_F(CharactersTest, ACountOfZeroSpawnsNothingAndAnnouncesNothing) {
    build(0, 10.0f);
    spawnAtStart();
    EXPECT_TRUE(feature->characters.empty());
    EXPECT_TRUE(log.spawned.empty());
}

TEST_F(CharactersTest, CharactersStandOnTheDiscAtWholeDegreesAndAUniformRadius) {
    build(20, 8.0f);
    engine.random().seed(21);
    // A second generator with the same seed replays the spawner's draws. The match holds only
    // while the spawner draws the angle first and the radius second, with nothing else drawn in
    // between.
    pm::platform::Random expected(21);
    spawnAtStart();
    for (const auto& c : feature->characters) {
        const float a = glm::radians(static_cast<float>(expected.rangeInt(0, 360)));
        const float r = expected.rangeFloat(0.0f, 8.0f);
        const glm::vec3 p = position(*c);
        // Sine gives x and cosine gives z, so 0 degrees points along +z, and 90 degrees with
        // radius 8 gives (8, 0, 0).
        EXPECT_NEAR(p.x, std::sin(a) * r, 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.z, std::cos(a) * r, 1e-4f);
        EXPECT_LE(glm::length(p), 8.0f + 1e-4f);
    }
}

TEST_F(CharactersTest, ARadiusOfZeroPutsEveryCharacterAtTheWorldOrigin) {
    build(5, 0.0f);
    spawnAtStart();
    for (const auto& c : feature->characters) {
        EXPECT_NEAR(glm::length(position(*c)), 0.0f, 1e-5f);
    }
}

TEST_F(CharactersTest, TheHealthQueryIncludesTheLimitItself) {
    build(3, 5.0f);
    spawnAtStart();
    // New characters have health 100, so a limit of 100 returns them all and 99.5 returns none.
    EXPECT_EQ(feature->GetCharactersBelowHealth.raise(100.0f).value(), feature->characters);
    EXPECT_TRUE(feature->GetCharactersBelowHealth.raise(99.5f).value().empty());
    feature->characters[1]->Health = 40.0f;
    EXPECT_EQ(feature->GetCharactersBelowHealth.raise(50.0f).value(),
              CharacterList{feature->characters[1]});
}

TEST_F(CharactersTest, SpaceRemovesEveryCharacterAtFullHealth) {
    build(3, 5.0f);
    spawnAtStart();
    // With health 150 this character lies above the full 100 of the other two, so the space key
    // must spare it.
    feature->characters[2]->Health = 150.0f;
    const auto kept = feature->characters[2];
    pressSpace();
    EXPECT_EQ(feature->characters, CharacterList{kept});
    EXPECT_EQ(aliveCharacters(), 1);
}

TEST_F(CharactersTest, SpaceWithNoCharactersOrNoQueryDoesNothing) {
    build(0, 5.0f);
    pressSpace();
    EXPECT_TRUE(feature->characters.empty());

    // A second engine without CharactersMathLogic, so nothing answers the health query when space
    // goes down. Its prefab has no tap catcher either.
    fw::Engine other;
    fw::InputSystem otherInput{other, 540, 960};
    other.provide<fw::InputSystem>(&otherInput);
    other.addSystem(otherInput);
    fw::SceneObject& o = other.createObject("Hub");
    auto& f = o.addComponent<CharactersFeature>();
    f.characterPrefab = {"Character",
                         [](fw::SceneObject& root) { root.addComponent<CharacterRefs>(); }};
    o.addComponent<SpawnCharactersLogic>().SpawnCharacter();
    o.addComponent<DestroyCharacterLogic>();
    otherInput.pointer().beginFrame();
    otherInput.pointer().keyDown(pm::platform::Key::space);
    other.frame(kFrame);
    EXPECT_EQ(f.characters.size(), 1u);  // without an answer the query is empty
}

TEST_F(CharactersTest, TappingRemovesOnlyThatCharacterAndKeepsTheOrderOfTheOthers) {
    build(4, 5.0f);
    spawnAtStart();
    // A copy of the list: its shared pointers keep the tapped character alive after the feature
    // has dropped it.
    const CharacterList before = feature->characters;
    fw::SceneObject& tapped = before[1]->Refs->sceneObject();
    tap(*before[1]);
    EXPECT_EQ(feature->characters, (CharacterList{before[0], before[2], before[3]}));
    // Read before the next frame, while the object is only marked for destruction and the
    // reference still holds.
    EXPECT_TRUE(tapped.destroyRequested());
    frame();
    EXPECT_EQ(aliveCharacters(), 3);
}

TEST_F(CharactersTest, ATappedCharacterHearsNoMoreTapsBeforeItsObjectGoes) {
    build(2, 5.0f);
    spawnAtStart();
    const auto first = feature->characters[0];
    // Taken before the tap and used only until frame() runs, since the catcher goes with its
    // object.
    GAME::Common::ObjectTapCatcher* catcher = first->Refs->tapCatcher.get();
    tap(*first);
    catcher->onMouseUpAsButton();  // the same frame: the object is not gone yet
    EXPECT_EQ(feature->characters.size(), 1u);
    frame();
    pressSpace();
    EXPECT_TRUE(feature->characters.empty());
}

TEST_F(CharactersTest, CharactersOutlivingTheirHubIgnoreTaps) {
    build(2, 5.0f);
    spawnAtStart();
    GAME::Common::ObjectTapCatcher* catcher = feature->characters[0]->Refs->tapCatcher.get();
    // The characters hang under their own parent, so they survive the hub. After this only the
    // catcher and the parent may be used, as feature is gone.
    engine.destroy(*hub);
    frame();
    catcher->onMouseUpAsButton();
    EXPECT_EQ(aliveCharacters(), 2);
}

}  // namespace
