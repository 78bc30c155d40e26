/*
 * Checks that pointer notices reach listeners as events, first by calling the catcher's notice
 * methods directly and then by way of the engine's pointer tracker. Each listener method appends
 * its own word to one list, so a test can compare both which events came and in what order. The
 * tracker tests pin down what happens when a held pointer leaves the object, where a click depends
 * on the place of the release.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ObjectTapCatcher.h"
#include "framework/core/Engine.h"
#include "framework/input/ObjectPointerTracker.h"

using GAME::Common::ObjectTapCatcher;

namespace {

struct Listener {
    std::vector<std::string> heard;
    void Enter() { heard.push_back("enter"); }
    void Exit() { heard.push_back("exit"); }
    void Down() { heard.push_back("down"); }
    void Up() { heard.push_back("up"); }
    void Click() { heard.push_back("click"); }
};

// Handlers are bound as a member function plus an object pointer, so the listener has to stay
// alive while events may still be raised.
void listenToAll(ObjectTapCatcher& c, Listener& l) {
    c.AddOnEnter<&Listener::Enter>(&l);
    c.AddOnExit<&Listener::Exit>(&l);
    c.AddOnDown<&Listener::Down>(&l);
    c.AddOnUp<&Listener::Up>(&l);
    c.AddOnClick<&Listener::Click>(&l);
}

class ObjectTapCatcherTest : public ::testing::Test {
  protected:
    pm::framework::Engine engine;
    // The engine owns the component and this is only a reference to it. The engine member must be
    // declared first, because members are initialised in order of declaration.
    ObjectTapCatcher& catcher = engine.createObject("character").addComponent<ObjectTapCatcher>();
    Listener listener;
};

}  // namespace

TEST_F(ObjectTapCatcherTest, EachNoticeRaisesItsOwnEvent) {
    const std::vector<std::pair<std::function<void()>, std::string>> notices = {
        {[&] { catcher.onMouseEnter(); }, "enter"},      {[&] { catcher.onMouseExit(); }, "exit"},
        {[&] { catcher.onMouseDown(); }, "down"},        {[&] { catcher.onMouseUp(); }, "up"},
        {[&] { catcher.onMouseUpAsButton(); }, "click"},
    };
    listenToAll(catcher, listener);
    for (const auto& [deliver, heard] : notices) {
        // Clearing the list before each notice lets the comparison with a single word also show
        // that no other event was raised.
        listener.heard.clear();
        deliver();
        EXPECT_EQ(listener.heard, std::vector<std::string>{heard});
    }
}

TEST_F(ObjectTapCatcherTest, NoticesWithoutHandlersDoNothing) {
    catcher.onMouseEnter();
    catcher.onMouseDown();
    catcher.onMouseUp();
    catcher.onMouseUpAsButton();
    catcher.onMouseExit();
    catcher.AddOnClick<&Listener::Click>(&listener);
    // Adding and then removing the same handler must bring the event back to having no listeners.
    catcher.RemoveOnClick<&Listener::Click>(&listener);
    catcher.onMouseUpAsButton();
    EXPECT_TRUE(listener.heard.empty());
}

// Registrations are not merged: the same handler added twice runs twice for one click.
TEST_F(ObjectTapCatcherTest, HandlerAddedTwiceHearsEachClickTwice) {
    catcher.AddOnClick<&Listener::Click>(&listener);
    catcher.AddOnClick<&Listener::Click>(&listener);
    catcher.onMouseUpAsButton();
    EXPECT_EQ(listener.heard.size(), 2u);
}

namespace {

// The engine's pointer-over-object tracker, fed by hand with what lies under the pointer.
struct PointerOverObjects {
    pm::framework::ObjectPointerTracker tracker;
    // As used here, the flags stand for pressed in this step, released in this step, and held
    // down. A press sets the first and the third together; on release the third is already false.
    void hover(pm::framework::SceneObject* under) { tracker.update({false, false, false}, under); }
    void press(pm::framework::SceneObject* under) { tracker.update({true, false, true}, under); }
    void hold(pm::framework::SceneObject* under) { tracker.update({false, false, true}, under); }
    void release(pm::framework::SceneObject* under) { tracker.update({false, true, false}, under); }
};

}  // namespace

TEST_F(ObjectTapCatcherTest, ReleaseAwayFromTheColliderIsAnUpButNoClick) {
    listenToAll(catcher, listener);
    PointerOverObjects pointer;
    auto* character = &catcher.sceneObject();
    pointer.hover(character);
    pointer.press(character);
    // Leaving with the button held raises an exit, yet the pressed object is remembered, so it
    // still gets its up when nothing lies under the pointer.
    pointer.hold(nullptr);
    pointer.release(nullptr);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"enter", "down", "exit", "up"}));
}

TEST_F(ObjectTapCatcherTest, ReleaseOverTheColliderIsAnUpThenAClick) {
    listenToAll(catcher, listener);
    PointerOverObjects pointer;
    auto* character = &catcher.sceneObject();
    // There is no hover before this press, so a single update has to deliver enter and then down.
    pointer.press(character);
    pointer.hold(nullptr);
    // Coming back before the release restores the click; having left in between does not cancel
    // it.
    pointer.hold(character);
    pointer.release(character);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"enter", "down", "exit", "enter", "up", "click"}));
}
