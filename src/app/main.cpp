#include <SDL.h>

#include <iostream>

#include "app/Application.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    // Ctrl+C and kill must stop a headless run too, where no one reads SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = pm::app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "pastamill: " << parsed.error << "\n\n" << pm::app::usageText();
        return 2;
    }
    pm::app::Application app(std::move(parsed.options));
    return app.run();
}
