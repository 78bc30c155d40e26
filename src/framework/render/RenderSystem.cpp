/*
 * Draws the scene, the interface and queued labels through the platform renderer. A frame opens in
 * drawScene, or in drawInterfaceOnly when there is no scene, and the public draw methods close it
 * with end(). Meshes and textures are cached by address between frames, and the scratch lists are
 * refilled as drawing goes on. Without a main camera, the methods that draw the scene return
 * before a frame is opened.
 */
#include "framework/render/RenderSystem.h"

#include <unordered_map>
#include <vector>

#include "framework/camera/CameraRig.h"
#include "framework/core/Engine.h"
#include "framework/render/MeshRenderer.h"
#include "framework/render/ParticleEffectState.h"
#include "framework/render/SceneLighting.h"
#include "framework/render/Texture.h"
#include "framework/ui/UiDrawItem.h"
#include "framework/ui/UiSystem.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"

namespace pm::framework {

namespace pp = pm::platform;

struct RenderSystem::Impl {
    // `text` is built from `renderer`, so `renderer` must stay declared before it; members are
    // made in declaration order and destroyed in reverse.
    Impl(Engine& e, pp::Window& w) : engine(e), window(w), renderer(w), text(renderer) {
        particleQuad = renderer.uploadMesh(pp::MeshFactory::box({1.0f, 1.0f, 1.0f}));
    }

    Engine& engine;
    pp::Window& window;
    pp::Renderer renderer;
    pp::TextRenderer text;
    pp::MeshId particleQuad;
    // Meshes and textures are uploaded on first use; the weak pointer tells when the
    // content's copy is gone so the GPU copy can go too.
    struct MeshEntry {
        std::weak_ptr<const Mesh> source;
        pp::MeshId id;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> source;
        pp::TextureId id;
    };
    std::unordered_map<const Mesh*, MeshEntry> meshes;
    std::unordered_map<const Texture*, TextureEntry> textures;
    std::vector<glm::vec4> colours;
    std::vector<UiDrawItem> ui;
    struct Label {
        std::string text;
        glm::ivec2 fromTopLeft;
        int fontPixels;
        glm::vec4 colour;
    };
    std::vector<Label> labels;

    // The key is a bare address, which a new mesh may take over once the old one is freed. The
    // expired weak pointer shows this, and the old GPU copy is then destroyed and replaced instead
    // of being drawn for the wrong mesh. The mesh must not be null, since an upload reads its
    // data.
    pp::MeshId meshFor(const MeshPtr& mesh) {
        auto it = meshes.find(mesh.get());
        if (it != meshes.end() && !it->second.source.expired()) return it->second.id;
        if (it != meshes.end()) renderer.destroyMesh(it->second.id);
        const pp::MeshId id = renderer.uploadMesh(mesh->data);
        meshes[mesh.get()] = {mesh, id};
        return id;
    }

    // A null texture gives a default id. Pixels and filter are read only on upload; while a cached
    // entry is accepted, its id comes back without another look at them.
    pp::TextureId textureFor(const Texture* texture, const std::shared_ptr<Texture>& owner) {
        if (!texture) return {};
        auto it = textures.find(texture);
        if (it != textures.end() && (!owner || !it->second.source.expired())) return it->second.id;
        pp::Image image(texture->width(), texture->height());
        for (int y = 0; y < texture->height(); ++y) {
            for (int x = 0; x < texture->width(); ++x) {
                // Rows are flipped between the texture and the image: with height 4, image row 0
                // reads texture row 3. Channels are clamped before scaling, so the casts to bytes
                // below cannot overflow, and the added half rounds to nearest: 0.5 becomes 127.5
                // and is stored as 128.
                const glm::vec4 c =
                    glm::clamp(texture->getPixel(x, texture->height() - 1 - y), 0.0f, 1.0f) *
                    255.0f;
                image.at(x, y) = {
                    static_cast<std::uint8_t>(c.r + 0.5f), static_cast<std::uint8_t>(c.g + 0.5f),
                    static_cast<std::uint8_t>(c.b + 0.5f), static_cast<std::uint8_t>(c.a + 0.5f)};
            }
        }
        if (it != textures.end()) renderer.destroyTexture(it->second.id);
        const auto filter =
            texture->nearestFilter ? pp::TextureFilter::nearest : pp::TextureFilter::linear;
        const pp::TextureId id = renderer.createTexture(image, filter);
        textures[texture] = {owner, id};
        return id;
    }

