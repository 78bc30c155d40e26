#include "framework/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"

namespace pm::framework {

using pm::platform::FrameProfile;

namespace {
Engine* gCurrent = nullptr;
// Objects of an ended scene freed per frame: the scene's several thousand go within a few
// dozen frames of the next level's start, which does little in that time.
constexpr std::size_t kUnloadedPerFrame = 256;
}

Engine::Engine() : previous_(gCurrent) { gCurrent = this; }

Engine::~Engine() {
    // Tear the tree down while the engine is still whole, so components can unhook.
    inFrame_ = true;
    for (auto& root : std::vector<std::shared_ptr<SceneObject>>(roots_)) destroyNow(*root);
    roots_.clear();
    releaseUnloaded(static_cast<std::size_t>(-1));
    gCurrent = previous_;
}

Engine& Engine::current() {
    assert(gCurrent && "no engine is alive");
    return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

void Engine::addSystem(EngineSystem& system) { systems_.push_back(&system); }

void Engine::removeSystem(EngineSystem& system) { std::erase(systems_, &system); }

// --- Scene graph -----------------------------------------------------------------------

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    object->parent_ = parent;
    if (parent) {
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    if (constructionDepth_ > 0) {
        object->wakePending_ = true;
        pendingWake_.push_back({object, object.get()});
    } else {
        object->awake_ = true;
    }
    markStructureChanged();
    return *object;
}

Engine::ConstructionScope::ConstructionScope(Engine& engine) : engine_(engine) { ++engine_.constructionDepth_; }

Engine::ConstructionScope::~ConstructionScope() {
    if (--engine_.constructionDepth_ > 0) return;
    // The buffers go back and forth rather than being made anew: a pool opens a scope for
    // every member it clones.
    std::vector<PendingWake> pending;
    pending.swap(engine_.pendingWake_);
    engine_.pendingWake_.swap(engine_.spareWake_);
    // Nothing runs between these passes, so an object alive in the first is alive in all.
    std::erase_if(pending, [](const PendingWake& p) { return p.handle.expired(); });
    for (const PendingWake& p : pending) p.object->awake_ = true;
    // Wake every tree built in the scope together: all onCreate calls before any onEnable.
    // An object whose parent was built in the scope too wakes with that parent.
    std::vector<SceneObject*> tops;
    for (const PendingWake& p : pending) {
        SceneObject* o = p.object;
        if (o->destroyed_ || (o->parent_ && o->parent_->wakePending_)) continue;
        if (o->activeInHierarchy()) tops.push_back(o);
    }
    for (const PendingWake& p : pending) p.object->wakePending_ = false;
    pending.clear();
    if (engine_.spareWake_.capacity() < pending.capacity()) engine_.spareWake_.swap(pending);
    if (!tops.empty()) engine_.wake(tops);
}

void Engine::collectActive(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.activeSelf_ || !object.awake_ || object.destroyed_) return;
    out.push_back(&object);
    for (const auto& child : std::vector<std::shared_ptr<SceneObject>>(object.children_)) collectActive(*child, out);
}

void Engine::wake(SceneObject& object) { wake(std::vector<SceneObject*>{&object}); }

void Engine::wake(const std::vector<SceneObject*>& tops) {
    std::vector<SceneObject*> objects;
    for (SceneObject* top : tops) collectActive(*top, objects);
    for (SceneObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->created_) continue;
            c->created_ = true;
            c->onCreate();
        }
    }
    for (SceneObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->enabled_ || c->live_ || !c->created_ || !o->activeInHierarchy()) continue;
            c->live_ = true;
            c->onEnable();
        }
    }
    markStructureChanged();
}

void Engine::putToSleep(SceneObject& top) {
    // Each object before its children, siblings in order. An object's children are listed
    // once its own components are done, as a handler may change them; plain pointers do,
    // since nothing is freed while the tree is walked.
    std::vector<SceneObject*> stack{&top};
    while (!stack.empty()) {
        SceneObject& object = *stack.back();
        stack.pop_back();
        if (&object != &top && !object.activeSelf_) continue;
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            if (c->live_) {
                c->live_ = false;
                c->onDisable();
            }
            if (!c->routines_.empty()) c->stopOwnedRoutines();
        }
        const auto& children = object.children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    markStructureChanged();
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyRequested_ || object.destroyed_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(object.weak());
}

void Engine::destroy(SceneObject& object, float scaledSeconds) {
    if (scaledSeconds <= 0.0f) {
        destroy(object);
        return;
    }
    delayedDestroy_.push_back({object.weak(), time_.time + scaledSeconds});
}

