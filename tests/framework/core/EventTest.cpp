#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Event.h"

using pm::framework::Event;
using pm::framework::FunctionEvent;

namespace {

struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* event = nullptr;
    void onValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void other(int v) { log->push_back(name + "-other:" + std::to_string(v)); }
    void removeSelf(int v) {
        log->push_back(name + ":" + std::to_string(v));
        event->remove(this, &Recorder::removeSelf);
    }
    void addOther(int v) {
        log->push_back(name + ":" + std::to_string(v));
        event->add(this, &Recorder::onValue);
    }
};

struct Counter {
    int value = 0;
    int result(float f) { return value + static_cast<int>(f); }
};

}  // namespace

TEST(Event, AbsentUntilAddedAndAfterLastRemoved) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Event<int> e;
    EXPECT_TRUE(e.absent());
    e.raise(1);  // no handler: nothing happens
    e.add(&a, &Recorder::onValue);
    EXPECT_FALSE(e.absent());
    e.remove(&a, &Recorder::onValue);
    EXPECT_TRUE(e.absent());
    EXPECT_TRUE(log.empty());
}

TEST(Event, AddTwiceCallsTwiceAndRemoveTakesOutTheLastEqual) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.add(&a, &Recorder::onValue);
    e.add(&b, &Recorder::onValue);
    e.add(&a, &Recorder::onValue);
    e.raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    log.clear();
    e.remove(&a, &Recorder::onValue);  // the last "a", so the order is a, b
    e.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST(Event, EqualityIsByReceiverAndOperation) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.add(&a, &Recorder::onValue);
    e.add(&a, &Recorder::other);
    e.remove(&b, &Recorder::onValue);  // another receiver: unchanged
    e.remove(&a, &Recorder::removeSelf);  // never added: unchanged
    e.raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "a-other:3"}));
    log.clear();
    e.remove(&a, &Recorder::onValue);
    e.raise(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a-other:4"}));
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::vector<std::string> log;
    Event<int> e;
    Recorder remover{&log, "r", &e}, adder{&log, "add", &e}, c{&log, "c"};
    e.add(&remover, &Recorder::removeSelf);
    e.add(&adder, &Recorder::addOther);
    e.add(&c, &Recorder::onValue);
    e.raise(1);
    // The removed handler ran and the added one did not.
    EXPECT_EQ(log, (std::vector<std::string>{"r:1", "add:1", "c:1"}));
    log.clear();
    e.remove(&adder, &Recorder::addOther);
    e.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c:2", "add:2"}));
}

TEST(Event, RemovingAnotherHandlerDuringARaiseStillCallsIt) {
    std::vector<std::string> log;
    Event<int> e;
    Recorder first{&log, "first", &e}, second{&log, "second"};
    struct Killer {
        Event<int>* e;
        Recorder* victim;
        void run(int) { e->remove(victim, &Recorder::onValue); }
    } killer{&e, &second};
    e.add(&killer, &Killer::run);
    e.add(&second, &Recorder::onValue);
    e.raise(5);
    EXPECT_EQ(log, (std::vector<std::string>{"second:5"}));
    log.clear();
    e.raise(6);
    EXPECT_TRUE(log.empty());
}

TEST(Event, FunctionEventReturnsTheLastHandlersResult) {
    FunctionEvent<int, float> e;
    EXPECT_FALSE(e.raise(1.0f).has_value());
    Counter a{10}, b{20};
    e.add(&a, &Counter::result);
    e.add(&b, &Counter::result);
    EXPECT_EQ(e.raise(1.0f), 21);
}

namespace {

// Handlers on a class with two bases and a virtual operation: the receiver's address differs
// from the handler's base, and the virtual call must reach the override.
struct Left {
    virtual ~Left() = default;
    int left = 1;
};
struct Base {
    virtual ~Base() = default;
    virtual void spoken(int v) { heard.push_back(-v); }
    void plain(int v) { heard.push_back(v * 10); }
    std::vector<int> heard;
};
struct Both : Left, Base {
    void spoken(int v) override { heard.push_back(v); }
    void own(int v) { heard.push_back(v * 100); }
};

}  // namespace

TEST(Event, HandlersOnBaseClassesAndVirtualOperationsReachTheRightObject) {
    Both both;
    Event<int> e;
    e.add(&both, &Base::spoken);
    e.add(&both, &Base::plain);
    e.add(&both, &Both::own);
    e.raise(2);
    EXPECT_EQ(both.heard, (std::vector<int>{2, 20, 200}));
    e.remove(&both, &Base::plain);
    both.heard.clear();
    e.raise(3);
    EXPECT_EQ(both.heard, (std::vector<int>{3, 300}));
}
