// The level's two small effects. Both play once when cloned; the level destroys each clone a
// few seconds later.
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "framework/render/ParticleEffect.h"

namespace GAME::Content {

// No position is set here, so placing the clone is left to whoever makes it. Gravity turns the
// burst over quickly: a particle sent straight up at 9 peaks after 9 / 30 = 0.3 s of its 0.8 s
// life.
fw::ObjectTemplate fallParticleTemplate() {
    return {"FallParticle", [](fw::SceneObject& root) {
                fw::ParticleSettings s;
                s.burstCount = 14;
                s.lifetime = 0.8f;
                s.speedMin = 4.0f;
                s.speedMax = 9.0f;
                s.coneDegrees = 55.0f;
                s.gravity = 30.0f;
                s.startSize = 0.7f;
                s.endSize = 0.1f;
                s.colors = {Palette::kDough, Palette::kFloor, {1.0f, 0.95f, 0.8f, 1.0f}};
                root.addComponent<fw::ParticleEffect>(s);
            }};
}

fw::ObjectTemplate sliderParticleTemplate(const glm::vec3& at) {
    // The position is copied into the lambda, which outlives this call; a captured reference could
    // dangle.
    return {"SliderParticle", [at](fw::SceneObject& root) {
                setLocal(root, at);
                fw::ParticleSettings s;
                s.burstCount = 24;
                s.lifetime = 1.0f;
                s.speedMin = 3.0f;
                s.speedMax = 8.0f;
                s.coneDegrees = 80.0f;
                // Weak, so the burst hangs: straight up at 8 a particle would peak after 1.33 s,
                // and its life ends at 1 s.
                s.gravity = 6.0f;
                s.startSize = 0.6f;
                s.endSize = 0.0f;
                s.colors = {Palette::kLamp, {1.0f, 1.0f, 1.0f, 1.0f}, Palette::kGold};
                s.seed = 7;
                root.addComponent<fw::ParticleEffect>(s);
            }};
}

}  // namespace GAME::Content
