/*
 * Builds single objects of the play scene straight into the engine and returns references, which
 * GameScene stores in the level's fields. The drop circle is worked out from the throwing view and
 * the confetti's place from the main view, so moving either camera moves them too. The confetti
 * and the background image are left switched off.
 */
#include "content/GameSceneObjects.h"

#include "content/Views.h"
#include "content/WorldLayout.h"
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "framework/physics/Collider.h"
#include "framework/render/ParticleEffect.h"
#include "level/Tags.h"

namespace GAME::Content {

namespace fw = pm::framework;
namespace L = Layout;

namespace {

constexpr float kRingRadius = 7.0f;
// Nearer than the dragged object, with room for the object's own size.
constexpr float kPointerDepth = 35.0f;
// Rather larger than the ring looks from the throwing view, so a drop near it counts.
constexpr glm::vec2 kPointerArea{6.5f, 3.5f};

// The torus runs along the disc's edge and its tube is thick enough to hide the rim.
Model ringModel() {
    ModelBuilder b("DropCircle");
    b.add(Shape::disc(kRingRadius, 20), place({0, 0.05f, 0}), Palette::kDropCircleInside);
    b.add(Shape::torus(kRingRadius, 0.55f, 16, 4), place({0, 0.3f, 0}), Palette::kDropCircle);
    return b.build();
}

}  // namespace

GAME::Level::CircleSpriteRefs& buildEndCircle(fw::Engine& engine) {
    const View view = throwView();
    const glm::vec3 ring = L::kHopperMouth + glm::vec3(0.0f, 0.1f, 0.0f);
    const glm::vec3 ray = ring - view.position;
    // The ray is left at full length on purpose: depth grows evenly along it, so scaling it by
    // kPointerDepth / depth lands exactly at kPointerDepth. With the ring at depth 70 the factor
    // is 0.5, halfway to the ring, and a box 6.5 wide there covers 13 at the ring.
    const float depth = depthOf(view, ring);

    fw::SceneObject& circle = engine.createObject("endCircle");
    circle.transform().setPositionAndRotation(view.position + ray * (kPointerDepth / depth),
                                              view.rotation);
    circle.addComponent<fw::BoxCollider>().setSize({kPointerArea.x, kPointerArea.y, 0.5f});
    auto& refs = circle.addComponent<GAME::Level::CircleSpriteRefs>();

    fw::SceneObject& visual = engine.createObject("Ring", &circle);
    // The parent is turned like the camera and sits nearer to it, so the ring is given its own
    // place on the mouth and an unturned rotation to lie flat.
    visual.transform().setPositionAndRotation(ring, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const auto model = ringModel();
    addRenderer(visual, model, false);
    return refs;
}

// The tag, the trigger box and the catcher sit on the same object. As a trigger the box reports
// what enters it without holding it up.
GAME::Common::CollisionCatcher& buildDestroyTrigger(fw::Engine& engine) {
    fw::SceneObject& zone = engine.createObject("destroyTrigger");
    zone.setTag(GAME::Level::Tags::DestroyObject);
    zone.transform().setPosition(L::kDestroyZoneCentre);
    auto& box = zone.addComponent<fw::BoxCollider>();
    box.setTrigger(true);
    box.setSize({3000.0f, 40.0f, 3000.0f});
    return zone.addComponent<GAME::Common::CollisionCatcher>();
}

fw::SceneObject& buildConfetti(fw::Engine& engine) {
    fw::SceneObject& confetti = engine.createObject("confetti");
    // High in the main view, in front of the grid, so it rains over the whole picture.
    confetti.transform().setPosition(pointOnScreen(mainView(), {0.5f, 0.62f}, 70.0f));
    fw::ParticleSettings s;
    s.burstCount = 140;
    s.lifetime = 3.0f;
    s.speedMin = 12.0f;
    s.speedMax = 30.0f;
    s.coneDegrees = 60.0f;
    s.gravity = 14.0f;
    s.startSize = 1.3f;
    s.endSize = 1.0f;
    s.confetti = true;
    s.colors = {{1.0f, 0.3f, 0.35f, 1.0f},
                {1.0f, 0.85f, 0.2f, 1.0f},
                {0.3f, 0.8f, 1.0f, 1.0f},
                {0.45f, 0.95f, 0.45f, 1.0f},
                {0.85f, 0.45f, 1.0f, 1.0f}};
    s.seed = 11;
    confetti.addComponent<fw::ParticleEffect>(s);
    confetti.setActive(false);
    return confetti;
}

// GameScene gives this one image to both the level and SceneBackground, so a colour set on it by
// the level reaches the gradient.
fw::Image& buildBackgroundImage(fw::Engine& engine) {
    fw::SceneObject& object = engine.createObject("backgroundImage");
    auto& image = object.addComponent<fw::Image>();
    image.raycastTarget = false;
    object.setActive(false);
    return image;
}

}  // namespace GAME::Content
