#include <bit>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <gtest/gtest.h>

#include "framework/core/Engine.h"

using namespace pm::framework;

namespace {

// Play is replayed bit for bit, so world values must come out exactly as the whole matrices
// give them, signed zeros included; a tolerance would hide a sum taken in another order.
::testing::AssertionResult sameBits(const float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) {
            return ::testing::AssertionFailure()
                   << "component " << i << ": " << a[i] << " against " << b[i];
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameBits(const glm::vec3& a, const glm::vec3& b) { return sameBits(&a.x, &b.x, 3); }

::testing::AssertionResult sameBits(const glm::quat& a, const glm::quat& b) {
    const float fa[4] = {a.w, a.x, a.y, a.z};
    const float fb[4] = {b.w, b.x, b.y, b.z};
    return sameBits(fa, fb, 4);
}

struct Place {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};

void put(SceneObject& o, const Place& p) {
    o.transform().setLocalPosition(p.position);
    o.transform().setLocalEulerAngles(p.euler);
    o.transform().setLocalScale(p.scale);
}

struct ChainCase {
    std::string name;
    std::vector<Place> chain;  // from the root down to the transform read
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class WorldPosition : public ::testing::TestWithParam<ChainCase> {};

}  // namespace

TEST_P(WorldPosition, ReadWhileStaleIsTheWorldMatrixColumn) {
    Engine engine;
    SceneObject* parent = nullptr;
    SceneObject* last = nullptr;
    for (const Place& p : GetParam().chain) {
        last = &engine.createObject("o", parent);
        put(*last, p);
        parent = last;
    }
    Transform& t = last->transform();
    // Read twice over: once with every matrix stale, once with only this one stale.
    for (int pass = 0; pass < 2; ++pass) {
        t.setLocalPosition(t.localPosition() + glm::vec3(0.37f, -1.3f, 2.9f));
        const glm::vec3 fast = t.position();
        EXPECT_TRUE(sameBits(fast, glm::vec3(t.localToWorldMatrix()[3]))) << "pass " << pass;
        EXPECT_TRUE(sameBits(t.position(), fast)) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transform, WorldPosition,
    ::testing::Values(
        ChainCase{"Root", {{{-0.0f, 3.1f, -7.7f}, {0, 0, 0}, {1, 1, 1}}}},
        ChainCase{"UnderAnUntouchedParent", {{}, {{-0.0f, 0.0f, 11.3f}, {0, 0, 0}, {2.6f, 2.6f, 1}}}},
        ChainCase{"UnderATurnedScaledParent",
                  {{{10.1f, -3.3f, 0.7f}, {31, 47, 113}, {1.7f, 0.3f, 2.9f}}, {{1.1f, 2.3f, -3.7f}, {}, {}}}},
        ChainCase{"ThreeDeep",
                  {{{0.5f, 1.5f, 2.5f}, {0, 90, 0}, {3, 3, 3}},
                   {{-4.4f, 0.1f, 9.9f}, {12, -80, 7}, {0.7f, 1.1f, 1.3f}},
                   {{0.3f, 0.0f, -0.0f}, {5, 5, 5}, {1, 1, 1}}}}),
    [](const auto& info) { return info.param.name; });

namespace {

struct ChangeCase {
    std::string name;
    // Changes the chain between two world placements of the child.
    std::function<void(Engine&, SceneObject& grandparent, SceneObject& parent, SceneObject& child)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class WorldSetters : public ::testing::TestWithParam<ChangeCase> {};

// What the child's local values must be for a world pose, worked out from the whole matrices.
glm::vec3 localFor(const Transform& parent, const glm::vec3& world) {
    return glm::vec3(glm::affineInverse(parent.localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat localFor(const Transform& parent, const glm::quat& world) {
    return glm::normalize(glm::inverse(parent.rotation()) * world);
}

}  // namespace

TEST_P(WorldSetters, FollowTheParentAsItIsNow) {
    Engine engine;
    SceneObject& grandparent = engine.createObject("grandparent");
    put(grandparent, {{3.3f, -2.2f, 1.1f}, {10, 20, 30}, {1.5f, 1.5f, 1.5f}});
    SceneObject& parent = engine.createObject("parent", &grandparent);
    put(parent, {{-0.7f, 4.1f, 0.9f}, {0, 0, 75}, {2.0f, 0.5f, 1.0f}});
    SceneObject& child = engine.createObject("child", &parent);
    Transform& t = child.transform();

    t.setPosition({1.0f, 2.0f, 3.0f});
    t.setPositionAndRotation({4.0f, 5.0f, 6.0f}, Transform::fromEuler({0, 0, 30}));
    GetParam().change(engine, grandparent, parent, child);
    ASSERT_NE(child.parent(), nullptr);
    const Transform& p = child.parent()->transform();

    const glm::vec3 w1{-8.5f, 0.25f, 13.0f};
    const glm::quat q1 = Transform::fromEuler({40, 50, 60});
    t.setPositionAndRotation(w1, q1);
    EXPECT_TRUE(sameBits(t.localPosition(), localFor(p, w1)));
    EXPECT_TRUE(sameBits(t.localRotation(), localFor(p, q1)));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(t.position()[i], w1[i], 1e-4f) << i;

    const glm::vec3 w2{0.0f, -6.0f, 2.5f};
    t.setPosition(w2);
    EXPECT_TRUE(sameBits(t.localPosition(), localFor(p, w2)));
    EXPECT_TRUE(sameBits(p.inverseTransformPoint(w2), localFor(p, w2)));

    const glm::quat q2 = Transform::fromEuler({0, 90, 0});
    t.setRotation(q2);
    EXPECT_TRUE(sameBits(t.localRotation(), localFor(p, q2)));
}

INSTANTIATE_TEST_SUITE_P(
    Transform, WorldSetters,
    ::testing::Values(
        ChangeCase{"Nothing", [](Engine&, SceneObject&, SceneObject&, SceneObject&) {}},
        ChangeCase{"ParentMoved",
                   [](Engine&, SceneObject&, SceneObject& p, SceneObject&) {
                       p.transform().setLocalPosition({9.0f, 9.0f, -9.0f});
                   }},
        ChangeCase{"ParentTurned",
                   [](Engine&, SceneObject&, SceneObject& p, SceneObject&) {
                       p.transform().setLocalEulerAngles({0, 45, 0});
                   }},
        ChangeCase{"ParentScaled",
                   [](Engine&, SceneObject&, SceneObject& p, SceneObject&) {
                       p.transform().setLocalScale({0.25f, 4.0f, 1.0f});
                   }},
        ChangeCase{"GrandparentTurned",
                   [](Engine&, SceneObject& g, SceneObject&, SceneObject&) {
                       g.transform().setLocalEulerAngles({90, 0, 0});
                   }},
        ChangeCase{"ParentTakenOutOfItsParent",
                   [](Engine&, SceneObject&, SceneObject& p, SceneObject&) { p.setParent(nullptr, false); }},
        ChangeCase{"ChildUnderAnotherParent",
                   [](Engine& e, SceneObject&, SceneObject&, SceneObject& c) {
                       SceneObject& other = e.createObject("other");
                       put(other, {{1.0f, 1.0f, 1.0f}, {0, 0, 180}, {3.0f, 3.0f, 3.0f}});
                       c.setParent(&other, false);
                   }},
        ChangeCase{"AnotherParentPlacedBetween",
                   [](Engine& e, SceneObject&, SceneObject& p, SceneObject& c) {
                       // A second parent's inverse is asked for, then the first one's again.
                       SceneObject& other = e.createObject("other");
                       put(other, {{-5.0f, 0.0f, 2.0f}, {0, 30, 0}, {1.0f, 2.0f, 1.0f}});
                       SceneObject& cousin = e.createObject("cousin", &other);
                       cousin.transform().setPosition({1.0f, 1.0f, 1.0f});
                       p.transform().setLocalPosition({0.5f, 0.5f, 0.5f});
                       c.transform().setPosition({2.0f, 2.0f, 2.0f});
                   }}),
    [](const auto& info) { return info.param.name; });

TEST(Transform, WorldToLocalFollowsItsOwnChange) {
    Engine engine;
    Transform& t = engine.createObject("o").transform();
    t.setLocalPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(t.inverseTransformPoint({1.0f, 2.0f, 3.0f}), glm::vec3(0.0f));
    t.setLocalScale({2.0f, 2.0f, 2.0f});
    EXPECT_EQ(t.inverseTransformPoint({3.0f, 2.0f, 3.0f}), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(t.worldToLocalMatrix() * glm::vec4(1.0f, 4.0f, 3.0f, 1.0f), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

namespace {

// The world rotation as the chain of local rotations gives it, worked out afresh every time.
glm::quat chainRotation(const Transform& t) {
    const Transform* p = t.parent();
    return p ? glm::normalize(chainRotation(*p) * t.localRotation()) : t.localRotation();
}

struct RotationStep {
    std::string name;
    std::function<void(Engine&, SceneObject& grandparent, SceneObject& parent, SceneObject& child)> change;
};

}  // namespace

// World rotations are kept between reads; each change below is made with the kept values
// fresh, stale or partly stale (a move leaves rotations kept while matrices go stale), and
// every read must still be what the chain gives, bit for bit.
TEST(Transform, KeptWorldRotationFollowsEveryChangeUpTheChain) {
    const std::vector<RotationStep> steps = {
        {"parent moved", [](Engine&, SceneObject&, SceneObject& p, SceneObject&) {
             p.transform().setLocalPosition({2.0f, -1.0f, 0.5f});
         }},
        {"grandparent turned after a move", [](Engine&, SceneObject& g, SceneObject&, SceneObject&) {
             g.transform().setLocalEulerAngles({0, 70, 0});
         }},
        {"parent scaled", [](Engine&, SceneObject&, SceneObject& p, SceneObject&) {
             p.transform().setLocalScale({0.5f, 3.0f, 1.0f});
         }},
        {"parent turned after a scale", [](Engine&, SceneObject&, SceneObject& p, SceneObject&) {
             p.transform().setLocalEulerAngles({15, 0, 95});
         }},
        {"parent placed in the world", [](Engine&, SceneObject&, SceneObject& p, SceneObject&) {
             p.transform().setPositionAndRotation({1.0f, 1.0f, 1.0f}, Transform::fromEuler({5, 6, 7}));
         }},
        {"child moved", [](Engine&, SceneObject&, SceneObject&, SceneObject& c) {
             c.transform().setPosition({-3.0f, 0.0f, 4.0f});
         }},
        {"child turned in the world", [](Engine&, SceneObject&, SceneObject&, SceneObject& c) {
             c.transform().setRotation(Transform::fromEuler({0, 0, 45}));
         }},
        {"grandparent moved, then parent turned", [](Engine&, SceneObject& g, SceneObject& p, SceneObject&) {
             g.transform().setLocalPosition({0.0f, 8.0f, 0.0f});
             p.transform().setLocalEulerAngles({80, 10, 0});
         }},
        {"parent put under a turned object", [](Engine& e, SceneObject&, SceneObject& p, SceneObject&) {
             SceneObject& other = e.createObject("other");
             other.transform().setLocalEulerAngles({0, 0, 120});
             p.setParent(&other, false);
         }},
        {"child taken out, keeping its place", [](Engine&, SceneObject&, SceneObject&, SceneObject& c) {
             c.setParent(nullptr, true);
         }},
    };
    // Each step runs after the reads the steps before it left kept, with the reads made in two
    // orders: the deepest first (which fills the whole chain) or the shallowest first.
    for (bool deepestFirst : {true, false}) {
        Engine engine;
        SceneObject& g = engine.createObject("grandparent");
        put(g, {{1.0f, 2.0f, 3.0f}, {10, 20, 30}, {1.5f, 1.5f, 1.5f}});
        SceneObject& p = engine.createObject("parent", &g);
        put(p, {{-0.7f, 4.1f, 0.9f}, {0, 0, 75}, {2.0f, 0.5f, 1.0f}});
        SceneObject& c = engine.createObject("child", &p);
        put(c, {{0.3f, 0.2f, 0.1f}, {33, 44, 55}, {1, 1, 1}});
        SceneObject& leaf = engine.createObject("leaf", &c);
        put(leaf, {{0.0f, 0.0f, 6.0f}, {}, {1, 1, 1}});
        const std::vector<Transform*> reads = {&leaf.transform(), &c.transform(), &p.transform()};
        auto readAll = [&](const std::string& when) {
            for (std::size_t i = 0; i < reads.size(); ++i) {
                const Transform& t = *reads[deepestFirst ? i : reads.size() - 1 - i];
                EXPECT_TRUE(sameBits(t.rotation(), chainRotation(t)))
                    << t.sceneObject().name() << " after " << when << (deepestFirst ? "" : ", shallowest first");
            }
        };
        readAll("nothing");
        for (const RotationStep& step : steps) {
            step.change(engine, g, p, c);
            readAll(step.name);
            // A move read alone leaves the rotations kept and the matrices fresh again.
            EXPECT_TRUE(sameBits(leaf.transform().position(), glm::vec3(leaf.transform().localToWorldMatrix()[3])));
        }
    }
}

namespace {

// The world matrix as the chain of local values gives it, worked out afresh every time, in
// the order the transform itself puts a local matrix together.
glm::mat4 chainMatrix(const Transform& t) {
    glm::mat4 local = glm::mat4_cast(t.localRotation());
    local[0] *= t.localScale().x;
    local[1] *= t.localScale().y;
    local[2] *= t.localScale().z;
    local[3] = glm::vec4(t.localPosition(), 1.0f);
    const Transform* p = t.parent();
    return p ? chainMatrix(*p) * local : local;
}

}  // namespace

// A moving body's transform is changed step after step while only some of the tree below and
// above it is read in between, so every mix of fresh and stale values turns up. Whatever was
// read or left stale, every later read must be what the chain gives, bit for bit.
TEST(Transform, ChangesReachEveryTransformBelowWhateverWasReadInBetween) {
    Engine engine;
    // A root with a chain three deep below it and a second branch beside the chain.
    SceneObject& root = engine.createObject("root");
    SceneObject& a = engine.createObject("a", &root);
    SceneObject& b = engine.createObject("b", &a);
    SceneObject& c = engine.createObject("c", &b);
    SceneObject& side = engine.createObject("side", &root);
    SceneObject& sideChild = engine.createObject("sideChild", &side);
    const std::vector<SceneObject*> all = {&root, &a, &b, &c, &side, &sideChild};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const float f = static_cast<float>(i);
        put(*all[i], {{f, -0.5f * f, 1.0f}, {10 * f, 20, 5 * f}, {1.0f + 0.1f * f, 1, 0.9f}});
    }

    std::uint32_t seed = 12345u;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto value = [&next]() { return static_cast<float>(next(2001)) / 100.0f - 10.0f; };
    for (int step = 0; step < 3000; ++step) {
        Transform& changed = all[next(static_cast<std::uint32_t>(all.size()))]->transform();
        switch (next(6)) {
            case 5:
                // The leaf goes under another of them, which may have been read or not.
                sideChild.setParent(all[next(static_cast<std::uint32_t>(all.size() - 1))],
                                    next(2) == 0);
                break;
            case 0: changed.setLocalPosition({value(), value(), value()}); break;
            case 1: changed.setPosition({value(), value(), value()}); break;
            case 2: changed.setLocalEulerAngles({value() * 18, value() * 18, value() * 18}); break;
            case 3: changed.setLocalScale({1.0f + value() / 20, 1.0f + value() / 40, 1.5f}); break;
            default:
                changed.setPositionAndRotation({value(), value(), value()},
                                               Transform::fromEuler({value() * 9, value() * 9, 0}));
        }
        // Read none, one or a few of them, each in one of the ways that leaves values kept.
        for (std::uint32_t r = next(4); r > 0; --r) {
            const Transform& read = all[next(static_cast<std::uint32_t>(all.size()))]->transform();
            const std::string where =
                read.sceneObject().name() + " at step " + std::to_string(step);
            switch (next(3)) {
                case 0: {
                    const glm::mat4 m = read.localToWorldMatrix();
                    EXPECT_TRUE(sameBits(&m[0][0], &chainMatrix(read)[0][0], 16)) << where;
                    break;
                }
                case 1:
                    EXPECT_TRUE(sameBits(read.position(), glm::vec3(chainMatrix(read)[3])))
                        << where;
                    break;
                default: EXPECT_TRUE(sameBits(read.rotation(), chainRotation(read))) << where;
            }
        }
        if (HasFailure()) return;
    }
}
