/*
 * Checks a component that turns UI pointer, drag and move callbacks into separate events with
 * handlers of their own. The first half calls the callbacks directly with fixed data and compares
 * what a listener recorded, what reached the captured log, and how the image's alpha and the
 * object's active flag changed. The second half sends real pointer gestures through the UI
 * fixture, where the catcher and the panel behind it write to one shared log, so the expected
 * lists also fix the order between the two. Handlers are bound by address, so a listener has to
 * outlive the deliveries made to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/SpriteTapCatcher.h"
#include "framework/core/Engine.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiFixture.h"
#include "platform/core/ScopedLogCapture.h"

using GAME::Common::SpriteTapCatcher;
using pm::framework::MoveEventData;
using pm::framework::PointerEventData;
using pm::platform::LogLevel;
using pm::platform::LogLine;

namespace {

// Keeps event names in order of arrival. The enter, exit, down, up and click handlers take no
// argument, while the drag and move handlers receive the event data and also store its vector in
// deltas.
struct Listener {
    std::vector<std::string> heard;
    std::vector<glm::vec2> deltas;
    void Enter() { heard.push_back("enter"); }
    void Exit() { heard.push_back("exit"); }
    void Down() { heard.push_back("down"); }
    void Up() { heard.push_back("up"); }
    void Click() { heard.push_back("click"); }
    void BeginDrag(const PointerEventData& d) {
        heard.push_back("begin"), deltas.push_back(d.delta);
    }
    void Drag(const PointerEventData& d) { heard.push_back("drag"), deltas.push_back(d.delta); }
    void EndDrag(const PointerEventData& d) { heard.push_back("end"), deltas.push_back(d.delta); }
    void Move(const MoveEventData& d) { heard.push_back("move"), deltas.push_back(d.moveVector); }
};

void listenToAll(SpriteTapCatcher& c, Listener& l) {
    c.AddOnEnter<&Listener::Enter>(&l);
    c.AddOnExit<&Listener::Exit>(&l);
    c.AddOnDown<&Listener::Down>(&l);
    c.AddOnUp<&Listener::Up>(&l);
    c.AddOnClick<&Listener::Click>(&l);
    c.AddBeginDrag<&Listener::BeginDrag>(&l);
    c.AddDrag<&Listener::Drag>(&l);
    c.AddEndDrag<&Listener::EndDrag>(&l);
    c.AddMove<&Listener::Move>(&l);
}

struct Callback {
    std::string name;
    std::function<void(SpriteTapCatcher&)> deliver;
    std::string heard;    // what the listener hears
    std::string logLine;  // what the log shows with showLog on; empty: nothing
};

// Position, delta and the third vector all differ, so a handler given the wrong one would fail the
// comparison with (3, -4).
const PointerEventData kData{{5.0f, 6.0f}, {3.0f, -4.0f}, {1.0f, 1.0f}, true};

// One row for each callback of the catcher. The drag and move rows have an empty log line because
// showLog covers just the enter, exit, down, up and click callbacks.
std::vector<Callback> callbacks() {
    return {
        {"Enter", [](SpriteTapCatcher& c) { c.onPointerEnter(kData); }, "enter",
         "Enter controlImage"},
        {"Exit", [](SpriteTapCatcher& c) { c.onPointerExit(kData); }, "exit", "Exit controlImage"},
        {"Down", [](SpriteTapCatcher& c) { c.onPointerDown(kData); }, "down", "Down controlImage"},
        {"Up", [](SpriteTapCatcher& c) { c.onPointerUp(kData); }, "up", "Up controlImage"},
        {"Click", [](SpriteTapCatcher& c) { c.onPointerClick(kData); }, "click",
         "Click controlImage"},
        {"BeginDrag", [](SpriteTapCatcher& c) { c.onBeginDrag(kData); }, "begin", ""},
        {"Drag", [](SpriteTapCatcher& c) { c.onDrag(kData); }, "drag", ""},
        {"EndDrag", [](SpriteTapCatcher& c) { c.onEndDrag(kData); }, "end", ""},
        {"Move",
         [](SpriteTapCatcher& c) {
             // Move has its own data type, but it carries the same vector as kData's delta so that
             // one expectation fits every row.
             c.onMove(MoveEventData{{3.0f, -4.0f}});
         },
         "move", ""},
    };
}

class SpriteTapCatcherTest : public ::testing::Test {
  protected:
    SpriteTapCatcherTest()
        : object(engine.createObject("controlImage")),
          image(object.addComponent<pm::framework::Image>()),
          catcher(object.addComponent<SpriteTapCatcher>()) {}

    // Members are initialised in this order: the engine must exist before it can create the
    // object, and the object before components can be added to it.
    pm::framework::Engine engine;
    pm::framework::SceneObject& object;
    pm::framework::Image& image;
    SpriteTapCatcher& catcher;
};

}  // namespace

TEST_F(SpriteTapCatcherTest, EachCallbackRaisesItsOwnEventWithItsData) {
    for (const Callback& cb : callbacks()) {
        // A new catcher and listener for each row keep events of earlier rows out of the
        // comparison.
        auto& fresh = engine.createObject("controlImage").addComponent<SpriteTapCatcher>();
        Listener listener;
        listenToAll(fresh, listener);
        cb.deliver(fresh);
        // Comparing the whole list shows both that the right event was raised and that the other
        // eight stayed silent.
        EXPECT_EQ(listener.heard, std::vector<std::string>{cb.heard}) << cb.name;
        // Runs zero times for the five pointer rows, whose handlers store no delta.
        for (const glm::vec2& delta : listener.deltas)
            EXPECT_EQ(delta, glm::vec2(3.0f, -4.0f)) << cb.name;
    }
}

TEST_F(SpriteTapCatcherTest, ShowLogWritesThePointerCallbacksEvenWithoutHandlers) {
    catcher.showLog = true;
    for (const Callback& cb : callbacks()) {
        // A new capture for each row means lines() holds what this one callback wrote, which is
        // nothing for the drag and move rows.
        pm::platform::ScopedLogCapture capture;
        cb.deliver(catcher);
        const std::vector<LogLine> expected =
            cb.logLine.empty() ? std::vector<LogLine>{}
                               : std::vector<LogLine>{{LogLevel::info, cb.logLine}};
        EXPECT_EQ(capture.lines(), expected) << cb.name;
    }
}

TEST_F(SpriteTapCatcherTest, ShowLogOffWritesNothing) {
    Listener listener;
    listenToAll(catcher, listener);
    pm::platform::ScopedLogCapture capture;
    for (const Callback& cb : callbacks()) cb.deliver(catcher);
    EXPECT_TRUE(capture.lines().empty());
    // All nine events being heard shows that the empty log comes from showLog being off and not
    // from callbacks that were never delivered.
    EXPECT_EQ(listener.heard.size(), callbacks().size());
}

TEST_F(SpriteTapCatcherTest, LogLineComesBeforeTheHandlers) {
    catcher.showLog = true;
    pm::platform::ScopedLogCapture capture;
    struct Checker {
        pm::platform::ScopedLogCapture* capture;
        std::size_t linesSeen = 0;
        // Counts the lines while the event is being raised: 1 if the log was written first, 0 if
        // the handlers ran first. A check after the callback could not tell the two orders apart.
        void Down() { linesSeen = capture->lines().size(); }
    } checker{&capture};
    catcher.AddOnDown<&Checker::Down>(&checker);
    catcher.onPointerDown(kData);
    EXPECT_EQ(checker.linesSeen, 1u);
}

TEST_F(SpriteTapCatcherTest, HandlerAddedTwiceHearsTwiceUntilRemovedOnce) {
    Listener listener;
    catcher.AddOnDown<&Listener::Down>(&listener);
    catcher.AddOnDown<&Listener::Down>(&listener);
    catcher.onPointerDown(kData);
    // The list is never cleared, so the totals add up: 2 from the double registration, then 2 + 1
    // = 3 with one registration left, then 3 + 0 = 3 with none.
    EXPECT_EQ(listener.heard.size(), 2u);
    catcher.RemoveOnDown<&Listener::Down>(&listener);
    catcher.onPointerDown(kData);
    EXPECT_EQ(listener.heard.size(), 3u);
    catcher.RemoveOnDown<&Listener::Down>(&listener);
    catcher.onPointerDown(kData);
    EXPECT_EQ(listener.heard.size(), 3u);
}

TEST_F(SpriteTapCatcherTest, RemovingOneEventsHandlerLeavesTheOthers) {
    Listener listener;
    listenToAll(catcher, listener);
    catcher.RemoveOnUp<&Listener::Up>(&listener);
    catcher.RemoveDrag<&Listener::Drag>(&listener);
    // The two callbacks without a handler are delivered first, so the expected list holds just the
    // later two, in the order of delivery.
    catcher.onPointerUp(kData);
    catcher.onDrag(kData);
    catcher.onPointerDown(kData);
    catcher.onEndDrag(kData);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"down", "end"}));
}

TEST_F(SpriteTapCatcherTest, VisibleChangesOnlyTheImagesAlpha) {
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    catcher.Visible(false);
    EXPECT_EQ(image.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.01f));
    EXPECT_FALSE(catcher.Visible());
    EXPECT_FALSE(catcher.visible);
    catcher.Visible(true);
    // Showing sets the alpha to 0.5 and does not bring back the 1.0 the image had before it was
    // hidden.
    EXPECT_EQ(image.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(catcher.Visible());
}

TEST_F(SpriteTapCatcherTest, VisibleReadsTheSceneValueUntilWritten) {
    // Writing the field directly changes what the getter returns but leaves the image alone; the
    // alpha changes when the setter is called.
    catcher.visible = false;
    EXPECT_FALSE(catcher.Visible());
    EXPECT_EQ(image.color.a, 1.0f);
}

TEST(SpriteTapCatcherWithoutImage, VisibleIsStillRemembered) {
    pm::framework::Engine engine;
    // There is no Image on this object, so the setter has no colour to change and must still store
    // the value.
    auto& catcher = engine.createObject("bare").addComponent<SpriteTapCatcher>();
    catcher.Visible(false);
    EXPECT_FALSE(catcher.Visible());
}

TEST_F(SpriteTapCatcherTest, ActiveIsTheObjectsOwnFlag) {
    auto& parent = engine.createObject("screen");
    object.setParent(&parent);
    parent.setActive(false);
    // The parent is inactive, so the object is not active in the scene, yet its own flag is still
    // true and that is what Active() reports.
    EXPECT_TRUE(catcher.Active());
    catcher.Active(false);
    EXPECT_FALSE(catcher.Active());
    EXPECT_FALSE(object.activeSelf());
    catcher.Active(true);
    EXPECT_TRUE(object.activeSelf());
}

// The catcher on a screen element as the game uses it: the pointer's gestures reach it through
// the UI system's router, and what it takes does not leak to the panel behind it.
namespace {

struct LoggingListener {
    std::vector<std::string>* log;
    void add(const std::string& what) { log->push_back("catcher." + what); }
    void addDelta(const std::string& what, glm::vec2 d) {
        // The cast drops any fraction, which costs nothing here because the gestures move by whole
        // pixels.
        add(what + "(" + std::to_string(static_cast<int>(d.x)) + "," +
            std::to_string(static_cast<int>(d.y)) + ")");
    }
    void Enter() { add("enter"); }
    void Exit() { add("exit"); }
    void Down() { add("down"); }
    void Up() { add("up"); }
    void Click() { add("click"); }
    void BeginDrag(const PointerEventData& d) { addDelta("begin", d.delta); }
    void Drag(const PointerEventData& d) { addDelta("drag", d.delta); }
    void EndDrag(const PointerEventData&) { add("end"); }
};

// A 400 x 400 control area centred on the screen (340..740 by 760..1160) on a panel that takes
// every pointer event.
class RoutedCatcherTest : public pm::testing::UiFixture {
  protected:
    static constexpr glm::vec2 kCentre{540.0f, 960.0f};

    RoutedCatcherTest() {
        pm::framework::SceneObject& panel = element("panel", kCentre, {1000, 1800});
        record(panel, pm::framework::kAllUiPointerEvents);
        control = &element("controlImage", kCentre, {400, 400}, &panel);
        catcher = &control->addComponent<SpriteTapCatcher>();
        // The listener's log pointer has no initial value, so it has to be set before the first
        // event is delivered.
        listener.log = &log;
        catcher->AddOnEnter<&LoggingListener::Enter>(&listener);
        catcher->AddOnExit<&LoggingListener::Exit>(&listener);
        catcher->AddOnDown<&LoggingListener::Down>(&listener);
        catcher->AddOnUp<&LoggingListener::Up>(&listener);
        catcher->AddOnClick<&LoggingListener::Click>(&listener);
        catcher->AddBeginDrag<&LoggingListener::BeginDrag>(&listener);
        catcher->AddDrag<&LoggingListener::Drag>(&listener);
        catcher->AddEndDrag<&LoggingListener::EndDrag>(&listener);
        // The panel covers 40..1040 by 60..1860, so (20, 20) is outside both elements and the
        // first move of a test raises the enter events.
        moveTo({20.0f, 20.0f});  // the pointer starts over nothing
        // Throws away whatever the set-up logged, so a test reads just its own events.
        take();
    }

    pm::framework::SceneObject* control = nullptr;
    SpriteTapCatcher* catcher = nullptr;
    LoggingListener listener;
};

using Log = std::vector<std::string>;

struct RoutedGesture {
    const char* name;
    glm::vec2 press;               // offset from the centre
    std::vector<glm::vec2> moves;  // offsets while held, one frame each
    glm::vec2 release;
    Log expected;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes.
void PrintTo(const RoutedGesture& g, std::ostream* os) {
    *os << g.name;
}

class RoutedGestureTest : public RoutedCatcherTest,
                          public ::testing::WithParamInterface<RoutedGesture> {};

}  // namespace

TEST_P(RoutedGestureTest, TheGestureReachesTheCatcherAndStopsThere) {
    const RoutedGesture& g = GetParam();
    press(kCentre + g.press);
    for (glm::vec2 m : g.moves) moveTo(kCentre + m);
    release(kCentre + g.release);
    EXPECT_EQ(take(), g.expected);
}

// The first move of a drag raises both begin and drag with the delta from the press; later drags
// carry the step since the previous position. In Slide the offsets 0,0 then 30,0 then 60,-20 give
// begin(30,0), drag(30,0) and drag(30,-20), and the drag suppresses the click. In PressBeside the
// press lands at y = 1360, below the area's edge at 1160 but on the panel.
INSTANTIATE_TEST_SUITE_P(
    Gestures, RoutedGestureTest,
    ::testing::Values(
        RoutedGesture{
            "Tap",
            {0, 0},
            {},
            {0, 0},
            {"catcher.enter", "panel.enter", "catcher.down", "catcher.up", "catcher.click"}},
        RoutedGesture{"Slide",
                      {0, 0},
                      {{30, 0}, {60, -20}},
                      {60, -20},
                      {"catcher.enter", "panel.enter", "catcher.down", "catcher.begin(30,0)",
                       "catcher.drag(30,0)", "catcher.drag(30,-20)", "catcher.end", "catcher.up"}},
        // Up and the drag's end reach the catcher wherever the finger lifts; no click.
        RoutedGesture{"LiftOffTheArea",
                      {0, 0},
                      {{0, 300}},
                      {0, 300},
                      {"catcher.enter", "panel.enter", "catcher.down", "catcher.exit",
                       "catcher.begin(0,300)", "catcher.drag(0,300)", "catcher.end", "catcher.up"}},
        // A press beside the area goes to the panel; sliding onto the area drags the panel.
        RoutedGesture{"PressBeside",
                      {0, 400},
                      {{0, 0}},
                      {0, 0},
                      {"panel.enter", "panel.down", "catcher.enter", "panel.begin(0,-400)",
                       "panel.drag(0,-400)", "panel.end", "panel.up"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(RoutedCatcherTest, AnAlmostInvisibleAreaStillCatchesAndAnInactiveOneDoesNot) {
    catcher->Visible(false);
    tap(kCentre);
    EXPECT_EQ(take(),
              (Log{"catcher.enter", "panel.enter", "catcher.down", "catcher.up", "catcher.click"}));
    // Leaves both elements so that the next tap raises enter again; the exit events this causes
    // are dropped by the take() that follows.
    moveTo({20.0f, 20.0f});
    take();
    catcher->Active(false);
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"panel.enter", "panel.down", "panel.up", "panel.click"}));
}

TEST_F(RoutedCatcherTest, ShowLogNamesEachRoutedCallback) {
    catcher->showLog = true;
    pm::platform::ScopedLogCapture capture;
    tap(kCentre);
    EXPECT_EQ(capture.texts(LogLevel::info),
              (std::vector<std::string>{"Enter controlImage", "Down controlImage",
                                        "Up controlImage", "Click controlImage"}));
}
