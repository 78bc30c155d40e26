/*
 * Answers searches for components by type from cached lists, so a repeated search walks the scene
 * again only after a change that may concern it. An entry keeps two lists: the matching components
 * of objects not destroyed, active or not, and the active ones in scene order, which are the
 * answer. Additions and object changes only mark entries stale; the next search for that type
 * rebuilds its answer.
 */
#include "framework/core/SceneIndex.h"

#include <algorithm>

#include "framework/core/Component.h"
#include "framework/core/SceneObject.h"

namespace pm::framework {

void SceneIndex::walk(const std::vector<std::shared_ptr<SceneObject>>& roots, bool activeOnly,
                      Matcher matches, std::vector<Component*>& out) {
    // A match depends only on a component's concrete type: each type is tested once, where
    // the scene holds thousands of components of a few dozen types (the pool's parts).
    std::unordered_map<const std::type_info*, bool> answers;
    std::vector<const SceneObject*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping an object skips its whole subtree, so testing activeSelf alone also leaves out
        // children of inactive parents.
        if (o->destroyed() || (activeOnly && !o->activeSelf())) continue;
        for (const auto& c : o->components()) {
            const Component& component = *c;
            const auto [answer, isNew] = answers.try_emplace(&typeid(component), false);
            if (isNew) answer->second = matches(component);
            if (answer->second) out.push_back(c.get());
        }
        const auto& kids = o->children();
        // Reversed because the stack pops the last push first: children A, B go on as B, A, and
        // A's subtree is finished before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
}

const std::vector<Component*>* SceneIndex::active(
    std::type_index type, Matcher matches, const std::vector<std::shared_ptr<SceneObject>>& roots) {
    auto it = byType_.find(type);
    if (it == byType_.end()) {
        // With no entry left the caller gets null, and the engine's searches then walk the scene
        // themselves.
        if (entries_.size() == kMaxEntries) return nullptr;
        Entry entry;
        entry.matches = matches;
        walk(roots, false, matches, entry.members);
        it = byType_.emplace(type, entries_.size()).first;
        entries_.push_back(std::move(entry));
        // What each concrete type belongs to is learnt again, now that there is one more.
        concrete_.clear();
    }
    Entry& entry = entries_[it->second];
    if (entry.stale) {
        entry.active.clear();
        walk(roots, true, entry.matches, entry.active);
        entry.stale = false;
    }
    return &entry.active;
}

std::uint64_t SceneIndex::entriesMatching(const Component& component) {
    const std::type_info* type = &typeid(component);
    auto it = concrete_.find(type);
    if (it != concrete_.end()) return it->second;
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Bit i stands for entry i: a type matching entries 0 and 2 gets mask 5. The index must
        // stay below 64.
        if (entries_[i].matches(component)) mask |= std::uint64_t{1} << i;
    }
    concrete_.emplace(type, mask);
    return mask;
}

void SceneIndex::componentAdded(Component& component) {
    if (entries_.empty()) return;
    const std::uint64_t mask = entriesMatching(component);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!(mask & (std::uint64_t{1} << i))) continue;
        entries_[i].members.push_back(&component);
        entries_[i].stale = true;
    }
}

void SceneIndex::objectChanged(const SceneObject& object) {
    for (Entry& entry : entries_) {
        if (entry.stale) continue;
        // Marking without a test costs at most a needless walk, never a wrong answer.
        if (entry.members.size() > kTestedMembers) {
            entry.stale = true;
            continue;
        }
        for (const Component* member : entry.members) {
            // Ancestors count too, since switching or moving a parent affects everything below it.
            for (const SceneObject* o = &member->sceneObject(); o; o = o->parent()) {
                if (o == &object) {
                    entry.stale = true;
                    break;
                }
            }
            if (entry.stale) break;
        }
    }
}

// Must run while the destroyed components still exist, because the test reads through their
// pointers.
void SceneIndex::dropDestroyed() {
    for (Entry& entry : entries_) {
        std::erase_if(entry.members,
                      [](const Component* c) { return c->sceneObject().destroyed(); });
    }
}

}  // namespace pm::framework
