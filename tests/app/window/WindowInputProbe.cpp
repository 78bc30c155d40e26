// Opens the game's real window with one full-screen element and prints every pointer event
// the UI layer delivers to it, one line each, until a drag has ended and the pointer is up.
// The window test drives it from outside with xdotool under Xvfb.
#include <chrono>
#include <cstdio>
#include <thread>

#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/render/RenderSystem.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiSystem.h"
#include "platform/render/Window.h"

namespace fw = pm::framework;

namespace {

class EventPrinter : public fw::Component, public fw::UiPointerHandler {
public:
    bool done = false;
    void onPointerDown(const fw::PointerEventData&) override { say("down"); }
    void onPointerUp(const fw::PointerEventData&) override {
        say("up");
        if (dragged_) done = true;
    }
    void onBeginDrag(const fw::PointerEventData&) override {
        dragged_ = true;
        say("begin-drag");
    }
    void onDrag(const fw::PointerEventData& e) override {
        if (!saidDrag_) say("drag");
        saidDrag_ = true;
        total_ += e.delta;
    }
    void onEndDrag(const fw::PointerEventData&) override {
        std::printf("end-drag total %.0f %.0f\n", total_.x, total_.y);
        std::fflush(stdout);
    }

private:
    void say(const char* what) {
        std::printf("%s\n", what);
        std::fflush(stdout);
    }
    bool dragged_ = false;
    bool saidDrag_ = false;
    glm::vec2 total_{0.0f};
};

}  // namespace

int main() {
    pm::platform::Window window;
    fw::Engine engine;
    const glm::ivec2 size = window.drawableSize();
    fw::InputSystem input(engine, size.x, size.y);
    fw::UiSystem ui(engine, input.pointer());
    engine.provide<fw::InputSystem>(&input);
    engine.provide<fw::UiSystem>(&ui);
    engine.addSystem(input);
    engine.addSystem(ui);

    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<fw::Canvas>();
    auto& area = engine.createObject("Area", &canvas);
    auto& rect = area.addComponent<fw::UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    area.addComponent<fw::Image>().color = {0.2f, 0.6f, 0.3f, 1.0f};
    auto& printer = area.addComponent<EventPrinter>();
    // Ready once a frame has laid the area out: a press that came before would find nothing
    // under the pointer.
    auto frame = [&] {
        input.pointer().beginFrame();
        for (const auto& event : window.pollEvents()) {
            if (event.type == pm::platform::WindowEvent::Type::quit) return false;
            pm::platform::feedInput(event, input.pointer());
        }
        engine.frame(1.0f / 60.0f);
        window.present();
        return true;
    };
    if (!frame()) return 1;
    std::printf("ready\n");
    std::fflush(stdout);

    // Bounded in time, not frames, so a gesture that comes late on a busy machine still
    // arrives, and a test that never sends one still ends; the short rest between frames
    // leaves the processor to the X server and xdotool.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!printer.done && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (!frame()) return 1;
    }
    return printer.done ? 0 : 1;
}
