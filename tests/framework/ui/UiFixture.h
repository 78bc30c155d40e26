/*
 * Sets up an engine with a UI system, a simulated pointer and a root canvas for UI tests to build
 * on. A test adds elements, attaches recorders to them and then drives the pointer; the gesture
 * helpers pass a position to the pointer and run a frame, in which the UI system can call the
 * handlers. The recorders share one log of strings, which the test reads and empties with take().
 */
#pragma once
// A canvas on a 1080 x 1920 screen (canvas scale 1, so canvas units are pixels) and a
// recorder of pointer events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Engine.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiSystem.h"
#include "platform/input/PointerInput.h"

namespace pm::testing {

namespace fw = pm::framework;

// Writes each call as the object's name, a dot and the event, such as "button.down". Begin and
// drag add the movement, cut to whole numbers towards zero: a delta of (12.7, -3.2) gives
// "button.drag(12,-3)".
class PointerRecorder : public fw::Component, public fw::UiPointerHandler {
public:
    PointerRecorder(std::vector<std::string>& log, fw::UiPointerEventMask kinds)
        : log_(log), kinds_(kinds) {}
    // The handlers below log whatever reaches them; what a recorder is interested in is declared
    // by this mask alone.
    fw::UiPointerEventMask uiPointerEvents() const override { return kinds_; }
    void onPointerEnter(const fw::PointerEventData&) override { add("enter"); }
    void onPointerExit(const fw::PointerEventData&) override { add("exit"); }
    void onPointerDown(const fw::PointerEventData&) override { add("down"); }
    void onPointerUp(const fw::PointerEventData&) override { add("up"); }
    void onPointerClick(const fw::PointerEventData&) override { add("click"); }
    void onBeginDrag(const fw::PointerEventData& d) override { add("begin", d.delta); }
    void onDrag(const fw::PointerEventData& d) override { add("drag", d.delta); }
    void onEndDrag(const fw::PointerEventData&) override { add("end"); }

private:
    void add(const std::string& what) { log_.push_back(sceneObject().name() + "." + what); }
    void add(const std::string& what, glm::vec2 delta) {
        add(what + "(" + std::to_string(static_cast<int>(delta.x)) + "," +
            std::to_string(static_cast<int>(delta.y)) + ")");
    }
    // Held by reference, so all recorders of a test write to one list and the order of events
    // between objects is kept.
    std::vector<std::string>& log_;
    fw::UiPointerEventMask kinds_;
};

// Every kind but enter and exit, so gesture logs stay about the gesture.
constexpr fw::UiPointerEventMask kGestureEvents =
    fw::kAllUiPointerEvents & ~(static_cast<fw::UiPointerEventMask>(fw::UiPointerEvent::Enter) |
                                static_cast<fw::UiPointerEventMask>(fw::UiPointerEvent::Exit));

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        pointer.setScreenSize(1080, 1920);
        // Stepping the UI each frame needs the system added; looking it up through the engine
        // needs it provided.
        engine.addSystem(ui);
        engine.provide<fw::UiSystem>(&ui);
        canvas = &engine.createObject("canvas");
        canvas->addComponent<fw::Canvas>();
    }

    // An element centred at (x, y) on the screen, in pixels, under parent (the canvas by default).
    fw::SceneObject& element(const std::string& name, glm::vec2 centre, glm::vec2 size,
                             fw::SceneObject* parent = nullptr) {
        fw::SceneObject& o = engine.createObject(name, parent ? parent : canvas);
        auto& rect = o.addComponent<fw::UiRect>();
        // Both anchors on the parent's bottom-left corner make the size absolute and let the
        // position count from that corner.
        rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
        if (parent) {
            // Children are placed relative to their parent's bottom-left corner.
            const fw::ScreenRect p = parent->getComponent<fw::UiRect>()->screenRect();
            // For a 400 by 400 parent centred at (540, 960) the corner is (340, 760), so a child
            // asked for at (540, 960) gets (200, 200). This mixes pixels with canvas units and so
            // holds at canvas scale 1. The parent must have a UiRect.
            centre -= p.min;
        }
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        o.addComponent<fw::Image>();
        return o;
    }

    PointerRecorder& record(fw::SceneObject& o, fw::UiPointerEventMask kinds = kGestureEvents) {
        return o.addComponent<PointerRecorder>(log, kinds);
    }

    void step(float dt = 0.02f) {
        engine.frame(dt);
        // Comes after the engine's frame, so that input given before step() is still there for
        // that frame to read.
        pointer.beginFrame();
    }
    void press(glm::vec2 p) {
        pointer.press(p.x, p.y);
        step();
    }
    void moveTo(glm::vec2 p) {
        pointer.moveTo(p.x, p.y);
        step();
    }
    void release(glm::vec2 p) {
        pointer.release(p.x, p.y);
        step();
    }
    // Takes two frames, so the press and the release are seen one after the other at the same
    // point.
    void tap(glm::vec2 p) {
        press(p);
        release(p);
    }
    // Hands over the log and leaves it empty, so the next call returns just what happened since
    // this one.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    fw::Engine engine;
    pm::platform::PointerInput pointer;
    // Built from the engine and the pointer, which therefore have to be declared before it.
    fw::UiSystem ui{engine, pointer};
    fw::SceneObject* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace pm::testing
