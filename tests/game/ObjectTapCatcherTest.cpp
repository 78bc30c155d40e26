#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ObjectTapCatcher.h"
#include "framework/core/Engine.h"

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

void listenToAll(ObjectTapCatcher& c, Listener& l) {
    c.AddOnEnter(&l, &Listener::Enter);
    c.AddOnExit(&l, &Listener::Exit);
    c.AddOnDown(&l, &Listener::Down);
    c.AddOnUp(&l, &Listener::Up);
    c.AddOnClick(&l, &Listener::Click);
}

class ObjectTapCatcherTest : public ::testing::Test {
  protected:
    pm::framework::Engine engine;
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
    catcher.AddOnClick(&listener, &Listener::Click);
    catcher.RemoveOnClick(&listener, &Listener::Click);
    catcher.onMouseUpAsButton();
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(ObjectTapCatcherTest, HandlerAddedTwiceHearsEachClickTwice) {
    catcher.AddOnClick(&listener, &Listener::Click);
    catcher.AddOnClick(&listener, &Listener::Click);
    catcher.onMouseUpAsButton();
    EXPECT_EQ(listener.heard.size(), 2u);
}