void Engine::dontDestroyOnLoad(SceneObject& object) { object.root().dontDestroyOnLoad_ = true; }

void Engine::detach(SceneObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const std::shared_ptr<SceneObject>& s) { return s.get() == &object; });
    if (it != siblings.end()) siblings.erase(it);
    if (object.parent_ && object.activeSelf_) object.parent_->addPendingCalls(-object.pendingCalls_);
    object.parent_ = nullptr;
}

void Engine::destroyNow(SceneObject& object) {
    if (object.destroyed_) return;
    auto keepAlive = object.shared_from_this();
    putToSleep(object);
    std::vector<SceneObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (const auto& child : subtree[i]->children_) subtree.push_back(child.get());
    }
    for (SceneObject* o : subtree) o->destroyed_ = true;
    detach(object);
    index_.objectChanged(object);
    index_.dropDestroyed();
    markStructureChanged();
}

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        if (o->compareTag(tag)) out.push_back(o);
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

SceneObject* Engine::findObject(std::string_view name) const {
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        if (o->name() == name) return o;
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

// --- Scenes ------------------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::loadScene(const std::string& name) {
    if (!inFrame_) {
        performSceneLoad(name);
        return;
    }
    pendingScene_ = name;
    sceneLoadPending_ = true;
}

void Engine::performSceneLoad(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        pm::platform::log().error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    for (EngineSystem* s : systems_) s->sceneUnloadBegins();
    for (auto& root : std::vector<std::shared_ptr<SceneObject>>(roots_)) {
        if (root->dontDestroyOnLoad_) continue;
        destroyNow(*root);
        unloaded_.push_back(root);
    }
    // The systems drop what they keep for the destroyed objects here, while those are still
    // whole; the objects' own memory goes over the next frames.
    for (EngineSystem* s : systems_) s->sceneUnloadEnds();
    activeScene_ = name;
    ConstructionScope scope(*this);
    it->second(*this);
}

// --- The frame -----------------------------------------------------------------------------

void Engine::collectSnapshot() {
    snapshot_.clear();
    for (const auto& root : roots_) root->collectComponents(snapshot_, false);
}

void Engine::rebuildCallLists() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    // Most components implement few of the calls: each call walks only those that may, in
    // scene order. A component found unused later is still visited, to no effect. Most of a
    // level's thousands of components are started and implement none, and the subtrees
    // holding only such are not walked: cutting changes the scene nearly every frame.
    unstarted_.clear();
    stepCalls_.clear();
    frameCalls_.clear();
    afterFrameCalls_.clear();
    std::vector<SceneObject*>& stack = walkStack_;
    stack.clear();
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if ((*it)->pendingCalls_ > 0) stack.push_back(it->get());
    }
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf_) continue;
        for (const auto& owned : o->components_) {
            Component* c = owned.get();
            if (!c->counted_) continue;
            if (c->started_ && c->unused_ == Component::kAllUnused) {
                c->counted_ = false;
                o->addPendingCalls(-1);
                continue;
            }
            if (!c->started_) unstarted_.push_back(c);
            if (!(c->unused_ & Component::kPhysicsStepUnused)) stepCalls_.push_back(c);
            if (!(c->unused_ & Component::kEveryFrameUnused)) frameCalls_.push_back(c);
            if (!(c->unused_ & Component::kAfterFrameUnused)) afterFrameCalls_.push_back(c);
        }
        const auto& children = o->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->activeSelf_ && (*it)->pendingCalls_ > 0) stack.push_back(it->get());
        }
    }
}

template <class F>
void Engine::eachLive(const std::vector<Component*>& components, F&& fn) {
    // Destruction waits for the end of the frame, so the snapshot's pointers stay valid here.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->live_) fn(*c);
    }
}

void Engine::processDelayedDestruction() {
    // In place: destroying only queues, so nothing adds to the list while it is walked.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < delayedDestroy_.size(); ++i) {
        DelayedDestroy& entry = delayedDestroy_[i];
        auto o = entry.object.lock();
        if (!o || o->destroyed_) continue;
        if (time_.time + 1e-5 >= entry.at) {
            destroy(*o);
            continue;
        }
        if (kept != i) delayedDestroy_[kept] = std::move(entry);
        ++kept;
    }
    delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<std::ptrdiff_t>(kept),
                          delayedDestroy_.end());
}

