/*
 * Turns parsed options into a running game: start() deals with the runs that end at once, opens
 * the store, builds the window, engine and systems, loads the first scene and makes a GameLoop,
 * which run() then drives to its exit code. Parts owns the long-lived objects, while the engine
 * and the loop are given plain pointers and references to them, so the order of building and
 * tearing down matters. When start() returns a code there is nothing to drive; when it returns
 * nothing, loop_ exists.
 */
#include "app/Application.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "app/AutoplayPlayer.h"
#include "app/FramePacer.h"
#include "common/FPSDisplay.h"
#include "content/GameContent.h"
#include "framework/audio/AudioSystem.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/render/RenderSystem.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/UiSystem.h"
#include "picture/PictureChoice.h"
#include "picture/PictureError.h"
#include "picture/PictureFile.h"
#include "picture/PictureInbox.h"
#include "picture/SystemPicker.h"
#include "platform/core/AppFacts.h"
#include "platform/core/DataDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/OpenPreferenceStore.h"
#include "platform/core/PrintableText.h"
#include "platform/haptics/DeviceHaptics.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/Window.h"

namespace pm::app {

namespace {
// Without --frames, a screenshot shows the tray sliding in.
constexpr long kDefaultScreenshotFrame = 60;
}  // namespace

// Members are destroyed in reverse order of declaration, so the store outlives the systems and the
// renderer goes before the window it draws to. That order alone would destroy the systems before
// the engine, which is why the destructor resets the engine by hand. Declare a new member below
// whatever it refers to.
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
    GAME::Picture::PictureInbox pictures;
};

Application::Application(Options options)
    : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

Application::~Application() {
    // The loop was given references to the engine and input, pointers to the window, renderer and
    // player, and perhaps the address of startup_, so it must go before them.
    loop_.reset();
    if (!parts_) return;
    // The scene goes first: its components still reach the systems while they unhook.
    parts_->player.reset();
    parts_->engine.reset();
}

// Gives 0 for help, version and a listed store, 1 when something could not be read, opened or set
// up, and 2 for a headless run with no end. Help and version return before the content or the
// store is touched.
std::optional<int> Application::start() {
    if (options_.help) {
        std::cout << usageText();
        return 0;
    }
    if (options_.version) {
        std::cout << "pastamill " << PM_VERSION << "\n";
        return 0;
    }
    if (!options_.showStore) GAME::Content::prepareContent();
    const std::filesystem::path dataDir = options_.dataDir.empty()
                                              ? pm::platform::defaultDataDirectory()
                                              : std::filesystem::path(options_.dataDir);
    parts_->store = pm::platform::openPreferenceStore(dataDir);
    startup_.mark("store");
    // Has to stay ahead of choosePicture(), which may write to the store: an observer told later
    // would miss that write.
    if (storeObserver_) storeObserver_(parts_->store);
    if (options_.showStore) return showStore();
    if (!options_.picture.empty() && !choosePicture()) return 1;
    if (options_.headless && !options_.frames && !options_.autoplay) {
        pm::platform::log().error(
            "--headless needs --frames N or --autoplay, or it would run for ever");
        return 2;
    }
    // A failure in either step becomes exit code 1. Whatever was built by then stays in parts_ and
    // is released by the destructor.
    try {
        if (!options_.headless) {
            setUpWindow();
            startup_.mark("window");
        }
        // With true, setUp() dereferences the window, so setUpWindow() must have run before it.
        setUp(!options_.headless);
    } catch (const std::exception& e) {
        pm::platform::log().error(e.what());
        return 1;
    }
    Parts& p = *parts_;
    loop_ = std::make_unique<GameLoop>(*p.engine, *p.input, p.window.get(), p.render.get(),
                                       p.player.get(), loopSettings());
    // One callback on the loop serves both observers. The engine's profile is switched on only
    // when someone listens to it, so timing whole frames alone does not enable it.
    if (frameObserver_ || profileObserver_) {
        auto& engine = *p.engine;
        engine.profile().setEnabled(static_cast<bool>(profileObserver_));
        loop_->observeFrames([this, &engine](double milliseconds) {
            if (frameObserver_) frameObserver_(milliseconds);
            if (profileObserver_) profileObserver_(engine.profile());
        });
    }
    if (options_.logStartup) loop_->logStartup(&startup_);
    return std::nullopt;
}

int Application::run() {
    if (auto code = start()) return *code;
    // Headless and screenshot runs step fixed frames as fast as they can; a window that plays
    // in real time holds to the target frame rate.
    pm::platform::Window* window = options_.screenshot.empty() ? parts_->window.get() : nullptr;
    // Without a window to pace, the arguments fall back to false and 0 and pace() is not called
    // below.
    FramePacer pacer(window && window->vsync(), window ? window->refreshRate() : 0);
    const auto& time = parts_->engine->time();
    while (loop_->frame()) {
        if (window) pacer.pace(*loop_, time.targetFrameRate);
    }
    return loop_->exitCode();
}

