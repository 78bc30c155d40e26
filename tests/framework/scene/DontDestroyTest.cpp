/*
 * Loads scenes by name and checks which objects outlive a load. An object marked with DontDestroy
 * must come through with its fields and event handlers intact, and a mark on a child must keep the
 * tree it hangs in, while unmarked objects go. References are taken before the load and tested
 * after it, because a Ref reads false once its target is gone.
 */
#include <gtest/gtest.h>

#include "framework/core/Engine.h"
#include "framework/core/Event.h"
#include "framework/core/Ref.h"
#include "framework/scene/DontDestroy.h"

using GAME::Scenes::DontDestroy;
using pm::framework::Component;
using pm::framework::Engine;
using pm::framework::Ref;
using pm::framework::SceneObject;

namespace {

// A survivor with state and a handler on an event that also survives.
struct Counter : Component {
    pm::framework::Event<> Tick;
    int ticks = 0;
    // Bound on enable and unbound on disable, so a reload that disabled a kept object without
    // enabling it again would show up as a missing tick.
    void onEnable() override { Tick.add<&Counter::Count>(this); }
    void onDisable() override { Tick.remove<&Counter::Count>(this); }
    void Count() { ++ticks; }
};

struct Reloads : ::testing::Test {
    Reloads() {
        engine.registerScene("Preload", [](Engine& e) {
            auto& keeper = e.createObject("keeper");
            keeper.addComponent<DontDestroy>();
            keeper.addComponent<Counter>();
            auto& holder = e.createObject("holder");
            e.createObject("kept child", &holder).addComponent<DontDestroy>();
            e.createObject("transient").addComponent<Counter>();
        });
        engine.registerScene("Game", [](Engine& e) { e.createObject("level"); });
    }
    Engine engine;
};

}  // namespace

TEST_F(Reloads, MarkedObjectKeepsItsStateAndHandlers) {
    engine.loadScene("Preload");
    Ref<Counter> kept = engine.findObject("keeper")->getComponent<Counter>();
    Ref<Counter> transient = engine.findObject("transient")->getComponent<Counter>();
    kept->Tick.raise();

    engine.loadScene("Game");
    // A second load shows that surviving is not good for one reload only.
    engine.loadScene("Game");

    ASSERT_TRUE(kept);
    EXPECT_FALSE(transient);
    kept->Tick.raise();
    // One raise before the loads and one after give 2; a lost handler would leave 1, a doubled one
    // 3.
    EXPECT_EQ(kept->ticks, 2);
    EXPECT_EQ(engine.findAll<Counter>().size(), 1u);
    EXPECT_NE(engine.findObject("level"), nullptr);
}

TEST_F(Reloads, MarkOnAChildKeepsItsWholeTree) {
    engine.loadScene("Preload");
    Ref<SceneObject> holder = engine.findObject("holder");
    engine.loadScene("Game");
    ASSERT_TRUE(holder);
    EXPECT_NE(holder->findChild("kept child"), nullptr);
}

TEST(DontDestroy, MarksOnlyOnceTheObjectIsCreated) {
    // Built inactive, the object is not yet created, so a reload still takes it.
    Engine engine;
    engine.registerScene("Preload", [](Engine& e) {
        auto& sleeper = e.createObject("sleeper");
        sleeper.addComponent<DontDestroy>();
        sleeper.setActive(false);
    });
    engine.registerScene("Game", [](Engine& e) { e.createObject("level"); });
    engine.loadScene("Preload");
    // Preload builds a single root, so the front one is the sleeper.
    Ref<SceneObject> sleeper = engine.roots().front().get();
    engine.loadScene("Game");
    EXPECT_FALSE(sleeper);
}