const std::vector<EngineSystem*>& Engine::systemsNow() {
    // The list as it stands, held apart so a system may come or go while the others run; kept
    // in a member so a frame allocates nothing for it.
    systemsNow_ = systems_;
    return systemsNow_;
}

void Engine::releaseUnloaded(std::size_t objects) {
    for (; objects > 0 && !unloaded_.empty(); --objects) {
        std::shared_ptr<SceneObject> object = std::move(unloaded_.back());
        unloaded_.pop_back();
        // Its children wait their turn as objects of their own, so each step frees one.
        for (auto& child : object->children_) {
            child->parent_ = nullptr;
            unloaded_.push_back(std::move(child));
        }
        object->children_.clear();
    }
}

void Engine::processDestruction() {
    while (!pendingDestroy_.empty()) {
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& weak : pending) {
            if (auto o = weak.lock()) destroyNow(*o);
        }
    }
}

void Engine::frame(float unscaledDeltaTime) {
    using pm::platform::FrameSection;
    using pm::platform::ProfileScope;
    FrameProfile* const profile = &profile_;
    profile_.beginFrame();
    inFrame_ = true;
    // First, so that the next level's first frame, which builds it, has the memory of the old
    // level's first few hundred objects to build with.
    releaseUnloaded(kUnloadedPerFrame);
    // Real time stays real (the level timer and the frame-rate label read it); only the time
    // that moves the game is cut short after a stall.
    const float unscaled = std::max(unscaledDeltaTime, 0.0f);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = std::min(unscaled, Time::kMaximumDeltaTime) * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    {
        ProfileScope scope(profile, FrameSection::otherSystems);
        for (EngineSystem* s : systems_) s->beginFrame();
    }
    rebuildCallLists();

    accumulator_ += time_.deltaTime;
    // A little slack so a step due in this frame is not lost to rounding of the sum.
    while (accumulator_ + 1e-6f >= time_.fixedDeltaTime) {
        accumulator_ -= time_.fixedDeltaTime;
        time_.inPhysicsStep = true;
        {
            ProfileScope scope(profile, FrameSection::logic);
            eachLive(stepCalls_, [](Component& c) {
                if (c.started_ && !(c.unused_ & Component::kPhysicsStepUnused))
                    c.everyPhysicsStep();
            });
        }
        {
            ProfileScope scope(profile, FrameSection::otherSystems);
            for (EngineSystem* s : systemsNow()) s->physicsStep(time_.fixedDeltaTime);
        }
        time_.inPhysicsStep = false;
        ProfileScope scope(profile, FrameSection::logic);
        routines_.resumePhysicsWaits();
    }
    if (accumulator_ < 0.0f) accumulator_ = 0.0f;

    {
        ProfileScope scope(profile, FrameSection::otherSystems);
        for (EngineSystem* s : systemsNow()) s->pointerNotices();
    }
    {
        ProfileScope scope(profile, FrameSection::logic);
        eachLive(unstarted_, [](Component& c) {
            if (!c.started_) {
                c.started_ = true;
                c.onFirstFrame();
            }
        });
        // Those not live yet start in a later frame.
        std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
        eachLive(frameCalls_, [](Component& c) {
            if (c.started_ && !(c.unused_ & Component::kEveryFrameUnused)) c.everyFrame();
        });
    }
    {
        ProfileScope scope(profile, FrameSection::otherSystems);
        for (EngineSystem* s : systemsNow()) s->update(time_.deltaTime);
    }
    {
        ProfileScope scope(profile, FrameSection::logic);
        routines_.resumeFrameWaits();
        processDelayedDestruction();
        eachLive(afterFrameCalls_, [](Component& c) {
            if (c.started_ && !(c.unused_ & Component::kAfterFrameUnused)) c.afterEveryFrame();
        });
    }
    {
        ProfileScope scope(profile, FrameSection::otherSystems);
        for (EngineSystem* s : systemsNow()) s->draw();
    }
    {
        ProfileScope scope(profile, FrameSection::logic);
        routines_.resumeEndOfFrameWaits();
        processDestruction();
    }
    if (sceneLoadPending_) {
        sceneLoadPending_ = false;
        performSceneLoad(pendingScene_);
    }
    inFrame_ = false;
    profile_.endFrame();
}

void Engine::notifyPause(bool paused) {
    collectSnapshot();
    eachLive(snapshot_, [paused](Component& c) { c.onPause(paused); });
}

void Engine::notifyQuit() {
    collectSnapshot();
    eachLive(snapshot_, [](Component& c) { c.onQuit(); });
}

}  // namespace pm::framework
