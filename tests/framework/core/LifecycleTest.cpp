/*
 * Drives an Engine by hand through scene loads, activation, cloning, destruction and frames, and
 * compares the calls that LifecycleRecorder components leave in a CallLog with the exact order
 * expected. The usual path is to build objects, drop the set-up calls with take(), act, and
 * compare the next take(); without that first take() the set-up calls would show up in the
 * comparison. The log is declared before the engine because locals are destroyed in reverse order.
 * The last tests leave the log aside and check how Transform stores and applies Euler angles.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LifecycleRecorder.h"
#include "framework/core/Ref.h"

using namespace pm::framework;
using pm::testing::CallLog;
using pm::testing::LifecycleRecorder;
using Lines = std::vector<std::string>;

namespace {

// Frames of 0.01 s: no physics step in the first frame, one every second frame.
constexpr float kHalfStep = 0.01f;

// Keeps the lines that end in suffix, in their original order, so a test can look at one kind of
// call and ignore the rest.
Lines only(const Lines& lines, const std::string& suffix) {
    Lines out;
    for (const auto& l : lines) {
        // The size check must come first: for "a.first" (7) and ".physics" (8) the unsigned
        // subtraction would wrap round and compare() would throw out_of_range.
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(l);
    }
    return out;
}

}  // namespace

TEST(Lifecycle, SceneLoadCreatesAndEnablesEverythingBeforeAnyFirstFrame) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    engine.registerScene("Game", [&](Engine& e) {
        auto& a = e.createObject("a");
        a.addComponent<LifecycleRecorder>(log, "a1");
        a.addComponent<LifecycleRecorder>(log, "a2");
        auto& b = e.createObject("b");
        b.addComponent<LifecycleRecorder>(log, "b1");
    });
    engine.loadScene("Game");
    // Creation runs through the whole scene before the first enabling, so an onEnable may rely on
    // the other objects' onCreate having run. Objects made outside a load wake one by one instead,
    // as the deactivation test below shows.
    EXPECT_EQ(log.take(), (Lines{"a1.create", "a2.create", "b1.create", "a1.enable", "a2.enable", "b1.enable"}));
    engine.frame(kHalfStep);
    EXPECT_EQ(log.take(), (Lines{"a1.first", "a2.first", "b1.first", "a1.frame", "a2.frame", "b1.frame", "a1.after",
                                 "a2.after", "b1.after"}));
    // The second 0.01 s brings the accumulated time to 0.02 s, one full physics step, so each
    // recorder gets exactly one physics call.
    engine.frame(kHalfStep);
    EXPECT_EQ(only(log.take(), ".physics"), (Lines{"a1.physics", "a2.physics", "b1.physics"}));
}

TEST(Lifecycle, DontDestroyObjectSurvivesARestartAndOthersAreNew) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    // Kept as a plain pointer to compare identity at the end: the reload must leave this very
    // instance in place, not an equal copy.
    Component* survivor = nullptr;
    engine.registerScene("Preload", [&](Engine& e) {
        auto& keeper = e.createObject("keeper");
        survivor = &keeper.addComponent<LifecycleRecorder>(log, "keeper");
        e.dontDestroyOnLoad(keeper);
    });
    std::vector<Component*> gameComponents;
    engine.registerScene("Game", [&](Engine& e) {
        // The builder runs once per load, so this vector gains one pointer each time and its size
        // later tells how often "Game" was built.
        gameComponents.push_back(&e.createObject("game").addComponent<LifecycleRecorder>(log, "game"));
    });
    engine.loadScene("Preload");
    engine.frame(kHalfStep);
    engine.loadScene("Game");  // from outside a frame: at once
    // A Ref turns false once its target is gone, which makes it usable after the reload, when the
    // raw pointer beside it would dangle.
    Ref<LifecycleRecorder> firstGame(static_cast<LifecycleRecorder*>(gameComponents.back()));
    engine.frame(kHalfStep);
    log.take();
    engine.frame(kHalfStep);
    // Reload from inside a frame: deferred to the frame's end.
    struct Restarter : Component {
        // Asks for the reload once. The flag is needed because this component sits on the keeper,
        // which survives the reload and goes on getting frames; without it each later frame would
        // load the scene again.
        void everyFrame() override {
            if (!done) engine().loadScene(engine().activeSceneName());
            done = true;
        }
        bool done = false;
    };
    engine.findObject("keeper")->addComponent<Restarter>();
    engine.frame(kHalfStep);
    // Holds the calls of two frames, the plain one and the one that reloads, hence the filters by
    // suffix below.
    const Lines calls = log.take();
    // One disable and one create, both for "game": the keeper is neither switched off nor created
    // again by the reload.
    EXPECT_EQ(only(calls, ".disable"), (Lines{"game.disable"}));
    EXPECT_EQ(only(calls, ".create"), (Lines{"game.create"}));
    EXPECT_FALSE(firstGame);
    ASSERT_EQ(gameComponents.size(), 2u);
    EXPECT_EQ(engine.findAll<LifecycleRecorder>().size(), 2u);  // the keeper and the new one
    // The kept object comes before the reloaded scene's objects in search order, so find() gives
    // the keeper.
    EXPECT_EQ(engine.find<LifecycleRecorder>(), survivor);
    EXPECT_EQ(engine.activeSceneName(), "Game");
}

TEST(Lifecycle, AnEndedScenesObjectsAreGoneAtOnceAndFreedOverTheNextFrames) {
    struct Counted : Component {
        explicit Counted(int& freed) : freed_(freed) {}
        // Counts real destruction, whereas findAll() shows what is still part of the scene. The
        // test needs both, because objects leave the scene at once but are freed later.
        ~Counted() override { ++freed_; }
        int& freed_;
    };
    constexpr int kObjects = 1500;  // each with a child: several frames' worth
    CallLog log;
    // Declared outside the engine's block, since destructors that run during the engine's teardown
    // still increment it.
    int freed = 0;
    {
        Engine engine;
        engine.registerScene("Game", [&](Engine& e) {
            for (int i = 0; i < kObjects; ++i) {
                auto& parent = e.createObject("parent");
                parent.addComponent<Counted>(freed);
                e.createObject("child", &parent).addComponent<Counted>(freed);
            }
            // A single recorder beside the counted objects, enough to show that the old scene's
            // onDisable runs during the load itself and not when its memory is released.
            e.createObject("last").addComponent<LifecycleRecorder>(log, "last");
        });
        engine.loadScene("Game");
        engine.frame(kHalfStep);
        Ref<LifecycleRecorder> first(engine.find<LifecycleRecorder>());
        log.take();

        engine.loadScene("Game");
        EXPECT_FALSE(first);
        EXPECT_EQ(only(log.take(), ".disable"), (Lines{"last.disable"}));
        // Just the new scene's 3000 components (1500 parents and 1500 children) are found,
        // although the old ones may still be waiting to be freed.
        EXPECT_EQ(engine.findAll<Counted>().size(), static_cast<std::size_t>(2 * kObjects));
        // 60 frames of 0.01 s are 0.6 s of engine time, which must be enough to free the 3000
        // components of the first scene.
        for (int i = 0; i < 60; ++i) engine.frame(kHalfStep);
        EXPECT_EQ(freed, 2 * kObjects);  // the first scene's, within a second
        EXPECT_EQ(engine.findAll<Counted>().size(), static_cast<std::size_t>(2 * kObjects));

        engine.loadScene("Game");
        // One frame is too short to free the second scene, so the engine is destroyed with part of
        // it still waiting.
        engine.frame(kHalfStep);
    }
    // What was still waiting goes with the engine.
    EXPECT_EQ(freed, 6 * kObjects);
}

TEST(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    auto& parent = engine.createObject("parent");
    parent.addComponent<LifecycleRecorder>(log, "p");
    auto& child = engine.createObject("child", &parent);
    child.addComponent<LifecycleRecorder>(log, "c");
    // Outside a scene load a component wakes as soon as it is added to an active object, so "p" is
    // enabled before "c" exists.
    EXPECT_EQ(log.take(), (Lines{"p.create", "p.enable", "c.create", "c.enable"}));
    parent.setActive(false);
    EXPECT_EQ(log.take(), (Lines{"p.disable", "c.disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // Switching the parent off leaves the child's own flag on. That is why the parent's flag alone
    // brings the child back below, with an enable and no second create.
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_EQ(log.take(), (Lines{"p.enable", "c.enable"}));
}

TEST(Lifecycle, DeactivationGoesDepthFirstPastInactiveBranchesAndWhatAHandlerSwitchedOff) {
    // While "a" is disabled it switches its sibling "c" off: "c" is disabled then, once.
    struct SwitchOff : Component {
        SceneObject* target = nullptr;
        // Runs in the middle of root's own deactivation walk, so the tree changes under that walk.
        void onDisable() override { target->setActive(false); }
    };
    CallLog log;
    Engine engine;
    auto& root = engine.createObject("root");
    root.addComponent<LifecycleRecorder>(log, "root");
    auto& a = engine.createObject("a", &root);
    a.addComponent<LifecycleRecorder>(log, "a");
    // Added after the recorder on the same object, so "a.disable" is logged before "c" is switched
    // off.
    auto& switchOff = a.addComponent<SwitchOff>();
    engine.createObject("a1", &a).addComponent<LifecycleRecorder>(log, "a1");
    engine.createObject("a2", &a).addComponent<LifecycleRecorder>(log, "a2");
    auto& b = engine.createObject("b", &root);
    engine.createObject("b1", &b).addComponent<LifecycleRecorder>(log, "b1");
    // Switched off beforehand, so "b1" has already had its onDisable and must not get another when
    // root goes.
    b.setActive(false);
    auto& c = engine.createObject("c", &root);
    c.addComponent<LifecycleRecorder>(log, "c");
    engine.createObject("c1", &c).addComponent<LifecycleRecorder>(log, "c1");
    // Set only now because "c" is created after the component that points at it; it must be set
    // before anything disables "a".
    switchOff.target = &c;
    log.take();

    root.setActive(false);
    // The walk disables root, then a, whose handler switches c off and so logs c and c1 at once.
    // It goes on with a1 and a2, passes over the inactive b, and finds c already off, so neither c
    // nor c1 appears twice.
    EXPECT_EQ(log.take(), (Lines{"root.disable", "a.disable", "c.disable", "c1.disable", "a1.disable",
                                 "a2.disable"}));
}

TEST(Lifecycle, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    Template<LifecycleRecorder> tmpl("thing", [&](SceneObject& root) {
        root.addComponent<LifecycleRecorder>(log, "t");
    });
    auto& holder = engine.createObject("holder");
    holder.setActive(false);
    // The clone's own flag is on but its parent is inactive, so it is not active in the hierarchy
    // and not even onCreate runs.
    tmpl.clone(engine, {.parent = &holder});
    EXPECT_TRUE(log.take().empty());
    holder.setActive(true);
    EXPECT_EQ(log.take(), (Lines{"t.create", "t.enable"}));
}

// A pool's members are cloned inactive: nothing of them runs until one is first taken, and
// then the whole tree wakes as a clone does, every creation before any enabling.
TEST(Lifecycle, CloneMadeInactiveWakesOnlyWhenFirstActivated) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    Template<LifecycleRecorder> tmpl("member", [&](SceneObject& root) {
        root.addComponent<LifecycleRecorder>(log, "root");
        auto& child = engine.createObject("child", &root);
        child.addComponent<LifecycleRecorder>(log, "child");
        auto& asleep = engine.createObject("asleep", &child);
        asleep.addComponent<LifecycleRecorder>(log, "asleep");
        // Switched off inside the builder, so this object keeps its own flag off in the clone and
        // stays silent even when the root wakes.
        asleep.setActive(false);
    });
    auto& pool = engine.createObject("pool");
    LifecycleRecorder* member = tmpl.clone(engine, {.active = false});
    ASSERT_NE(member, nullptr);
    SceneObject& object = member->sceneObject();
    // Moving the clone under an active parent must not wake it, because its own flag is still off.
    object.setParent(&pool);
    // Two frames of half a step include one physics step, so an empty log rules out physics calls
    // as well as per-frame ones.
    engine.frame(kHalfStep);
    engine.frame(kHalfStep);
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(object.activeSelf());
    // Cloning with active = false clears the root's flag alone; the child keeps its own, so one
    // setActive(true) on the root wakes both.
    EXPECT_TRUE(object.children().at(0)->activeSelf());
    EXPECT_EQ(engine.find<LifecycleRecorder>(), nullptr);

    object.setActive(true);
    // "asleep" is missing because its own flag is still off, although its ancestors are now
    // active.
    EXPECT_EQ(log.take(), (Lines{"root.create", "child.create", "root.enable", "child.enable"}));
    engine.frame(kHalfStep);
    EXPECT_EQ(only(log.take(), ".first"), (Lines{"root.first", "child.first"}));
    object.setActive(false);
    object.setActive(true);
    // A second round of switching gives no create lines: onCreate belongs to the first activation
    // only, so a pooled member taken again gets just its onEnable.
    EXPECT_EQ(log.take(), (Lines{"root.disable", "child.disable", "root.enable", "child.enable"}));
}

// Trees built in one scope wake once each, whichever of them ends up under which.
TEST(Lifecycle, ObjectsBuiltInOneScopeWakeOnceWhateverTheirParents) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    auto& standing = engine.createObject("standing");
    {
        // While the scope lives, new objects under active parents are built without waking; its
        // end wakes them together, all creations before any enabling.
        Engine::ConstructionScope scope(engine);
        auto& a = engine.createObject("a");
        a.addComponent<LifecycleRecorder>(log, "a");
        auto& b = engine.createObject("b");
        b.addComponent<LifecycleRecorder>(log, "b");
        auto& c = engine.createObject("c", &b);
        c.addComponent<LifecycleRecorder>(log, "c");
        auto& d = engine.createObject("d", &standing);
        d.addComponent<LifecycleRecorder>(log, "d");
        b.setParent(&a);         // a new tree under another new one
        a.setParent(&standing);  // and that under an object that was already there
        auto& e = engine.createObject("e", &c);
        e.addComponent<LifecycleRecorder>(log, "e");
        // The tree is now standing > a > b > c and standing > d > e. "e" began under "c", so it
        // has changed trees before anything woke.
        e.setParent(&d);
        EXPECT_TRUE(log.take().empty());
    }
    EXPECT_EQ(log.take(), (Lines{"a.create", "b.create", "c.create", "d.create", "e.create",
                                 "a.enable", "b.enable", "c.enable", "d.enable", "e.enable"}));
    // A second scope starts from nothing left over from the first.
    {
        Engine::ConstructionScope scope(engine);
        // "a" is already awake, so ending this scope must wake "f" and leave its ancestors alone.
        engine.createObject("f", engine.findObject("a")).addComponent<LifecycleRecorder>(log, "f");
    }
    EXPECT_EQ(log.take(), (Lines{"f.create", "f.enable"}));
}

TEST(Lifecycle, DisableThenEnableOnlyTogglesThatComponent) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    auto& o = engine.createObject("o");
    auto& a = o.addComponent<LifecycleRecorder>(log, "a");
    o.addComponent<LifecycleRecorder>(log, "b");
    log.take();
    // Disabled before any frame has run, so "a" has not had its onFirstFrame yet.
    a.setEnabled(false);
    engine.frame(kHalfStep);
    EXPECT_EQ(log.take(), (Lines{"a.disable", "b.first", "b.frame", "b.after"}));
    a.setEnabled(true);
    engine.frame(kHalfStep);
    // The first-frame call was held back while "a" was disabled, not lost. "b" had its own a frame
    // earlier and gets no second one.
    EXPECT_EQ(only(log.take(), ".first"), (Lines{"a.first"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    auto& o = engine.createObject("o");
    auto& rec = o.addComponent<LifecycleRecorder>(log, "o");
    Ref<LifecycleRecorder> ref(rec);
    Ref<SceneObject> objRef(o);
    engine.frame(kHalfStep);
    // Only marks the object, as no frame is running: the references stay valid until the next
    // frame() ends.
    engine.destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    log.take();
    engine.frame(kHalfStep);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(engine.findObject("o"), nullptr);
    // The destroyed component still gets its onDisable, exactly once, before it goes.
    EXPECT_EQ(only(log.take(), ".disable"), (Lines{"o.disable"}));
}

TEST(Lifecycle, DestroyAfterScaledSeconds) {
    Engine engine;
    engine.time().timeScale = 2.0f;
    auto& o = engine.createObject("o");
    Ref<SceneObject> ref(o);
    engine.destroy(o, 1.0f);  // one scaled second = half a real second
    // Each frame adds 0.02 * 2 = 0.04 scaled seconds, so 24 frames reach 0.96 and the object still
    // lives; the 25th reaches 1.0 and removes it.
    for (int i = 0; i < 24; ++i) engine.frame(0.02f);
    EXPECT_TRUE(ref);
    engine.frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, CloneAtPositionUnderParentAndReparentKeepsWorldPosition) {
    Engine engine;
    auto& parent = engine.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    ObjectTemplate tmpl("thing", [](SceneObject& root) { root.transform().setLocalPosition({1, 2, 3}); });
    // Without a position the clone keeps the builder's local (1, 2, 3) under the parent at (10, 0,
    // 0), hence (11, 2, 3) in the world.
    auto& plain = tmpl.clone(engine, {.parent = &parent});
    EXPECT_EQ(plain.transform().position(), glm::vec3(11, 2, 3));
    // A given position is a world position and replaces the builder's local one: under the parent
    // at x = 10, world x = 5 becomes local x = -5.
    auto& placed = tmpl.clone(engine, {.position = glm::vec3(5, 5, 5), .parent = &parent});
    EXPECT_EQ(placed.transform().position(), glm::vec3(5, 5, 5));
    EXPECT_EQ(placed.transform().localPosition(), glm::vec3(-5, 5, 5));
    // Leaving the parent must rewrite the local position, or the object would jump from x = 5 to x
    // = -5.
    placed.setParent(nullptr);
    EXPECT_EQ(placed.transform().position(), glm::vec3(5, 5, 5));
}

TEST(Lifecycle, FindReturnsTheFirstActiveInstance) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    auto& hidden = engine.createObject("hidden");
    hidden.addComponent<LifecycleRecorder>(log, "hidden");
    // "hidden" was created first, so find() would return it if it went by order without checking
    // activity.
    hidden.setActive(false);
    auto& shown = engine.createObject("shown");
    auto& visible = shown.addComponent<LifecycleRecorder>(log, "shown");
    EXPECT_EQ(engine.find<LifecycleRecorder>(), &visible);
    shown.setActive(false);
    EXPECT_EQ(engine.find<LifecycleRecorder>(), nullptr);
}

TEST(Lifecycle, PauseAndQuitNoticesReachLiveComponents) {
    CallLog log;  // outlives the engine, whose teardown still disables components
    Engine engine;
    engine.createObject("o").addComponent<LifecycleRecorder>(log, "o");
    log.take();
    // The notices are delivered inside these calls; no frame is needed for them to arrive.
    engine.notifyPause(true);
    engine.notifyPause(false);
    engine.notifyQuit();
    EXPECT_EQ(log.take(), (Lines{"o.pause", "o.resume", "o.quit"}));
}

// Subtrees whose components are all started and implement no per-frame call are not walked.
// Whatever changes the tree afterwards, a component below them that has calls must get them,
// in scene order.
struct QuietSubtreeCase {
    const char* name;
    // Changes the settled tree: root "a" with children "a1" (holding the recorder "r" on its
    // child) and "a2", root "b" with child "b1", all quiet but "r". Returns the every-frame
    // calls of the next two frames.
    std::function<Lines(Engine&, CallLog&, SceneObject& a, SceneObject& b, SceneObject& r)> change;
};

class QuietSubtrees : public ::testing::TestWithParam<QuietSubtreeCase> {};

TEST_P(QuietSubtrees, ComponentsBelowThemStillGetTheirCalls) {
    // Overrides nothing, so once started it has no call to receive and its subtree can be skipped.
    struct Quiet : Component {};
    CallLog log;
    Engine engine;
    auto& a = engine.createObject("a");
    a.addComponent<Quiet>();
    auto& a1 = engine.createObject("a1", &a);
    a1.addComponent<Quiet>();
    auto& r = engine.createObject("r", &a1);
    r.addComponent<LifecycleRecorder>(log, "r");
    engine.createObject("a2", &a).addComponent<Quiet>();
    auto& b = engine.createObject("b");
    b.addComponent<Quiet>();
    engine.createObject("b1", &b).addComponent<Quiet>();
    for (int i = 0; i < 3; ++i) engine.frame(kHalfStep);
    // The quiet components are found quiet the next time the scene changes.
    engine.createObject("later");
    engine.frame(kHalfStep);
    // Three frames and the one after "later" make four, and "r" must be called in each although
    // quiet objects surround it.
    EXPECT_EQ(only(log.take(), ".frame"), (Lines{"r.frame", "r.frame", "r.frame", "r.frame"}));

    const Lines expected = GetParam().change(engine, log, a, b, r);
    for (int i = 0; i < 2; ++i) engine.frame(kHalfStep);
    EXPECT_EQ(only(log.take(), ".frame"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, QuietSubtrees,
    ::testing::Values(
        QuietSubtreeCase{"ACallerAddedDeepInAQuietSubtree",
                         [](Engine& e, CallLog& log, SceneObject&, SceneObject& b, SceneObject&) {
                             auto& deep = e.createObject("deep", b.children().front().get());
                             deep.addComponent<LifecycleRecorder>(log, "n");
                             // "a" was created before "b", so "r" below "a" is called ahead of "n"
                             // below "b" in each frame.
                             return Lines{"r.frame", "n.frame", "r.frame", "n.frame"};
                         }},
        QuietSubtreeCase{"ACallerAddedToAQuietObject",
                         [](Engine&, CallLog& log, SceneObject&, SceneObject& b, SceneObject&) {
                             b.addComponent<LifecycleRecorder>(log, "n");
                             return Lines{"r.frame", "n.frame", "r.frame", "n.frame"};
                         }},
        QuietSubtreeCase{"TheCallerMovedUnderAnotherQuietSubtree",
                         [](Engine&, CallLog& log, SceneObject& a, SceneObject& b, SceneObject& r) {
                             r.setParent(b.children().front().get());
                             // Puts a caller on "a" too, so the expected order shows that "r" is
                             // now visited in its new place under "b", after "a".
                             a.addComponent<LifecycleRecorder>(log, "n");
                             return Lines{"n.frame", "r.frame", "n.frame", "r.frame"};
                         }},
        QuietSubtreeCase{"TheCallerMadeARoot",
                         [](Engine&, CallLog&, SceneObject&, SceneObject&, SceneObject& r) {
                             r.setParent(nullptr);
                             return Lines{"r.frame", "r.frame"};
                         }},
        QuietSubtreeCase{"AQuietSiblingDestroyed",
                         [](Engine& e, CallLog&, SceneObject& a, SceneObject&, SceneObject&) {
                             // Destroys "a2" at the end of the first of the two checked frames, so
                             // "r" must be reached both before and after its branch's sibling
                             // goes.
                             e.destroy(*a.children().back());
                             return Lines{"r.frame", "r.frame"};
                         }},
        QuietSubtreeCase{"TheCallersBranchDestroyedAndAnotherAddedThere",
                         [](Engine& e, CallLog& log, SceneObject& a, SceneObject&, SceneObject&) {
                             e.destroy(*a.children().front());
                             // Completes the destruction of "a1" and with it "r", whose reference
                             // must not be used after this line. The new caller then joins a
                             // parent whose only calling branch has just gone.
                             e.frame(kHalfStep);
                             e.createObject("n", &a).addComponent<LifecycleRecorder>(log, "n");
                             log.take();
                             return Lines{"n.frame", "n.frame"};
                         }},
        QuietSubtreeCase{"ACallerSwitchedOnInAQuietSubtree",
                         [](Engine& e, CallLog& log, SceneObject&, SceneObject& b, SceneObject&) {
                             auto& off = e.createObject("off", b.children().front().get());
                             off.setActive(false);
                             off.addComponent<LifecycleRecorder>(log, "n");
                             e.frame(kHalfStep);
                             // "off" gets its own flag while "b" is inactive, so it starts to run
                             // only when "b" returns. The frame in between lets the engine settle
                             // with the branch switched off.
                             b.setActive(false);
                             off.setActive(true);
                             e.frame(kHalfStep);
                             b.setActive(true);
                             log.take();
                             return Lines{"r.frame", "n.frame", "r.frame", "n.frame"};
                         }},
        QuietSubtreeCase{"TheCallersObjectSwitchedOffAndOn",
                         [](Engine&, CallLog&, SceneObject&, SceneObject&, SceneObject& r) {
                             r.setActive(false);
                             r.setActive(true);
                             return Lines{"r.frame", "r.frame"};
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

struct EulerCase {
    glm::vec3 set;
    glm::vec3 read;
};

class EulerAngles : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerAngles, ReadBackInZeroTo360) {
    Engine engine;
    auto& o = engine.createObject("o");
    o.transform().setEulerAngles(GetParam().set);
    const glm::vec3 read = o.transform().eulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(read[i], GetParam().read[i], 1e-3f) << i;
}

// Angles come back in the range from 0 up to but not including 360: -90 reads as 270, 370 as 10,
// and 360 itself as 0.
INSTANTIATE_TEST_SUITE_P(Transform, EulerAngles,
                         ::testing::Values(EulerCase{{0, 0, 90}, {0, 0, 90}}, EulerCase{{0, 0, -90}, {0, 0, 270}},
                                           EulerCase{{30, 40, 50}, {30, 40, 50}}, EulerCase{{0, 0, 360}, {0, 0, 0}},
                                           EulerCase{{-10, 370, 0}, {350, 10, 0}}));

TEST(Transform, EulerOrderIsZThenXThenY) {
    // z 90 turns x onto y; then x 90 turns y onto z; y 0 leaves it.
    const glm::vec3 v = Transform::fromEuler({90, 0, 90}) * glm::vec3(1, 0, 0);
    // The order matters here: with x applied before z, the x axis would stay put under x 90 and
    // then turn onto y, giving (0, 1, 0).
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 0, 1e-5);
    EXPECT_NEAR(v.z, 1, 1e-5);
}
