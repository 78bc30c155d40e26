// The busiest frame the game draws: a full 15 x 15 grid of sheets, all 675 parts in play,
// a four-material truck, the machine and the ground, plus the main screen's overlay, at
// the phone's 540 x 960 in software OpenGL. Reports the frame time and the draw calls.
//
// Set LP_NUM_THREADS to compare Mesa's rasteriser thread counts; PM_BENCH_SCREENSHOT=FILE
// writes one frame as a PNG to look at.

#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/ParticleRandom.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneBatch.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"

namespace pm::platform {
namespace {

glm::mat4 at(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

MeshData truckMesh() {
    MeshBuilder truck;
    MeshData box = MeshFactory::box({1, 1, 1});
    MeshData wheel = MeshFactory::cylinder(1.2f, 0.8f, Axis::x, 10);
    auto part = [](glm::vec3 position, glm::vec3 size) { return glm::scale(at(position), size); };
    // Slots: 0 chassis, 1 load bed walls, 2 wheels, 3 cabin.
    truck.add(box, part({0, 1.5f, 0}, {8, 1, 16}), 0);
    truck.add(box, part({-3.8f, 3.5f, 2}, {0.4f, 3, 12}), 1);
    truck.add(box, part({3.8f, 3.5f, 2}, {0.4f, 3, 12}), 1);
    truck.add(box, part({0, 3.5f, 7.8f}, {8, 3, 0.4f}), 1);
    truck.add(box, part({0, 3.5f, -3.8f}, {8, 3, 0.4f}), 1);
    for (float x : {-4.2f, 4.2f})
        for (float z : {-5.0f, 5.0f}) truck.add(wheel, at({x, 1.2f, z}), 2);
    truck.add(MeshFactory::roundedBox({7.5f, 5, 3.5f}, 0.6f, 1), at({0, 4, -6}), 3);
    return truck.build();
}

struct Scene {
    Scene() : window(windowOptions()), renderer(window), text(renderer) {
        sheet = renderer.uploadMesh(MeshFactory::box({2.6f, 2.6f, 0.6f}));
        part = renderer.uploadMesh(MeshFactory::capsule(0.55f, 3.0f, Axis::z));
        truck = renderer.uploadMesh(truckMesh());
        box = renderer.uploadMesh(MeshFactory::box({1, 1, 1}));
        cylinder = renderer.uploadMesh(MeshFactory::cylinder(1, 1));
        ground = renderer.uploadMesh(MeshFactory::box({200, 1, 200}));

        camera.viewportSize = glm::vec2(window.drawableSize());
        camera.position = {0, 48, -62};
        camera.rotation = glm::angleAxis(glm::radians(28.0f), glm::vec3(1, 0, 0));
        camera.verticalFovDegrees = 60.0f;
        setup.setCamera(camera);
        setup.backgroundBottom = {0.98f, 0.85f, 0.7f, 1};
        setup.backgroundTop = {0.55f, 0.75f, 0.95f, 1};

        // Parts scattered over the truck's load bed and the air above it, tumbling.
        ParticleRandom random(2024);
        for (int i = 0; i < 675; ++i) {
            glm::vec3 position(random.range(-3.4f, 3.4f), random.range(3.0f, 14.0f),
                               random.range(-4.0f, 8.0f));
            glm::vec3 axis(random.range(-1, 1), random.range(-1, 1), random.range(-1, 1));
            glm::mat4 model =
                glm::rotate(at(position), random.range(0, 6.28f),
                            glm::length(axis) > 0.01f ? glm::normalize(axis) : glm::vec3(0, 1, 0));
            parts.push_back(model);
            partColours.push_back({random.range(0.5f, 1), random.range(0.3f, 0.9f), 0.2f, 1});
        }
    }

    static WindowOptions windowOptions() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return WindowOptions{};
    }

    void drawFrame() {
        renderer.begin(setup);
        renderer.submit(ground, at({0, -0.5f, 0}), {0.55f, 0.75f, 0.45f, 1});
        // The machine: a body, a hopper, a handle.
        renderer.submit(box, glm::scale(at({0, 30, 30}), {50, 24, 10}), {0.85f, 0.2f, 0.25f, 1});
        renderer.submit(box, glm::scale(at({0, 46, 30}), {30, 8, 8}), {0.9f, 0.9f, 0.9f, 1});
        renderer.submit(cylinder, glm::scale(at({28, 34, 30}), {2, 10, 2}), {0.3f, 0.3f, 0.3f, 1});
        renderer.submit(cylinder, glm::scale(at({-28, 34, 30}), {2, 10, 2}), {0.3f, 0.3f, 0.3f, 1});
        // The 15 x 15 grid of sheets coming out of the machine towards the camera.
        for (int row = 0; row < 15; ++row)
            for (int column = 0; column < 15; ++column) {
                glm::vec3 position(column * 3.0f - 21.0f, 40.0f - row * 3.0f,
                                   24.0f - (row + column) % 5);
                renderer.submit(sheet, at(position),
                                {0.3f + 0.045f * column, 0.4f + 0.04f * row, 0.6f, 1});
            }
        const glm::vec4 truckColours[] = {{0.3f, 0.3f, 0.35f, 1},
                                          {0.2f, 0.5f, 0.9f, 1},
                                          {0.1f, 0.1f, 0.1f, 1},
                                          {0.95f, 0.95f, 0.95f, 1}};
        renderer.submit({truck, at({0, 0, 0}), truckColours, {}, true});
        for (std::size_t i = 0; i < parts.size(); ++i)
            renderer.submit(part, parts[i], partColours[i], true);

        // The main screen: level label, progress bar, control hint, two round buttons.
        OverlayQuad bar;
        bar.position = {70, 860};
        bar.size = {400, 28};
        bar.colour = {1, 1, 1, 0.8f};
        bar.cornerRadius = 14;
        renderer.overlay(bar);
        bar.size = {240, 28};
        bar.colour = {0.3f, 0.8f, 0.3f, 1};
        renderer.overlay(bar);
        OverlayQuad button;
        button.size = {70, 70};
        button.cornerRadius = 35;
        button.colour = {1, 1, 1, 0.9f};
        for (float x : {20.0f, 450.0f}) {
            button.position = {x, 20};
            renderer.overlay(button);
        }
        text.draw("Level 12", 44, {270, 920}, {1, 1, 1, 1});
        text.draw("SLIDE TO CUT", 36, {270, 160}, {1, 1, 1, 1});
        renderer.end();
    }

    Window window;
    Renderer renderer;
    TextRenderer text;
    Camera camera;
    FrameSetup setup;
    MeshId sheet, part, truck, box, cylinder, ground;
    std::vector<glm::mat4> parts;
    std::vector<glm::vec4> partColours;
};

Scene& scene() {
    static Scene shared;  // one GL context for the whole run
    return shared;
}

void BM_BusiestFrame(benchmark::State& state) {
    Scene& frame = scene();
    for (auto _ : state) {
        frame.drawFrame();
        frame.window.present();
        // Wait for the rasteriser so the time is the whole frame's, not just its submission.
        glFinish();
    }
    state.counters["draw_calls"] = frame.renderer.stats().drawCalls;
    state.counters["instances"] = frame.renderer.stats().instances;
}
BENCHMARK(BM_BusiestFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BatchingOnly(benchmark::State& state) {
    // The CPU share of a frame: grouping and sorting the same 900 items, no OpenGL.
    Scene& frame = scene();
    const MeshShape boxShape{1, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    SceneBatch batch;
    for (auto _ : state) {
        batch.begin(frame.setup.view, frame.setup.shadows);
        for (int i = 0; i < 225; ++i) {
            glm::vec4 colour(0.5f, 0.5f, 0.5f, 1);
            batch.add({frame.sheet, frame.parts[i], std::span(&colour, 1), {}, false}, boxShape);
        }
        for (std::size_t i = 0; i < frame.parts.size(); ++i)
            batch.add({frame.part, frame.parts[i], std::span(&frame.partColours[i], 1), {}, true},
                      boxShape);
        batch.finish();
        benchmark::DoNotOptimize(batch.instances().data());
    }
}
BENCHMARK(BM_BatchingOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pm::platform

int main(int argc, char** argv) {
    if (const char* file = std::getenv("PM_BENCH_SCREENSHOT")) {
        pm::platform::scene().drawFrame();
        pm::platform::ImageFile::savePng(pm::platform::scene().renderer.readPixels(), file);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
