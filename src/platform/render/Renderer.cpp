/*
 * Records a frame's meshes and overlay quads between begin() and end(), and issues all the draws
 * in end(): background, opaque meshes, shadows, blended meshes, then overlay. Meshes and textures
 * sit in slot arrays, with the slot's index as the handle's value. Destroying one during a frame
 * is put off until the draws are done, because items already recorded may still name it.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlAttributes.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/Window.h"

namespace pm::platform {
Renderer::Renderer(Window& window)
    : window_(window),
      meshProgram_("mesh", window.glslVersionLine(), shaders::meshVertex, shaders::meshFragment),
      shadowProgram_("shadow", window.glslVersionLine(), shaders::shadowVertex,
                     shaders::shadowFragment),
      backgroundProgram_("background", window.glslVersionLine(), shaders::backgroundVertex,
                         shaders::backgroundFragment),
      overlayProgram_("overlay", window.glslVersionLine(), shaders::overlayVertex,
                      shaders::overlayFragment),
      emptyVertexArray_(GlHandle::vertexArray()),
      meshInstanceBuffer_(GlHandle::buffer()),
      shadowVertexArray_(GlHandle::vertexArray()),
      shadowBuffer_(GlHandle::buffer()),
      overlayVertexArray_(GlHandle::vertexArray()),
      overlayBuffer_(GlHandle::buffer()),
      white_(Image(1, 1, {255, 255, 255, 255}), TextureFilter::nearest) {
    log().info(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
               ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    glBindVertexArray(shadowVertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_.id());
    gl::enableInstanced(0);
    gl::enableInstanced(1);
    // GL ties an attribute pointer to the array buffer bound at that moment, so the shadow buffer
    // is bound first. Refilling that buffer each frame leaves this setup valid.
    gl::floatAttribute(0, 4, sizeof(ShadowBlob), offsetof(ShadowBlob, centre));
    gl::floatAttribute(1, 1, sizeof(ShadowBlob), offsetof(ShadowBlob, alpha));

    glBindVertexArray(overlayVertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_.id());
    // The overlay's attribute pointers are left to drawOverlay(), which moves them for each run.
    for (GLuint location = 0; location < 4; ++location) gl::enableInstanced(location);
    glBindVertexArray(0);
}

Renderer::~Renderer() = default;

// Always appends: the slot of a destroyed mesh stays empty, so its old handle goes on being
// refused. All meshes are given the same instance buffer, which end() fills once per frame.
MeshId Renderer::uploadMesh(const MeshData& data) {
    meshes_.emplace_back(std::in_place, data, meshInstanceBuffer_.id());
    return MeshId{static_cast<std::uint32_t>(meshes_.size() - 1)};
}

// During a frame the mesh is only queued and stays usable until end(), and destroying it again in
// that frame changes nothing. Outside a frame a second call throws.
void Renderer::destroyMesh(MeshId id) {
    mesh(id);  // throws for an unknown mesh
    if (!inFrame_)
        meshes_[id.value].reset();
    else if (std::find(meshesToFree_.begin(), meshesToFree_.end(), id.value) == meshesToFree_.end())
        meshesToFree_.push_back(id.value);
}

TextureId Renderer::createTexture(const Image& image, TextureFilter filter) {
    // Made before a slot is taken, so a failure here leaves the slot lists as they were.
    GpuTexture made(image, filter);
    if (!freeTextures_.empty()) {
        // Texture slots are reused: after texture 3 is destroyed, the next one created may be 3
        // again, so callers must drop their copies of a destroyed handle.
        std::uint32_t slot = freeTextures_.back();
        freeTextures_.pop_back();
        textures_[slot] = std::move(made);
        return TextureId{slot};
    }
    textures_.push_back(std::move(made));
    return TextureId{static_cast<std::uint32_t>(textures_.size() - 1)};
}

void Renderer::updateTexture(TextureId id, const Image& image) {
    texture(id).update(image);
}

void Renderer::destroyTexture(TextureId id) {
    texture(id);  // throws for an unknown texture
    if (inFrame_) {
        if (std::find(texturesToFree_.begin(), texturesToFree_.end(), id.value) ==
            texturesToFree_.end())
            texturesToFree_.push_back(id.value);
        return;
    }
    // A slot is either filled or on the free list, never both.
    textures_[id.value].reset();
    freeTextures_.push_back(id.value);
}

glm::ivec2 Renderer::textureSize(TextureId id) const {
    return texture(id).size();
}

const GpuMesh& Renderer::mesh(MeshId id) const {
    // A default-constructed handle holds UINT32_MAX and so fails the range check; an emptied slot
    // fails the second test.
    if (id.value >= meshes_.size() || !meshes_[id.value])
        throw std::invalid_argument("renderer: unknown mesh " + std::to_string(id.value));
    return *meshes_[id.value];
}

const GpuTexture& Renderer::texture(TextureId id) const {
    if (id.value >= textures_.size() || !textures_[id.value])
        throw std::invalid_argument("renderer: unknown texture " + std::to_string(id.value));
    return *textures_[id.value];
}

GpuTexture& Renderer::texture(TextureId id) {
    // The const overload does the checking; the cast only takes off the const added by as_const,
    // as this object is not const here.
    return const_cast<GpuTexture&>(std::as_const(*this).texture(id));
}

// An invalid handle means no texture. The white pixel is bound in its place, so the sampler still
// has a picture behind it.
void Renderer::bindTexture(TextureId id) const {
    (id.valid() ? texture(id) : white_).bind();
}

void Renderer::begin(const FrameSetup& setup) {
    if (inFrame_) throw std::logic_error("renderer: begin() twice without end()");
    inFrame_ = true;
    // Kept until end(), where the draws read their matrices, light and background from it.
    setup_ = setup;
    scene_.begin(setup.view, setup.shadows);
    overlay_.clear();
}

void Renderer::submit(const DrawItem& item) {
    if (!inFrame_) throw std::logic_error("renderer: submit() outside begin() and end()");
    // Looking the mesh up now makes an unknown one throw here, at the caller's line, and not
    // halfway through end().
    scene_.add(item, mesh(item.mesh).shape());
}

void Renderer::submit(MeshId meshId, const glm::mat4& model, const glm::vec4& colour,
                      bool castsShadow, TextureId textureId) {
    // The item's span points at the colour argument, so the item must not be kept beyond this
    // call.
    submit(DrawItem{meshId, model, std::span<const glm::vec4>(&colour, 1), textureId, castsShadow});
}

void Renderer::overlay(const OverlayQuad& quad) {
    if (!inFrame_) throw std::logic_error("renderer: overlay() outside begin() and end()");
    // An invalid handle is allowed and gives a quad of plain colour.
    if (quad.texture.valid()) texture(quad.texture);  // throws for an unknown texture
    overlay_.add(quad);
}

glm::ivec2 Renderer::frameSize() const {
    return window_.drawableSize();
}

void Renderer::end() {
    if (!inFrame_) throw std::logic_error("renderer: end() without begin()");
    stats_ = {};
    // Read once per frame, so the viewport, the overlay's pixel scale and a later readPixels()
    // agree even if the window is resized in between.
    frameSize_ = frameSize();
    glViewport(0, 0, frameSize_.x, frameSize_.y);
    scene_.finish();

    glDisable(GL_BLEND);
    // glClear respects the depth mask, so with depth writes off the old depth values would survive
    // the clear.
    glDepthMask(GL_TRUE);
    const glm::vec4& clear = setup_.backgroundBottom;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With equal colours the clear has already painted the whole background.
    if (setup_.backgroundTop != setup_.backgroundBottom) drawBackground();

    const std::vector<MeshInstance>& instances = scene_.instances();
    glBindBuffer(GL_ARRAY_BUFFER, meshInstanceBuffer_.id());
    // Opaque and blended instances go up together; each pass then finds its own through
    // firstInstance in its runs.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
    stats_.instances = static_cast<int>(instances.size());

    // The game's world is left-handed, so front faces wind clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    drawMeshRuns(scene_.opaqueRuns(), false);

    glEnable(GL_BLEND);
    // Colour blends; the frame's alpha stays opaque so screenshots are too.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Blended surfaces are still hidden by opaque meshes in front of them, but write no depth and
    // so cannot hide what is drawn later. Shadows go first so that see-through meshes blend over
    // them.
    glDepthMask(GL_FALSE);
    drawShadows();
    drawMeshRuns(scene_.blendedRuns(), true);

    // The overlay covers the scene whatever its depth. Its unrotated corners wind anticlockwise on
    // screen, which counts as the back under GL_CW, so culling would drop the quads.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    drawOverlay();

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
#ifndef __EMSCRIPTEN__
    // Not in the browser: asking WebGL for its error waits until the GPU has drawn the whole
    // frame, and the browser's console names every WebGL error itself.
    if (GLenum error = glGetError(); error != GL_NO_ERROR)
        log().warning("renderer: OpenGL error " + std::to_string(error) + " in a frame");
#endif

    // Must come before the two loops: while it is true, the destroy functions would find each slot
    // already queued and return without freeing it.
    inFrame_ = false;
    for (std::uint32_t slot : texturesToFree_) destroyTexture(TextureId{slot});
    for (std::uint32_t slot : meshesToFree_) destroyMesh(MeshId{slot});
    texturesToFree_.clear();
    meshesToFree_.clear();
}

void Renderer::drawBackground() {
    backgroundProgram_.use();
    glUniform4fv(backgroundProgram_.uniform("bottomColour"), 1,
                 glm::value_ptr(setup_.backgroundBottom));
    glUniform4fv(backgroundProgram_.uniform("topColour"), 1, glm::value_ptr(setup_.backgroundTop));
    // The triangle lies at depth 1 and would fail GL_LESS against the cleared depth of 1. It also
    // winds anticlockwise, so culling left on would remove it. end() turns both tests on again for
    // the meshes.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Core-profile GL needs a vertex array bound to draw, even when the shader reads no
    // attributes.
    glBindVertexArray(emptyVertexArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void Renderer::drawMeshRuns(const std::vector<InstanceRun>& runs, bool blended) {
    if (runs.empty()) return;
    meshProgram_.use();
    glm::mat4 viewProjection = setup_.projection * setup_.view;
    // The last column of the inverse view is the camera's place in the world: a view that only
    // moves things by (0, 0, -5) gives (0, 0, 5).
    glm::vec3 cameraPosition = glm::vec3(glm::inverse(setup_.view)[3]);
    // The shader wants the unit vector towards the light, the reverse of the way it shines.
    // lightDirection must not be zero, as it could not be normalised.
    glm::vec3 towardsLight = -glm::normalize(setup_.lightDirection);
    glUniformMatrix4fv(meshProgram_.uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(meshProgram_.uniform("cameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform3fv(meshProgram_.uniform("towardsLight"), 1, glm::value_ptr(towardsLight));
    glUniform3fv(meshProgram_.uniform("lightColour"), 1, glm::value_ptr(setup_.lightColour));
    glUniform3fv(meshProgram_.uniform("ambient"), 1, glm::value_ptr(setup_.ambient));
    glUniform1f(meshProgram_.uniform("rimStrength"), setup_.rimStrength);
    glUniform1i(meshProgram_.uniform("picture"), 0);
    glUniform1i(meshProgram_.uniform("blended"), blended ? 1 : 0);
    GLint textured = meshProgram_.uniform("textured");

    // Bound again for each pass, because drawShadows() binds its own buffer between the opaque and
    // blended ones.
    glBindBuffer(GL_ARRAY_BUFFER, meshInstanceBuffer_.id());
    for (const InstanceRun& run : runs) {
        const GpuMesh& gpu = mesh(run.mesh);
        gpu.bindInstances(run.firstInstance);
        bindTexture(run.texture);
        glUniform1i(textured, run.texture.valid() ? 1 : 0);
        if (gpu.drawInstanced(run.submesh, GLsizei(run.count))) ++stats_.drawCalls;
    }
}

void Renderer::drawShadows() {
    const std::vector<ShadowBlob>& blobs = scene_.shadows();
    stats_.shadows = static_cast<int>(blobs.size());
    if (blobs.empty()) return;
    shadowProgram_.use();
    glm::mat4 viewProjection = setup_.projection * setup_.view;
    glUniformMatrix4fv(shadowProgram_.uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform1f(shadowProgram_.uniform("groundY"), setup_.shadows.groundY);
    glUniform3fv(shadowProgram_.uniform("shadowColour"), 1, glm::value_ptr(setup_.shadows.colour));
    glBindVertexArray(shadowVertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(blobs.size() * sizeof(ShadowBlob)), blobs.data(),
                 GL_STREAM_DRAW);
    // Pulled towards the camera in depth so the discs win over the ground they lie on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values bring the depth nearer, by an amount that grows with the slope of the
    // surface plus a small constant step.
    glPolygonOffset(-1.0f, -4.0f);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(blobs.size()));
    // The blended meshes come next and expect culling on and no depth offset.
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
}

void Renderer::drawOverlay() {
    const std::vector<OverlayInstance>& instances = overlay_.instances();
    stats_.overlayQuads = static_cast<int>(instances.size());
    if (instances.empty()) return;
    overlayProgram_.use();
    glUniform2f(overlayProgram_.uniform("screenSize"), float(frameSize_.x), float(frameSize_.y));
    glUniform1i(overlayProgram_.uniform("picture"), 0);
    GLint textured = overlayProgram_.uniform("textured");
    glBindVertexArray(overlayVertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(OverlayInstance)),
                 instances.data(), GL_STREAM_DRAW);
    for (const OverlayRun& run : overlay_.runs()) {
        // GL ES 3.0 has no first-instance argument for draws, so the pointers are shifted instead.
        // An instance takes 64 bytes: for a run starting at instance 3 the base is 192, and the
        // colour at location 2 is read from 224.
        std::size_t base = std::size_t(run.firstInstance) * sizeof(OverlayInstance);
        for (GLuint location = 0; location < 4; ++location)
            gl::floatAttribute(location, 4, sizeof(OverlayInstance),
                               base + location * sizeof(glm::vec4));
        bindTexture(run.texture);
        glUniform1i(textured, run.texture.valid() ? 1 : 0);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(run.count));
        ++stats_.drawCalls;
    }
}

Image Renderer::readPixels() const {
    // Uses the size of the last frame drawn, which may differ from the window's present size, and
    // asks the window only when no such size is held.
    glm::ivec2 size = frameSize_.x > 0 ? frameSize_ : frameSize();
    Image bottomUp(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.pixels.data());
    // GL returns the bottom row first, while the image handed back starts at the top.
    Image image = bottomUp.flippedRows();
    for (Rgba8& pixel : image.pixels) pixel.a = 255;
    return image;
}

}  // namespace pm::platform
