/*
 * Turns a PastaSliced event into a falling part. SlicePasta checks that the cut is allowed, sends
 * the sheet back and starts its rest, then takes the front part of the level's ring, clears what
 * its last use left behind, and moves it to the back. The part is then sized from the distance the
 * sheet had travelled, coloured, and pushed according to the sheet's row. Since parts are reused,
 * each property a cut or a freeze changes has to be set afresh here.
 */
#include "pasta/SliceLogic.h"

#include "common/ColorFunctions.h"
#include "framework/core/Engine.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/physics/Rigidbody.h"
#include "framework/tween/Tweens.h"
#include "level/Tags.h"

namespace GAME::Level {

namespace fw = pm::framework;

namespace {
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
}  // namespace

void SliceLogic::onCreate() {
    _levelFeature = getComponent<LevelFeature>();
}

void SliceLogic::onEnable() {
    _levelFeature->PastaSliced.add<&SliceLogic::SlicePasta>(this);
}

void SliceLogic::onDisable() {
    _levelFeature->PastaSliced.remove<&SliceLogic::SlicePasta>(this);
}

fw::Routine SliceLogic::SliceDelay(PastaRefs* sheet, float seconds) {
    sheet->sliceAble = false;
    co_await fw::waitSeconds(seconds);
    sheet->sliceAble = true;
}

// Any index not listed gets 1.2, a collider wider than the template's.
float SliceLogic::RadiusFactor(int pastaIndex) {
    switch (pastaIndex) {
        case 1:
        case 3:
        case 4:
            return 0.7f;
        case 0:
        case 2:
            return 0.8f;
        default:
            return 1.2f;
    }
}

// Only rows at or near the bottom get a push, towards negative z; the others get zero. Row 5 of a
// five-row grid gets (0, 0, -1000) and row 4 gets (0, 0, -800). Triangles of ten or fifteen rows
// get none.
glm::vec3 SliceLogic::ExtraImpulse(LevelFeature::pastaNumType pastaNum, int row,
                                   bool triangleLevel) {
    using N = LevelFeature::pastaNumType;
    float back = 0.0f;
    switch (pastaNum) {
        case N::three:
            if (row == 3) back = 1400.0f;
            break;
        case N::four:
            if (row == 4) back = triangleLevel ? 1200.0f : 1400.0f;
            break;
        case N::five:
            if (row == 5) back = 1000.0f;
            if (row == 4) back = 800.0f;
            break;
        case N::six:
            if (row == 5) back = 450.0f;
            if (row == 6) back = 800.0f;
            break;
        case N::ten:
            if (!triangleLevel && row == 9) back = 550.0f;
            if (!triangleLevel && row == 10) back = 900.0f;
            break;
        case N::fifteen:
            if (!triangleLevel && row == 14) back = 550.0f;
            if (!triangleLevel && row == 15) back = 900.0f;
            break;
        case N::two:
            break;
    }
    return kBack * back;
}

float SliceLogic::TemplateRadius(PastaPartRefs& part) {
    // try_emplace inserts only at the first meeting, so the stored radius is the one read before
    // SlicePasta changed it. With a template radius of 2 and a factor of 0.7, every cut gives 1.4,
    // not 1.4 and then 0.98.
    auto [it, fresh] = templateRadius_.try_emplace(&part, 0.0f);
    if (fresh) it->second = part.coll->radius();
    return it->second;
}

void SliceLogic::SlicePasta(PastaRefs* sheet) {
    LevelFeature& level = *_levelFeature;
    if (!sheet->sliceAble || !level.allowControl) return;
    // Without a part to take, the cut is dropped like any other refused cut.
    if (level.allPastaParts.empty() || !level.allPastaParts.front()) return;
    const LevelSettings& settings = *level.levelSettings;
    const float z0 = settings.pastaSpawnZOffset;
    const float delta = settings.pastaPartDeltaZOffset;

    sheet->startRoutine(SliceDelay(sheet, settings.sliceAbleDelay));

    // Copied before the sheet is sent back, because the part's place and length below are worked
    // out from where the sheet was.
    const glm::vec3 sheetAt = sheet->transform().position();
    sheet->transform().setPosition({sheetAt.x, sheetAt.y, z0});

    // The ring's head is the part used longest ago; wherever it is now, it is taken back.
    PastaPartRefs& part = *level.allPastaParts.front();
    fw::SceneObject& partObject = part.sceneObject();
    // A tween left from the part's last use would go on moving it after it is placed here.
    fw::tweens(engine()).kill(part.transform(), false);
    partObject.setActive(true);
    // From here to the collision switch, this reverses AfterLandLogic::FreezeNotedParts, which may
    // have frozen the part in a truck.
    part.coll->setEnabled(true);
    partObject.setTag(Tags::PastaPart);
    part.body->setKinematic(false);
    part.body->setDetectCollisions(true);
    // Clears the speed of the last fall, which would otherwise add to the new impulse.
    part.body->setVelocity(glm::vec3(0.0f));

    part.transform().setPositionAndRotation({sheetAt.x, sheetAt.y, sheetAt.z - z0},
                                            glm::quat(1, 0, 0, 0));
    // Set outright because scaleMultiplier is added further down; without this reset the part
    // would change size with every reuse.
    part.transform().setLocalScale({3.2f, 3.2f, 1.0f});

    // The part goes to the back, to be reused last. The reference above is to the part itself, not
    // to its ring entry, so popping the front leaves it valid.
    level.allPastaParts.push_back(level.allPastaParts.front());
    level.allPastaParts.pop_front();

    // Sheets travel towards smaller z, so the length grows with the distance covered: z0 = 50, a
    // sheet at 20 and delta = 2 give 28, and a collider height of 33.6.
    const float d = z0 - sheetAt.z - delta;
    part.cylinder->transform().setLocalScale({1.0f, d, 1.0f});
    const float s = level.scaleMultiplier;
    part.transform().setLocalScale(part.transform().localScale() + glm::vec3(s, s, 0.0f));

    for (const auto& renderer : part.renderers) {
        if (renderer) renderer->material().color = sheet->currentColor;
    }
    if (level.pastaParticle) {
        for (const auto& particle : part.pastaParticles) {
            if (particle) particle->setActive(true);
        }
    }
    if (level.pastaIndex == 5 && part.insideRenderer) {
        const glm::vec4 c = sheet->currentColor;
        part.insideRenderer->material().color =
            GAME::Common::withBrightness(c, GAME::Common::brightness(c) + 0.5f);
    }

    fw::CapsuleCollider& coll = *part.coll;
    const float partZ = part.transform().position().z;
    coll.setHeight(1.2f * d);
    coll.setRadius(TemplateRadius(part) * RadiusFactor(level.pastaIndex));
    coll.setCenter({0.0f, 0.0f, partZ + 1.5f * d});

    part.size = d;
    part.landed = false;
    partObject.setLayer(static_cast<int>(fw::kIgnoreRaycastLayer));

    glm::vec3 impulse = settings.pastaPartImpulse +
                        ExtraImpulse(level.currentPastaNum, sheet->row, level.triangleLevel);
    // The top two rows are pushed the opposite way from ExtraImpulse. In a grid of two that is
    // every row.
    if (sheet->row <= 2) impulse += kForward * 250.0f;
    part.body->addForce(impulse, fw::ForceMode::Impulse);

    const float torque = engine().random().rangeFloat(settings.minPastaPartTorqueImpulseX,
                                                      settings.maxPastaPartTorqueImpulseX);
    part.body->addTorque({torque, 0.0f, 0.0f}, fw::ForceMode::Force);
}

}  // namespace GAME::Level
