#pragma once
// The level object with the pasta and truck logic on it, tiny templates for a sheet, a part
// and a truck, and an engine with physics and tweens. Frames are fixed steps of scaled time.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "cargo/CargoCollisionLogic.h"
#include "cargo/CargoMoveLogic.h"
#include "common/CollisionCatcher.h"
#include "framework/core/Engine.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/physics/Rigidbody.h"
#include "framework/render/MeshRenderer.h"
#include "framework/render/Texture.h"
#include "framework/tween/Tweens.h"
#include "level/LevelFeature.h"
#include "level/LevelSettings.h"
#include "level/Tags.h"
#include "pasta/AfterLandLogic.h"
#include "pasta/FingerInputLogic.h"
#include "pasta/PastaMoveLogic.h"
#include "pasta/PastaSpawnLogic.h"
#include "pasta/SliceLogic.h"

namespace pm::testing {

namespace fw = pm::framework;
namespace lv = GAME::Level;

// A 15 x 15 picture whose pixel (x, y) is given by the function; y = 0 is the bottom row.
inline std::shared_ptr<fw::Texture> makePicture(const std::function<glm::vec4(int x, int y)>& pixel,
                                                int size = 15) {
    std::vector<glm::vec4> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels.push_back(pixel(x, y));
    return std::make_shared<fw::Texture>(size, size, std::move(pixels), "picture");
}

// Every pixel differs and none is white: red and green carry the column and the row.
inline glm::vec4 distinctPixel(int x, int y) {
    return {static_cast<float>(x) / 20.0f, static_cast<float>(y) / 20.0f, 0.25f, 1.0f};
}

// A sheet of local scale (4, 4, 1) with one renderer.
inline fw::Template<lv::PastaRefs> sheetTemplate() {
    return {"Sheet", [](fw::SceneObject& root) {
                root.transform().setLocalScale({4.0f, 4.0f, 1.0f});
                auto& renderer = root.addComponent<fw::MeshRenderer>();
                auto& refs = root.addComponent<lv::PastaRefs>();
                refs.renderer = &renderer;
            }};
}

constexpr float kPartTemplateRadius = 0.5f;
constexpr float kPartMass = 2.0f;

// A part: a body without gravity (so its velocity shows the push it was given), a capsule
// and two coloured children.
inline fw::Template<lv::PastaPartRefs> partTemplate() {
    return {"Part", [](fw::SceneObject& root) {
                root.setTag(lv::Tags::PastaPart);
                auto& body = root.addComponent<fw::Rigidbody>();
                body.setMass(kPartMass);
                body.setUseGravity(false);
                body.setDamping(0.0f, 0.0f);
                auto& coll = root.addComponent<fw::CapsuleCollider>();
                coll.setRadius(kPartTemplateRadius);
                coll.setHeight(2.0f);
                coll.setDirection(2);
                auto& refs = root.addComponent<lv::PastaPartRefs>();
                fw::SceneObject& cylinder = root.engine().createObject("Cylinder", &root);
                fw::SceneObject& cap = root.engine().createObject("Cap", &root);
                fw::SceneObject& inside = root.engine().createObject("Inside", &root);
                refs.cylinder = &cylinder;
                refs.body = &body;
                refs.coll = &coll;
                refs.renderers = {&cylinder.addComponent<fw::MeshRenderer>(),
                                  &cap.addComponent<fw::MeshRenderer>()};
                refs.insideRenderer = &inside.addComponent<fw::MeshRenderer>();
            }};
}

// A truck 10 wide, 6 high and 10 deep standing on its origin: a renderer with four materials,
// the load-space trigger, the floor trigger, the hidden floor and the volume collider.
inline fw::Template<lv::CargoRefs> truckTemplate(const std::string& name = "Truck") {
    return {name, [](fw::SceneObject& root) {
                fw::Engine& engine = root.engine();
                auto& renderer = root.addComponent<fw::MeshRenderer>();
                renderer.materials.resize(4);
                auto& refs = root.addComponent<lv::CargoRefs>();
                refs.renderer = &renderer;

                auto box = [&](const char* childName, glm::vec3 centre, glm::vec3 size,
                               bool trigger) -> fw::SceneObject& {
                    fw::SceneObject& child = engine.createObject(childName, &root);
                    child.transform().setLocalPosition(centre);
                    auto& collider = child.addComponent<fw::BoxCollider>();
                    collider.setSize(size);
                    collider.setTrigger(trigger);
                    return child;
                };
                fw::SceneObject& volume = box("Volume", {0, 3, 0}, {10, 6, 10}, true);
                refs.cargoCollider = volume.getComponent<fw::BoxCollider>();
                fw::SceneObject& in = box("In", {0, 3, 0}, {8, 5, 8}, true);
                refs.cargoInTrigger = &in.addComponent<GAME::Common::CollisionCatcher>();
                fw::SceneObject& floor = box("Floor", {0, 0.5f, 0}, {8, 0.5f, 8}, true);
                refs.cargoFloor = &floor.addComponent<GAME::Common::CollisionCatcher>();
                fw::SceneObject& fake = box("FakeFloor", {0, 0, 0}, {8, 0.2f, 8}, false);
                refs.fakeCargoFloor = fake.getComponent<fw::BoxCollider>();
            }};
}

// Tuning values the tests reason with; each test changes what it needs before building.
inline lv::LevelSettings testSettings() {
    lv::LevelSettings s;
    s.pastaSpawnZOffset = 10.0f;
    s.pastaSpeed = 5.0f;
    s.pastaPartDeltaZOffset = 1.0f;
    s.sliceAbleDelay = 0.5f;
    s.maxPastaDistance = 0.0f;
    s.handleRotationSpeedMultiplier = 440.0f;
    s.cargoStartPosition = {-40.0f, -60.0f, -5.0f};
    s.cargoPosition = {0.0f, -60.0f, -5.0f};
    s.cargoEndPosition = {60.0f, -60.0f, -5.0f};
    s.cargoMoveOutDelay = 1.0f;
    s.targetCargoNum = 1;
    s.progressPastaPartsNum = 100;
    s.pastaPartImpulse = {0.0f, 100.0f, 0.0f};
    s.minPastaPartTorqueImpulseX = 10.0f;
    s.maxPastaPartTorqueImpulseX = 20.0f;
    return s;
}

class PastaCargoSceneFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.02f;  // one physics step per frame at time scale 1

