#pragma once
// Answers "every X on the active objects, in scene order" without walking the scene each
// time. Each type asked for gets an entry: every component of that type that exists (on
// active objects or not), and the answer last worked out. The answer is worked out again
// only after a change that can alter it: a component of the type added, or an object that
// holds one of them (or one of its parents) activated, deactivated, moved or destroyed.
// Parts of the pool coming and going then leave the cameras' and canvases' answers alone.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace pm::framework {

class Component;
class SceneObject;

class SceneIndex {
  public:
    using Matcher = bool (*)(const Component&);

    template <class T>
    static bool isA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    // The components matching `matches` on active, living objects, in scene order: each
    // object before its children, siblings in order, an object's components in order.
    // Null when the index has no room for another type (the caller then walks the scene).
    // Valid until the scene next changes.
    const std::vector<Component*>* active(std::type_index type, Matcher matches,
                                          const std::vector<std::shared_ptr<SceneObject>>& roots);

    // What the engine reports, as each change happens.
    void componentAdded(Component& component);
    // The object's activity or parent changed, or it and its subtree were just destroyed.
    void objectChanged(const SceneObject& object);
    // Forgets the components of objects marked destroyed, before they are freed.
    void dropDestroyed();

  private:
    // Past this many members an entry is simply worked out again after any change: the
    // test below would cost about as much as the walk.
    static constexpr std::size_t kTestedMembers = 32;
    static constexpr std::size_t kMaxEntries = 64;

    struct Entry {
        Matcher matches = nullptr;
        std::vector<Component*> members;
        std::vector<Component*> active;
        bool stale = true;
    };

    std::uint64_t entriesMatching(const Component& component);
    static void walk(const std::vector<std::shared_ptr<SceneObject>>& roots, bool activeOnly,
                     Matcher matches, std::vector<Component*>& out);

    std::vector<Entry> entries_;
    std::unordered_map<std::type_index, std::size_t> byType_;
    // Which entries a component of each concrete type belongs to, learnt on first sight. Keyed
    // by the address of the type's record, which is cheaper to hash than its name; a type
    // with two records (across shared libraries) only gets two keys with the same answer.
    std::unordered_map<const std::type_info*, std::uint64_t> concrete_;
};

}  // namespace pm::framework