bool Application::choosePicture() {
    try {
        // The file is read while the argument is evaluated, so an unusable one throws before the
        // store is written.
        GAME::Picture::choosePicture(*parts_->store.store,
                                     GAME::Picture::readPlayerPicture(options_.picture));
    } catch (const GAME::Picture::PictureError& e) {
        // Nothing is changed: the next level keeps whatever picture it had.
        pm::platform::log().error("Cannot use " + options_.picture + " as the picture: " +
                                  e.what());
        return false;
    }
    pm::platform::log().info("The next level's picture is made from " + options_.picture);
    return true;
}

// Prints one "key = value" line per entry. An empty store prints nothing and still gives 0.
int Application::showStore() {
    // A store that could not be opened has been reported already; an empty listing of the
    // stand-in would read as an empty store.
    if (parts_->store.origin == pm::platform::PreferenceStoreOrigin::memoryOnly) return 1;
    // Keys and values are escaped: they must not steer the terminal or split a line.
    for (const auto& entry : parts_->store.store->entries())
        std::cout << pm::platform::printableText(entry.key) << " = "
                  << pm::platform::printableText(entry.value) << "\n";
    return 0;
}

LoopSettings Application::loopSettings() const {
    LoopSettings settings;
    // A screenshot run steps like a headless one, so the same frame shows the same moment.
    settings.fixedStep = options_.headless || !options_.screenshot.empty();
    if (!options_.screenshot.empty()) {
        settings.screenshot = options_.screenshot;
        // With a screenshot, --frames names the frame to capture instead of a limit: --frames 10
        // captures frame 10, no --frames captures frame 60, and frameLimit keeps its default
        // either way.
        settings.screenshotFrame = options_.frames.value_or(kDefaultScreenshotFrame);
    } else if (options_.frames) {
        settings.frameLimit = *options_.frames;
    }
    settings.logFrameRate = options_.showFps;
    return settings;
}

void Application::setUpWindow() {
    // A screenshot needs no screen: without a display, draw offscreen.
    if (!options_.screenshot.empty() && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        // SDL reads this variable when its video starts, so it is set before the window is made.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    pm::platform::WindowOptions windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.fullscreen = options_.fullscreen;
    // A screenshot has exactly the size asked for, whatever the display.
    windowOptions.fitToDisplay = options_.screenshot.empty();
    // Read after the block above, so an offscreen driver chosen there counts as asked for too. A
    // variable that is set but empty does not.
    const char* askedFor = std::getenv("SDL_VIDEODRIVER");
    parts_->window = std::make_unique<pm::platform::Window>(windowOptions);
    const std::string unseen =
        unseenWindowProblem(options_, parts_->window->isOffscreen(), askedFor && *askedFor);
    // start() catches this, logs the text and returns 1.
    if (!unseen.empty()) throw std::runtime_error(unseen);
}

void Application::setUp(bool withWindow) {
    Parts& p = *parts_;
    p.engine = std::make_unique<pm::framework::Engine>();
    auto& engine = *p.engine;
    // Services are handed over as raw pointers; Parts keeps the ownership.
    engine.provide<pm::platform::PreferenceStore>(p.store.store.get());
    engine.provide<pm::platform::AppFacts>(&p.facts);
    GAME::Picture::installSystemPicker(p.pictures);
    engine.provide<GAME::Picture::PictureInbox>(&p.pictures);

    glm::ivec2 screen{options_.width, options_.height};
    // The drawable can differ from the size asked for, as in fullscreen or on a high-density
    // display, so the window's own figure wins. A headless run uses the options' size.
    if (p.window) screen = p.window->drawableSize();
    p.input = std::make_unique<pm::framework::InputSystem>(engine, screen.x, screen.y);
    p.physics = std::make_unique<pm::framework::PhysicsSystem>(engine);
    // The UI takes its pointer from the input system, so input is built first.
    p.ui = std::make_unique<pm::framework::UiSystem>(engine, p.input->pointer());
    p.tweens = std::make_unique<pm::framework::Tweens>(engine);
    startup_.mark("systems");
    p.audio = std::make_unique<pm::framework::AudioSystem>(engine, withWindow);
    startup_.mark("audio");
    p.haptics = pm::platform::makeDeviceHaptics();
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
    // In a headless run p.render stays null, no RenderSystem service is provided and the loop
    // receives a null renderer, so code that looks for one must allow for its absence.
    if (withWindow) {
        p.render = std::make_unique<pm::framework::RenderSystem>(engine, *p.window);
        engine.provide<pm::framework::RenderSystem>(p.render.get());
        engine.addSystem(*p.render);
        startup_.mark("renderer");
    }
    GAME::Content::registerScenes(engine, GAME::Content::assetsDirectory());
    startup_.mark("assets");
    // The player's constructor may write the chosen first level to the store. It is therefore made
    // after the store is provided and before the start-up scene loads.
    if (options_.autoplay) {
        p.player = std::make_unique<AutoplayPlayer>(engine, options_.levels, options_.fromLevel);
    }
    engine.loadScene("Preload");
    startup_.mark("start-up scene");
    // The display can be found only once the scene holding it is loaded. If there is none, nothing
    // is shown, but loopSettings() still asks for the frame rate to be logged.
    if (options_.showFps) {
        if (auto* display = engine.find<GAME::FPS::FPSDisplay>()) display->show = true;
    }
}

}  // namespace pm::app
