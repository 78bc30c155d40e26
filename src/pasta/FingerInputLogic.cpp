/*
 * On each physics step, casts a ray from the main camera through a held pointer and raises
 * PastaSliced for the sheet it strikes, leaving SliceLogic::SlicePasta to accept or refuse the
 * cut.
 */
#include "pasta/FingerInputLogic.h"

#include "framework/camera/CameraRig.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsSystem.h"
#include "level/LevelFeature.h"
#include "level/Tags.h"

namespace GAME::Level {

namespace fw = pm::framework;

void FingerInputLogic::onCreate() {
    _levelFeature = getComponent<LevelFeature>();
}

void FingerInputLogic::everyPhysicsStep() {
    if (!allowFingerInput) return;
    auto* input = engine().service<fw::InputSystem>();
    auto* physics = engine().service<fw::PhysicsSystem>();
    fw::MainCamera* camera = fw::MainCamera::main(engine());
    if (!input || !physics || !camera || !input->pointer().held()) return;

    const auto hit = physics->raycast(camera->screenPointToRay(input->pointer().position()));
    if (!hit || !hit->collider) return;
    fw::SceneObject& touched = hit->collider->sceneObject();
    // A sheet's collider sits on a child of the object that carries the sheet's record.
    if (!touched.compareTag(Tags::Pasta) || !touched.parent()) return;
    PastaRefs* sheet = touched.parent()->getComponent<PastaRefs>();
    // A finger that stays on a sheet raises this again at every step; SlicePasta drops the repeats
    // while the sheet's sliceAble is false.
    if (sheet && !_levelFeature->PastaSliced.absent()) _levelFeature->PastaSliced.raise(sheet);
}

}  // namespace GAME::Level
