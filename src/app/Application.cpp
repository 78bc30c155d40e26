#include "app/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "app/AutoplayPlayer.h"
#include "content/GameContent.h"
#include "framework/audio/AudioSystem.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/render/RenderSystem.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/UiSystem.h"
#include "platform/core/AppFacts.h"
#include "platform/core/DataDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/OpenPreferenceStore.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/SdlRumbleHaptics.h"
#include "platform/render/Window.h"

namespace pm::app {

namespace {
// Headless runs step a fixed 60 frames a second, so every run of a level is the same.
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// Without --frames, a screenshot shows the tray sliding in.
constexpr long kDefaultScreenshotFrame = 60;
}  // namespace

struct Application::Parts {
    pm::platform::OpenedPreferenceStore store;
    pm::platform::AppFacts facts;
    std::unique_ptr<pm::platform::Window> window;
    std::unique_ptr<pm::platform::Haptics> haptics;
    std::unique_ptr<pm::framework::Engine> engine;
    std::unique_ptr<pm::framework::InputSystem> input;
    std::unique_ptr<pm::framework::PhysicsSystem> physics;
    std::unique_ptr<pm::framework::UiSystem> ui;
    std::unique_ptr<pm::framework::Tweens> tweens;
    std::unique_ptr<pm::framework::AudioSystem> audio;
    std::unique_ptr<pm::framework::RenderSystem> render;
    std::unique_ptr<AutoplayPlayer> player;
};

Application::Application(Options options) : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

Application::~Application() {
    if (!parts_) return;
    // The scene goes first: its components still reach the systems while they unhook.
    parts_->player.reset();
    parts_->engine.reset();
}

int Application::run() {
    if (options_.help) {
        std::cout << usageText();
        return 0;
    }
    if (options_.version) {
        std::cout << "pastamill " << PM_VERSION << "\n";
        return 0;
    }
    const std::filesystem::path dataDir =
        options_.dataDir.empty() ? pm::platform::defaultDataDirectory() : std::filesystem::path(options_.dataDir);
    parts_->store = pm::platform::openPreferenceStore(dataDir);
    if (options_.showStore) return showStore();
    try {
        return options_.headless ? runHeadless() : runWindow();
    } catch (const std::exception& e) {
        pm::platform::log().error(e.what());
        return 1;
    }
}

int Application::showStore() {
    for (const auto& entry : parts_->store.store->entries()) std::cout << entry.key << " = " << entry.value << "\n";
    return 0;
}

void Application::setUp(bool withWindow) {
    Parts& p = *parts_;
    p.engine = std::make_unique<pm::framework::Engine>();
    auto& engine = *p.engine;
    engine.provide<pm::platform::PreferenceStore>(p.store.store.get());
    engine.provide<pm::platform::AppFacts>(&p.facts);

    glm::ivec2 screen{options_.width, options_.height};
    if (p.window) screen = p.window->drawableSize();
    p.input = std::make_unique<pm::framework::InputSystem>(engine, screen.x, screen.y);
    p.physics = std::make_unique<pm::framework::PhysicsSystem>(engine);
    p.ui = std::make_unique<pm::framework::UiSystem>(engine, p.input->pointer());
    p.tweens = std::make_unique<pm::framework::Tweens>(engine);
    p.audio = std::make_unique<pm::framework::AudioSystem>(engine, withWindow);
    p.haptics = std::make_unique<pm::platform::SdlRumbleHaptics>();
    engine.provide<pm::framework::InputSystem>(p.input.get());
    engine.provide<pm::framework::PhysicsSystem>(p.physics.get());
    engine.provide<pm::framework::UiSystem>(p.ui.get());
    engine.provide<pm::framework::Tweens>(p.tweens.get());
    engine.provide<pm::framework::AudioSystem>(p.audio.get());
    engine.provide<pm::platform::Haptics>(p.haptics.get());
    engine.addSystem(*p.input);
    engine.addSystem(*p.physics);
    engine.addSystem(*p.ui);
    engine.addSystem(*p.tweens);
    engine.addSystem(*p.audio);
    if (withWindow) {
        p.render = std::make_unique<pm::framework::RenderSystem>(engine, *p.window);
        engine.provide<pm::framework::RenderSystem>(p.render.get());
        engine.addSystem(*p.render);
    }
    GAME::Content::registerScenes(engine, GAME::Content::assetsDirectory());
    if (options_.autoplay) {
        p.player = std::make_unique<AutoplayPlayer>(engine, options_.levels, options_.fromLevel);
    } else if (options_.fromLevel) {
        p.store.store->setInt("CurrentLevel", *options_.fromLevel);
    }
    engine.loadScene("Preload");
}

bool Application::autoplayFinished(int& exitCode) {
    if (!parts_->player) return false;
    if (!parts_->player->finished()) return false;
    exitCode = parts_->player->exitCode();
    return true;
}

int Application::runHeadless() {
    setUp(false);
    auto& engine = *parts_->engine;
    const bool bounded = options_.frames.has_value();
    if (!bounded && !options_.autoplay) {
        pm::platform::log().error("--headless needs --frames N or --autoplay, or it would run for ever");
        return 2;
    }
    for (long frame = 0; !bounded || frame < *options_.frames; ++frame) {
        parts_->input->pointer().beginFrame();
        if (parts_->player) parts_->player->beforeFrame(kHeadlessFrameSeconds);
        const auto started = std::chrono::steady_clock::now();
        engine.frame(kHeadlessFrameSeconds);
        if (frameObserver_) {
            frameObserver_(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        }
        int code = 0;
        if (autoplayFinished(code)) {
            engine.notifyQuit();
            return code;
        }
    }
    engine.notifyQuit();
    return 0;
}

int Application::runWindow() {
    // A screenshot needs no screen: without a display, draw offscreen.
    if (!options_.screenshot.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    pm::platform::WindowOptions windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.fullscreen = options_.fullscreen;
    parts_->window = std::make_unique<pm::platform::Window>(windowOptions);
    setUp(true);
    auto& engine = *parts_->engine;
    auto& pointer = parts_->input->pointer();
    // A screenshot run steps like a headless one, so the same frame shows the same moment.
    const bool fixedStep = !options_.screenshot.empty();
    const long screenshotFrame = options_.frames.value_or(kDefaultScreenshotFrame);
    bool paused = false;
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0;; ++frame) {
        pointer.beginFrame();
        for (const auto& event : parts_->window->pollEvents()) {
            using Type = pm::platform::WindowEvent::Type;
            if (event.type == Type::quit) {
                engine.notifyQuit();
                return 0;
            }
            const bool pause = event.type == Type::focusLost || event.type == Type::minimised;
            const bool resume = event.type == Type::focusGained || event.type == Type::restored;
            if (pause && !paused && !fixedStep) {
                paused = true;
                engine.notifyPause(true);
            } else if (resume && paused) {
                paused = false;
                engine.notifyPause(false);
                last = std::chrono::steady_clock::now();  // no game time passes while paused
            }
            if (!parts_->player) pm::platform::feedInput(event, pointer);
            if (event.type == Type::resized) pointer.setScreenSize(event.size.x, event.size.y);
        }
        const auto now = std::chrono::steady_clock::now();
        const float dt = fixedStep ? kHeadlessFrameSeconds : std::chrono::duration<float>(now - last).count();
        last = now;
        if (paused) {
            SDL_Delay(50);
            continue;
        }
        if (parts_->player) parts_->player->beforeFrame(dt);
        engine.frame(dt);
        if (fixedStep && frame + 1 >= screenshotFrame) {
            const bool ok = parts_->render->saveScreenshot(options_.screenshot);
            engine.notifyQuit();
            return ok ? 0 : 1;
        }
        parts_->window->present();
        int code = 0;
        if (autoplayFinished(code)) {
            engine.notifyQuit();
            return code;
        }
        if (!options_.autoplay && options_.frames && frame + 1 >= *options_.frames) {
            engine.notifyQuit();
            return 0;
        }
    }
}

}  // namespace pm::app
