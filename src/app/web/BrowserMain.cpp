// The browser's entry point. The page address is the command line, read by the desktop's
// own parser, and the browser's per-frame callback drives the same frame function as the
// desktop loop, at 60 frames a second whatever the display's rate.
#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/Application.h"
#include "app/FrameDueClock.h"
#include "app/Options.h"
#include "app/QueryArguments.h"
#include "platform/core/OpenPreferenceStore.h"
#include "platform/core/SqlitePreferenceStore.h"

namespace {

// Headless runs do not wait for the display: they run frames back to back for this long
// in each callback, leaving the page time to stay responsive.
constexpr double kHeadlessSliceMilliseconds = 12.0;

struct BrowserRun {
    pm::app::Options options;
    std::unique_ptr<pm::app::Application> app;
    pm::app::FrameDueClock clock;
    bool firstFrameShown = false;
    bool ended = false;

    // Fixed-step runs (headless, screenshots) show set moments and never pause.
    bool fixedStep() const { return options.headless || !options.screenshot.empty(); }
};

// The one run of this page; the page's own callbacks (visibility) reach it here.
std::unique_ptr<BrowserRun>& theRun() {
    static std::unique_ptr<BrowserRun> run;
    return run;
}

void finish(BrowserRun& run) {
    run.ended = true;
    emscripten_cancel_main_loop();
    EM_ASM(
        {
            if (Module.pmRunEnded) Module.pmRunEnded($0);
        },
        run.app->loop().exitCode());
}

// One frame of the game; false once the run has ended.
bool step(BrowserRun& run) {
    pm::app::GameLoop& loop = run.app->loop();
    if (!loop.frame()) {
        finish(run);
        return false;
    }
    if (!run.firstFrameShown && loop.framesRun() > 0) {
        run.firstFrameShown = true;
        EM_ASM({
            if (Module.pmFirstFrame) Module.pmFirstFrame();
        });
    }
    return true;
}

void browserFrame(void* data) {
    BrowserRun& run = *static_cast<BrowserRun*>(data);
    const double now = emscripten_get_now();
    if (run.options.headless) {
        while (emscripten_get_now() < now + kHeadlessSliceMilliseconds) {
            if (!step(run)) return;
        }
        return;
    }
    if (run.clock.due(now)) step(run);
}

void showOnPage(const std::string& text, bool isUsage) {
    EM_ASM(
        {
            var text = UTF8ToString($0);
            console.error(text);
            if (Module.pmShowMessage) Module.pmShowMessage(text, $1 != 0);
        },
        text.c_str(), isUsage ? 1 : 0);
}

// After each committed write the page copies the store's folder to IndexedDB.
void flushAfterEachCommit(pm::platform::OpenedPreferenceStore& opened) {
    if (auto* sqlite = dynamic_cast<pm::platform::SqlitePreferenceStore*>(opened.store.get())) {
        sqlite->setCommitObserver([] {
            EM_ASM({
                if (Module.pmStoreWritten) Module.pmStoreWritten();
            });
        });
    }
}

void recordFrameTime(double milliseconds) {
    EM_ASM({ (Module.pmFrameTimes = Module.pmFrameTimes || []).push($0); }, milliseconds);
}

}  // namespace

// The page was hidden or shown again (another tab, a locked phone). Hidden pauses the game as
// minimising a window does, at once: the browser runs no frame callbacks for a hidden page.
extern "C" EMSCRIPTEN_KEEPALIVE void pm_page_visible(int visible) {
    auto& run = theRun();
    if (!run || run->ended || run->options.headless) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = visible ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&event);
    if (!visible && !run->fixedStep()) step(*run);
}

// How many frames the game has run, for the page's frame-rate readings.
extern "C" EMSCRIPTEN_KEEPALIVE int pm_frames_run() {
    auto& run = theRun();
    return run && run->app ? static_cast<int>(run->app->loop().framesRun()) : 0;
}

int main() {
    // Keys typed elsewhere on the page stay the page's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");

    auto parsed = pm::app::parseOptions(
        pm::app::queryArguments(emscripten_run_script_string("location.search")));
    if (!parsed.error.empty()) {
        showOnPage("pastamill: " + parsed.error + "\n\n" + pm::app::usageText(), true);
        return 2;
    }

    auto& run = theRun();
    run = std::make_unique<BrowserRun>();
    run->options = parsed.options;
    run->app = std::make_unique<pm::app::Application>(std::move(parsed.options));
    run->app->observeStoreOpened(&flushAfterEachCommit);
    if (run->options.autoplay) run->app->observeFrames(&recordFrameTime);
    if (auto code = run->app->start()) {
        run->ended = true;
        if (*code != 0) {
            EM_ASM({
                if (Module.pmStartFailed) Module.pmStartFailed();
            });
        }
        EM_ASM(
            {
                if (Module.pmRunEnded) Module.pmRunEnded($0);
            },
            *code);
        return *code;
    }
    emscripten_set_main_loop_arg(&browserFrame, run.get(), 0, false);
    return 0;
}