    // Opens the frame and leaves it open, so that the interface can be added to it; the caller
    // must call end().
    void drawScene(const MainCamera& camera) {
        pp::FrameSetup setup;
        pp::Camera view = camera.view();
        view.viewportSize = glm::vec2(renderer.frameSize());
        setup.setCamera(view);
        // With no lighting component in the scene, the setup keeps its own default light and
        // background.
        if (auto* lighting = engine.find<SceneLighting>()) {
            setup.lightDirection = lighting->lightDirection;
            setup.lightColour = lighting->lightColor;
            setup.ambient = lighting->ambient;
            setup.backgroundTop = lighting->backgroundTop;
            setup.backgroundBottom = lighting->backgroundBottom;
            setup.shadows.groundY = lighting->shadowPlaneY;
        }
        renderer.begin(setup);
        for (MeshRenderer* r : engine.findAll<MeshRenderer>()) {
            if (!r->isActiveAndEnabled() || !r->mesh) continue;
            colours.clear();
            // There is one colour per material, in order, but only the first material's texture is
            // used for the whole mesh.
            for (const Material& m : r->materials) colours.push_back(m.color);
            pp::DrawItem item;
            item.mesh = meshFor(r->mesh);
            item.model = r->transform().localToWorldMatrix();
            item.colours = colours;
            if (!r->materials.empty() && r->materials.front().texture) {
                item.texture =
                    textureFor(r->materials.front().texture.get(), r->materials.front().texture);
            }
            item.castsShadow = r->castShadows;
            renderer.submit(item);
        }
        // This tests for an emitter and not for `playing`, so the last particles of a stopped
        // effect are still drawn.
        for (ParticleEffect* effect : engine.findAll<ParticleEffect>()) {
            if (effect->state().emitter) effect->state().emitter->submit(renderer, particleQuad);
        }
    }

