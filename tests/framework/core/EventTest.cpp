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
        event->remove<&Recorder::removeSelf>(this);
    }
    void addOther(int v) {
        log->push_back(name + ":" + std::to_string(v));
        event->add<&Recorder::onValue>(this);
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
    e.add<&Recorder::onValue>(&a);
    EXPECT_FALSE(e.absent());
    e.remove<&Recorder::onValue>(&a);
    EXPECT_TRUE(e.absent());
    EXPECT_TRUE(log.empty());
}

TEST(Event, AddTwiceCallsTwiceAndRemoveTakesOutTheLastEqual) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.add<&Recorder::onValue>(&a);
    e.add<&Recorder::onValue>(&b);
    e.add<&Recorder::onValue>(&a);
    e.raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    log.clear();
    e.remove<&Recorder::onValue>(&a);  // the last "a", so the order is a, b
    e.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST(Event, EqualityIsByReceiverAndOperation) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.add<&Recorder::onValue>(&a);
    e.add<&Recorder::other>(&a);
    e.remove<&Recorder::onValue>(&b);     // another receiver: unchanged
    e.remove<&Recorder::removeSelf>(&a);  // never added: unchanged
    e.raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "a-other:3"}));
    log.clear();
    e.remove<&Recorder::onValue>(&a);
    e.raise(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a-other:4"}));
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::vector<std::string> log;
    Event<int> e;
    Recorder remover{&log, "r", &e}, adder{&log, "add", &e}, c{&log, "c"};
    e.add<&Recorder::removeSelf>(&remover);
    e.add<&Recorder::addOther>(&adder);
    e.add<&Recorder::onValue>(&c);
    e.raise(1);
    // The removed handler ran and the added one did not.
    EXPECT_EQ(log, (std::vector<std::string>{"r:1", "add:1", "c:1"}));
    log.clear();
    e.remove<&Recorder::addOther>(&adder);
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
        void run(int) { e->remove<&Recorder::onValue>(victim); }
    } killer{&e, &second};
    e.add<&Killer::run>(&killer);
    e.add<&Recorder::onValue>(&second);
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
    e.add<&Counter::result>(&a);
    e.add<&Counter::result>(&b);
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
    e.add<&Base::spoken>(&both);
    e.add<&Base::plain>(&both);
    e.add<&Both::own>(&both);
    e.raise(2);
    EXPECT_EQ(both.heard, (std::vector<int>{2, 20, 200}));
    e.remove<&Base::plain>(&both);
    both.heard.clear();
    e.raise(3);
    EXPECT_EQ(both.heard, (std::vector<int>{3, 300}));
}

TEST(Event, RemovalMatchesTheObjectWhicheverPointerTypeAddedIt) {
    Both both;
    Base* asBase = &both;
    ASSERT_NE(static_cast<void*>(asBase), static_cast<void*>(&both));  // Left comes first
    Event<int> e;
    e.add<&Base::plain>(asBase);
    e.add<&Base::spoken>(&both);
    e.remove<&Base::plain>(&both);    // added through the base, removed through the derived
    e.remove<&Base::spoken>(asBase);  // and the other way round
    EXPECT_TRUE(e.absent());

    Both other;
    e.add<&Base::plain>(asBase);
    e.remove<&Base::plain>(static_cast<Base*>(&other));  // same operation, another object
    e.remove<&Base::spoken>(&both);                      // same object, another operation
    EXPECT_EQ(e.handlerCount(), 1u);
}

namespace {

// Handlers whose parameters only convert to the event's: each would be handed a value or a copy
// other than what the raiser passed, so none of them may bind.
struct Converting {
    void onDouble(double) {}
    void onFloat(float) {}
    void onLongLong(long long) {}
    void onInt(int) {}
    void onIntRef(const int&) {}
    void onStringCopy(std::string) {}
    void onStringRef(const std::string&) {}
    void onStringMutable(std::string&) {}
    void onNothing() {}
    void onConst(int) const {}
    void onNoexcept(int) noexcept {}
    int returnsInt() { return 0; }
    long returnsLong(float) { return 0; }
    int returnsIntFromFloat(float) { return 0; }
};
struct Unrelated {};

template <class E, auto Method, class C>
constexpr bool binds = requires(E e, C* c) {
    e.template add<Method>(c);
};
template <class E, auto Method, class C>
constexpr bool unbinds = requires(E e, C* c) {
    e.template remove<Method>(c);
};

using C = Converting;
// Exact parameter lists bind, const and noexcept operations included.
static_assert(binds<Event<float>, &C::onFloat, C>);
static_assert(binds<Event<int>, &C::onInt, C>);
static_assert(binds<Event<const std::string&>, &C::onStringRef, C>);
static_assert(binds<Event<>, &C::onNothing, C>);
static_assert(binds<Event<int>, &C::onConst, const C>);
static_assert(binds<Event<int>, &C::onNoexcept, C>);
static_assert(binds<FunctionEvent<int, float>, &C::returnsIntFromFloat, C>);
// Converting, widening, narrowing, copying and rebinding parameters do not.
static_assert(!binds<Event<float>, &C::onDouble, C>);
static_assert(!binds<Event<double>, &C::onFloat, C>);
static_assert(!binds<Event<int>, &C::onLongLong, C>);
static_assert(!binds<Event<long long>, &C::onInt, C>);
static_assert(!binds<Event<int>, &C::onIntRef, C>);
static_assert(!binds<Event<const std::string&>, &C::onStringCopy, C>);
static_assert(!binds<Event<std::string>, &C::onStringRef, C>);
static_assert(!binds<Event<const std::string&>, &C::onStringMutable, C>);
static_assert(!binds<Event<int>, &C::onNothing, C>);
static_assert(!binds<Event<>, &C::onInt, C>);
// Handlers return exactly the event's result; a receiver must be the operation's class.
static_assert(!binds<Event<>, &C::returnsInt, C>);
static_assert(!binds<FunctionEvent<int, float>, &C::returnsLong, C>);
static_assert(!binds<Event<int>, &C::onInt, const C>);
static_assert(!binds<Event<int>, &C::onInt, Unrelated>);
static_assert(!unbinds<Event<float>, &C::onDouble, C>);

// Records exactly what arrived, so a copy or a conversion on the way shows.
struct Exact {
    const std::string* seen = nullptr;
    float f = 0;
    long long big = 0;
    void onString(const std::string& s) { seen = &s; }
    void onFloat(float v) { f = v; }
    void onLongLong(long long v) { big = v; }
};

}  // namespace

TEST(Event, HandlersReceiveTheRaisersOwnArguments) {
    Exact exact;
    Event<const std::string&> text;
    Event<float> number;
    Event<long long> big;
    text.add<&Exact::onString>(&exact);
    number.add<&Exact::onFloat>(&exact);
    big.add<&Exact::onLongLong>(&exact);
    const std::string word = "Enter ";
    text.raise(word);
    number.raise(0.1f);
    big.raise(-5);
    EXPECT_EQ(exact.seen, &word);
    EXPECT_EQ(exact.f, 0.1f);
    EXPECT_EQ(exact.big, -5);
}