    fw::Engine engine;
    fw::PhysicsSystem physics{engine};
    fw::Tweens tweenSystem{engine};
    lv::LevelSettings settings = testSettings();

    fw::SceneObject* levelObject = nullptr;
    fw::SceneObject* pastaParent = nullptr;
    lv::LevelFeature* level = nullptr;
    lv::PastaSpawnLogic* spawn = nullptr;
    lv::PastaMoveLogic* move = nullptr;
    lv::SliceLogic* slice = nullptr;
    lv::AfterLandLogic* afterLand = nullptr;
    lv::CargoCollisionLogic* cargoCollision = nullptr;
    lv::CargoMoveLogic* cargoMove = nullptr;

    PastaCargoSceneFixture() {
        engine.provide<fw::PhysicsSystem>(&physics);
        engine.provide<fw::Tweens>(&tweenSystem);
        engine.addSystem(physics);
        engine.addSystem(tweenSystem);
    }

    // The level object as the play scene has it, with the hub's state as initialisation
    // leaves it for the grid and the trucks; the test's settings are taken as they are now.
    void build() {
        engine.random().seed(1);
        pastaParent = &engine.createObject("PastaParent");
        fw::Engine::ConstructionScope scope(engine);
        levelObject = &engine.createObject("Level");
        level = &levelObject->addComponent<lv::LevelFeature>();
        level->levelSettings = std::make_shared<const lv::LevelSettings>(settings);
        level->pastaParent = pastaParent;
        level->pastaPrefabs = {sheetTemplate()};
        level->pastaPartPrefabs = {partTemplate()};
        level->cargoPrefabs = {truckTemplate()};
        level->foundationColors = {{0.2f, 0.4f, 0.6f, 0.5f}};
        level->cargoColors = {{0.6f, 0.6f, 0.6f, 1.0f}};
        level->currentPastaNum = lv::LevelFeature::pastaNumType::fifteen;
        level->currentPastaTexture = makePicture(distinctPixel);
        level->cargoNum = 1;
        level->allowControl = true;
        spawn = &levelObject->addComponent<lv::PastaSpawnLogic>();
        move = &levelObject->addComponent<lv::PastaMoveLogic>();
        levelObject->addComponent<lv::FingerInputLogic>();
        slice = &levelObject->addComponent<lv::SliceLogic>();
        afterLand = &levelObject->addComponent<lv::AfterLandLogic>();
        cargoCollision = &levelObject->addComponent<lv::CargoCollisionLogic>();
        cargoMove = &levelObject->addComponent<lv::CargoMoveLogic>();
    }

    // The pool of inactive parts, as level initialisation makes it.
    void fillPartRing(int count) {
        for (int i = 0; i < count; ++i) {
            lv::PastaPartRefs* part = level->pastaPartPrefabs[0].clone(engine);
            part->sceneObject().setActive(false);
            part->sceneObject().setParent(pastaParent, true);
            level->allPastaParts.emplace_back(part);
        }
    }

    // A sheet of the grid made by hand, at the given world position.
    lv::PastaRefs& addSheet(glm::vec3 at, int row = 8) {
        lv::PastaRefs* sheet = level->pastaPrefabs[0].clone(engine, {.position = at});
        sheet->sliceAble = true;
        sheet->moveAble = true;
        sheet->row = row;
        sheet->currentColor = {0.9f, 0.5f, 0.1f, 1.0f};
        level->allPasta.emplace_back(sheet);
        return *sheet;
    }

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.frame(dt);
    }
    // Runs whole frames until at least the given scaled seconds have passed.
    void runFor(float seconds, float dt = kFrame) {
        const double until = engine.time().time + seconds;
        while (engine.time().time < until) engine.frame(dt);
    }
};

}  // namespace pm::testing