    // Adds to a frame that is already open, and submits the items in the order in which the
    // interface system collected them.
    void drawUi() {
        auto* uiSystem = engine.service<UiSystem>();
        if (!uiSystem) return;
        ui.clear();
        uiSystem->collectDrawList(ui);
        for (const UiDrawItem& item : ui) {
            if (item.kind == UiDrawItem::Kind::Text) {
                if (item.text.empty() || item.color.a <= 0.0f) continue;
                // The same fraction places the anchor in the box and the pivot in the text. A
                // right-aligned item at x 100 and 200 wide gets its anchor at x 300 with pivot 1,
                // so the text ends at the box's right edge.
                const float ax = item.align == TextAlign::Left    ? 0.0f
                                 : item.align == TextAlign::Right ? 1.0f
                                                                  : 0.5f;
                const glm::vec2 anchor =
                    item.corner + glm::vec2(item.size.x * ax, item.size.y * 0.5f);
                // Sizes round to whole pixels and never fall below one: 12.6 becomes 13 and 0.3
                // becomes 1.
                text.draw(item.text, std::max(1, static_cast<int>(item.fontPixels + 0.5f)), anchor,
                          item.color, glm::vec2(ax, 0.5f), item.rotationDegrees);
                continue;
            }
            if (item.color.a <= 0.0f || item.fillAmount <= 0.0f) continue;
            pp::OverlayQuad quad;
            quad.position = item.corner;
            // Width and texture range shrink together, so a partly filled image is cut off and not
            // squeezed. At fill 0.25, a 200 wide item is drawn 50 wide and shows the left quarter
            // of its texture.
            quad.size =
                glm::vec2(item.size.x * glm::clamp(item.fillAmount, 0.0f, 1.0f), item.size.y);
            quad.uvRect = {0.0f, 0.0f, glm::clamp(item.fillAmount, 0.0f, 1.0f), 1.0f};
            quad.colour = item.color;
            quad.rotationDegrees = item.rotationDegrees;
            quad.pivot = item.pivot;
            if (item.shape == ImageShape::Circle || item.shape == ImageShape::Ring) {
                // Half the shorter side rounds a square fully: a 40 by 40 item gets radius 20. The
                // unfilled size is used, so the radius does not change with the fill.
                quad.cornerRadius = 0.5f * std::min(item.size.x, item.size.y);
            } else if (item.shape == ImageShape::RoundedRectangle) {
                quad.cornerRadius = item.cornerRadius;
            }
            quad.texture = textureFor(item.texture, nullptr);
            renderer.overlay(quad);
        }
    }
};

RenderSystem::RenderSystem(Engine& engine, pp::Window& window)
    : impl_(std::make_unique<Impl>(engine, window)) {}

RenderSystem::~RenderSystem() = default;

// Nothing to do per update; the work happens when draw is called.
void RenderSystem::update(float) {}

// Labels go last, after the interface, and are cleared once drawn. If there is no camera, the
// early return leaves them queued for the next frame that is drawn.
void RenderSystem::draw() {
    auto* camera = MainCamera::main(impl_->engine);
    if (!camera) return;
    impl_->drawScene(*camera);
    impl_->drawUi();
    const float top = static_cast<float>(impl_->renderer.frameSize().y);
    for (const auto& l : impl_->labels) {
        // Labels count y down from the top, while drawing counts it up: in a frame 720 high, a
        // label at y 10 is placed at 710. The pivot (0, 1) then hangs the text below and to the
        // right of that point.
        const glm::vec2 corner(static_cast<float>(l.fromTopLeft.x),
                               top - static_cast<float>(l.fromTopLeft.y));
        impl_->text.draw(l.text, l.fontPixels, corner, l.colour, glm::vec2(0.0f, 1.0f));
    }
    impl_->labels.clear();
    impl_->renderer.end();
}

// Queues the text for the next draw only, so a lasting label must be asked for again each frame.
void RenderSystem::label(std::string text, glm::ivec2 fromTopLeft, int fontPixels,
                         const glm::vec4& colour) {
    if (text.empty() || fontPixels <= 0) return;
    impl_->labels.push_back({std::move(text), fromTopLeft, fontPixels, colour});
}

glm::ivec2 RenderSystem::screenSize() const {
    return impl_->renderer.frameSize();
}

// Leaves queued labels alone: they are neither drawn nor cleared here.
void RenderSystem::drawSceneOnly() {
    auto* camera = MainCamera::main(impl_->engine);
    if (!camera) return;
    impl_->drawScene(*camera);
    impl_->renderer.end();
}

// Needs no camera, as it opens its own frame with one flat colour from top to bottom.
void RenderSystem::drawInterfaceOnly(const glm::vec4& background) {
    pp::FrameSetup setup;
    setup.backgroundTop = setup.backgroundBottom = background;
    impl_->renderer.begin(setup);
    impl_->drawUi();
    impl_->renderer.end();
}

// A failure in reading the pixels or writing the file is logged and returned as false, so callers
// need not catch standard exceptions from either.
bool RenderSystem::saveScreenshot(const std::string& path) {
    try {
        pp::ImageFile::savePng(impl_->renderer.readPixels(), path);
        pp::log().info("Screenshot written to " + path);
        return true;
    } catch (const std::exception& e) {
        pp::log().error("Screenshot not written to " + path + ": " + e.what());
        return false;
    }
}

pp::Image RenderSystem::lastFrame() const {
    return impl_->renderer.readPixels();
}

int RenderSystem::lastDrawCalls() const {
    return static_cast<int>(impl_->renderer.stats().drawCalls);
}

}  // namespace pm::framework
