// find, findAll and forEach answer from an index that is kept up to date as the scene changes.
// Whatever happens to the scene, they must give what a walk over the scene gives.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/Engine.h"
#include "platform/core/Random.h"

namespace pm::framework {
namespace {

struct Camera : Component {};
struct WideCamera : Camera {};
struct Canvas : Component {};
struct Other : Component {};

// What the scene holds, by walking it: every active, living object before its children.
template <class T>
std::vector<T*> walked(const Engine& engine) {
    std::vector<T*> out;
    std::vector<const SceneObject*> stack;
    for (auto it = engine.roots().rbegin(); it != engine.roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        for (T* t : o->getComponents<T>()) out.push_back(t);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return out;
}

template <class T>
void expectSameAsWalk(const Engine& engine, int step) {
    const std::vector<T*> all = engine.findAll<T>();
    ASSERT_EQ(all, walked<T>(engine)) << "after step " << step;
    std::vector<T*> each;
    engine.forEach<T>([&](T& t) { each.push_back(&t); });
    ASSERT_EQ(each, all) << "after step " << step;
    EXPECT_EQ(engine.find<T>(), all.empty() ? nullptr : all.front()) << "after step " << step;
}

std::vector<SceneObject*> living(const Engine& engine) {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack;
    for (const auto& root : engine.roots()) stack.push_back(root.get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed() || o->destroyRequested()) continue;
        out.push_back(o);
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
    return out;
}

TEST(SceneSearchTest, FindAndFindAllMatchAWalkOfTheSceneThroughEveryKindOfChange) {
    Engine engine;
    platform::Random random;
    random.seed(12);
    // Asking once makes the index keep these types from now on; Other is never asked for.
    expectSameAsWalk<Camera>(engine, -1);
    expectSameAsWalk<Canvas>(engine, -1);

    for (int step = 0; step < 3000; ++step) {
        std::vector<SceneObject*> objects = living(engine);
        auto pick = [&]() -> SceneObject* {
            return objects.empty() ? nullptr
                                   : objects[random.rangeInt(0, static_cast<int>(objects.size()))];
        };
        SceneObject* object = pick();
        switch (objects.size() < 8 ? 0 : random.rangeInt(0, 8)) {
            case 0:  // a new object, at the top or under another
                engine.createObject("o", random.rangeInt(0, 2) ? pick() : nullptr);
                break;
            case 1:
            case 2: {  // a component of some kind
                const int kind = random.rangeInt(0, 4);
                if (kind == 0) object->addComponent<Camera>();
                if (kind == 1) object->addComponent<WideCamera>();
                if (kind == 2) object->addComponent<Canvas>();
                if (kind == 3) object->addComponent<Other>();
                break;
            }
            case 3:
            case 4:
                object->setActive(!object->activeSelf());
                break;
            case 5: {  // moved under another object, never under itself or its own subtree
                SceneObject* parent = random.rangeInt(0, 4) ? pick() : nullptr;
                for (SceneObject* p = parent; p; p = p->parent()) {
                    if (p == object) parent = nullptr;
                }
                object->setParent(parent);
                break;
            }
            case 6:  // destroyed at the end of a frame
                engine.destroy(*object);
                engine.frame(0.0f);
                break;
            case 7:  // a frame, with nothing changed
                engine.frame(0.0f);
                break;
        }
        expectSameAsWalk<Camera>(engine, step);
        expectSameAsWalk<WideCamera>(engine, step);  // first asked for with a scene in place
        expectSameAsWalk<Canvas>(engine, step);
    }
}

TEST(SceneSearchTest, AComponentAddedWhileItsObjectWakesIsFoundByItsOwnOnCreate) {
    // Components fetch others in onCreate; the index must already know the scene as it is
    // then, with the object just activated.
    struct Seeker : Component {
        Camera* seen = nullptr;
        void onCreate() override { seen = engine().find<Camera>(); }
    };
    Engine engine;
    EXPECT_EQ(engine.find<Camera>(), nullptr);
    SceneObject& holder = engine.createObject("holder");
    holder.setActive(false);
    Camera& camera = holder.addComponent<Camera>();
    Seeker& seeker = holder.addComponent<Seeker>();
    EXPECT_EQ(engine.find<Camera>(), nullptr);
    holder.setActive(true);
    EXPECT_EQ(seeker.seen, &camera);
}

}  // namespace
}  // namespace pm::framework
