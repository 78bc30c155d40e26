#include "common/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "framework/core/Engine.h"
#include "framework/render/RenderSystem.h"

namespace GAME::FPS {

void FPSDisplay::onFirstFrame() {
    engine().dontDestroyOnLoad(sceneObject());
    if (setTo60FPS) engine().time().targetFrameRate = 60;
}

void FPSDisplay::everyFrame() {
    deltaTime += (engine().time().unscaledDeltaTime - deltaTime) * 0.1f;
}

void FPSDisplay::afterEveryFrame() {
    auto* render = engine().service<pm::framework::RenderSystem>();
    if (!render) return;
    auto text = labelText();
    if (!text) return;
    const int height = labelHeight(render->screenSize().y);
    render->label(std::move(*text), {0, 0}, height, labelColor);
}

std::optional<std::string> FPSDisplay::labelText() const {
    // Before any frame time is known there is no rate to show, not an infinite one.
    if (!show || deltaTime <= 0.0f) return std::nullopt;
    // Whole frames, halves rounded away from zero.
    const double rate = std::round(1.0 / static_cast<double>(deltaTime));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " (%.0f fps)", rate);
    return std::string(buffer);
}

}  // namespace GAME::FPS
