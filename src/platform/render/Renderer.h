#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/DrawItem.h"
#include "platform/render/FrameSetup.h"
#include "platform/render/GlHandle.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/GpuTexture.h"
#include "platform/render/Image.h"
#include "platform/render/MeshData.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/OverlayQuad.h"
#include "platform/render/RenderIds.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneBatch.h"

namespace pm::platform {

class Window;

// Draws frames into a Window's OpenGL context: instanced meshes lit by one directional light
// and ambient, blob shadows, blended items, then the 2D overlay. Exists only with a window;
// headless runs make none. Its OpenGL objects die with it, so it must go before its window.
//
// A frame: begin(setup); submit(...) for 3D items and overlay(...) for screen quads, in any
// mix; end() draws everything. After end(), readPixels() sees the frame and the window's
// present() shows it.
class Renderer {
  public:
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Resources. Meshes are uploaded once and drawn as often as wanted. A texture destroyed
    // during a frame stays alive until the frame is drawn.
    MeshId uploadMesh(const MeshData& mesh);
    void destroyMesh(MeshId mesh);
    TextureId createTexture(const Image& image, TextureFilter filter = TextureFilter::linear);
    void updateTexture(TextureId texture, const Image& image);
    void destroyTexture(TextureId texture);
    glm::ivec2 textureSize(TextureId texture) const;

    // The frame.
    void begin(const FrameSetup& setup);
    void submit(const DrawItem& item);
    void submit(MeshId mesh, const glm::mat4& model, const glm::vec4& colour,
                bool castsShadow = false, TextureId texture = {});
    void overlay(const OverlayQuad& quad);
    void end();

    // The frame last drawn, top row first.
    Image readPixels() const;
    // The size frames are drawn at, in pixels.
    glm::ivec2 frameSize() const;
    // Counts of the frame last drawn.
    const RenderStats& stats() const { return stats_; }

  private:
    // Throw std::invalid_argument for a handle that names nothing.
    const GpuMesh& mesh(MeshId id) const;
    const GpuTexture& texture(TextureId id) const;
    GpuTexture& texture(TextureId id);
    void bindTexture(TextureId id) const;
    void drawBackground();
    void drawMeshRuns(const std::vector<InstanceRun>& runs, bool blended);
    void drawShadows();
    void drawOverlay();

    Window& window_;
    GlProgram meshProgram_;
    GlProgram shadowProgram_;
    GlProgram backgroundProgram_;
    GlProgram overlayProgram_;
    GlHandle emptyVertexArray_;
    GlHandle meshInstanceBuffer_;
    GlHandle shadowVertexArray_, shadowBuffer_;
    GlHandle overlayVertexArray_, overlayBuffer_;
    GpuTexture white_;

    std::vector<std::optional<GpuMesh>> meshes_;
    std::vector<std::optional<GpuTexture>> textures_;
    std::vector<std::uint32_t> freeTextures_;
    std::vector<std::uint32_t> texturesToFree_;
    std::vector<std::uint32_t> meshesToFree_;

    bool inFrame_ = false;
    FrameSetup setup_;
    glm::ivec2 frameSize_{0};
    SceneBatch scene_;
    OverlayBatch overlay_;
    RenderStats stats_;
};

}  // namespace pm::platform
