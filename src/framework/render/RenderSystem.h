#pragma once
// Draws the scene: walks the active mesh renderers, particle effects and the UI, and hands
// them to the platform renderer from the main camera's view. Headless runs have no window,
// and then no RenderSystem is made.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "framework/core/EngineSystem.h"

namespace pm::platform {
class Window;
struct Image;
}  // namespace pm::platform

namespace pm::framework {

class Engine;

class RenderSystem : public EngineSystem {
  public:
    RenderSystem(Engine& engine, pm::platform::Window& window);
    ~RenderSystem() override;

    void update(float scaledDt) override;  // particles
    // The scene, then the interface over all of it.
    void draw() override;

    // Immediate-mode text for debug aids: drawn once, in the coming draw, above everything
    // else, its top-left corner `fromTopLeft` pixels from the screen's top-left corner.
    void label(std::string text, glm::ivec2 fromTopLeft, int fontPixels, const glm::vec4& colour);
    // The drawable size in pixels.
    glm::ivec2 screenSize() const;

    // One of the two alone, so tests can tell what each puts where: the scene as draw() has
    // it, or the interface over a flat colour.
    void drawSceneOnly();
    void drawInterfaceOnly(const glm::vec4& background);
    // Writes the last drawn frame as a PNG; false with a log line when it cannot.
    bool saveScreenshot(const std::string& path);
    // The last drawn frame, top row first.
    pm::platform::Image lastFrame() const;
    int lastDrawCalls() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::framework
