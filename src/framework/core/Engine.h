#pragma once
// The frame loop and the scene graph's owner: objects, scenes, time, routines, services.
//
// One frame: fixed physics steps (every-physics-step calls, simulation with its trigger
// notices, physics-step waits); pointer notices; first-frame calls; every-frame calls; system
// updates (tweens); frame and seconds waits, delayed calls and delayed destruction;
// after-every-frame calls; drawing; end-of-frame waits; destruction; a pending scene load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/Component.h"
#include "framework/core/EngineSystem.h"
#include "framework/core/RoutineScheduler.h"
#include "framework/core/SceneIndex.h"
#include "framework/core/SceneObject.h"
#include "framework/core/Template.h"
#include "framework/core/Time.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/Random.h"

namespace pm::framework {

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the most recently made one that is still alive).
    static Engine& current();
    static Engine* currentOrNull();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // The one global generator; each level seeds it with its number.
    pm::platform::Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    // Where the last frame's time went, once switched on (benchmarks).
    pm::platform::FrameProfile& profile() { return profile_; }
    // Expires when the engine is destroyed, for facilities that may outlive it.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    // --- Services: facilities provided by the application (physics, audio, store...). ---
    template <class T>
    void provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);

    // --- Scene graph. ---
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Destruction takes effect at the end of the current frame.
    void destroy(SceneObject& object);
    void destroy(SceneObject& object, float scaledSeconds);
    void dontDestroyOnLoad(SceneObject& object);
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }

    // The first instance among the active scene objects, in scene order; absent if none.
    template <class T>
    T* find() const;
    template <class T>
    std::vector<T*> findAll() const;
    // Calls fn(T&) for each of what findAll would return, in the same order, without making
    // a list (searches made every frame). fn must not change the scene.
    template <class T, class F>
    void forEach(F&& fn) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    SceneObject* findObject(std::string_view name) const;

    // --- Scenes. ---
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Replaces the current scene; takes effect at the end of the current frame, or at once
    // when no frame is running.
    void loadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    // --- The loop. ---
    void frame(float unscaledDeltaTime);
    void notifyPause(bool paused);
    void notifyQuit();
    bool inFrame() const { return inFrame_; }

    // Objects built while a scope is open wake up (onCreate, then onEnable) when the
    // outermost scope closes, so a whole tree is wired before any of it runs.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& engine);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& engine_;
    };

private:
    friend class SceneObject;
    friend class Component;

    void wake(SceneObject& object);
    void wake(const std::vector<SceneObject*>& tops);
    void putToSleep(SceneObject& object);
    void collectActive(SceneObject& object, std::vector<SceneObject*>& out);
    void markStructureChanged() { structureDirty_ = true; }
    // The object's activity or place in the scene changed: searches may answer differently.
    void objectMoved(const SceneObject& object) { index_.objectChanged(object); }
    void componentAdded(Component& component) { index_.componentAdded(component); }
    // The per-frame call lists, walked again when the scene changed.
    void rebuildCallLists();
    // Every component of the active objects, in scene order, for the rare notices.
    void collectSnapshot();
    const std::vector<EngineSystem*>& systemsNow();
    void processDelayedDestruction();
    void processDestruction();
    void destroyNow(SceneObject& object);
    void performSceneLoad(const std::string& name);
    // Gives back the memory of up to `objects` objects of ended scenes.
    void releaseUnloaded(std::size_t objects);
    void detach(SceneObject& object);
    template <class F>
    void eachLive(const std::vector<Component*>& components, F&& fn);

    Time time_;
    pm::platform::FrameProfile profile_;
    pm::platform::Random random_;
    RoutineScheduler routines_{time_};
    std::unordered_map<std::type_index, void*> services_;
    std::vector<EngineSystem*> systems_;

    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::weak_ptr<SceneObject>> pendingDestroy_;
    struct DelayedDestroy {
        std::weak_ptr<SceneObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    // Objects built in the open construction scope. The weak handle tells whether the object
    // still lives, with a load rather than the lock that taking the pointer from it would need.
    struct PendingWake {
        std::weak_ptr<SceneObject> handle;
        SceneObject* object;
    };
    std::vector<PendingWake> pendingWake_;
    std::vector<PendingWake> spareWake_;  // pendingWake_'s last buffer, kept
    // The objects of scenes that ended: destroyed, their components disabled and what the
    // systems kept for them dropped, but their memory not yet given back. Freeing a whole
    // scene at once made its last frame the slowest of a level; a few hundred objects go at
    // the start of each later frame instead.
    std::vector<std::shared_ptr<SceneObject>> unloaded_;
    int constructionDepth_ = 0;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool sceneLoadPending_ = false;

    mutable SceneIndex index_;
    std::vector<Component*> snapshot_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> stepCalls_;
    std::vector<Component*> frameCalls_;
    std::vector<Component*> afterFrameCalls_;
    std::vector<SceneObject*> walkStack_;
    std::vector<EngineSystem*> systemsNow_;
    bool structureDirty_ = true;
    bool inFrame_ = false;
    float accumulator_ = 0.0f;
    Engine* previous_ = nullptr;
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
};

template <class T>
T* Engine::find() const {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (const auto* found =
                index_.active(std::type_index(typeid(T)), &SceneIndex::isA<T>, roots_)) {
            return found->empty() ? nullptr : static_cast<T*>(found->front());
        }
    }
    std::vector<const SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        if (T* t = o->getComponent<T>()) return t;
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findAll() const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (const auto* found =
                index_.active(std::type_index(typeid(T)), &SceneIndex::isA<T>, roots_)) {
            out.reserve(found->size());
            for (Component* c : *found) out.push_back(static_cast<T*>(c));
            return out;
        }
    }
    std::vector<const SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        for (T* t : o->getComponents<T>()) out.push_back(t);
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

template <class T, class F>
void Engine::forEach(F&& fn) const {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (const auto* found =
                index_.active(std::type_index(typeid(T)), &SceneIndex::isA<T>, roots_)) {
            for (Component* c : *found) fn(*static_cast<T*>(c));
            return;
        }
    }
    for (T* t : findAll<T>()) fn(*t);
}

template <class T>
T* Template<T>::clone(Engine& engine, const CloneOptions& options) const {
    return ObjectTemplate::clone(engine, options).template getComponent<T>();
}

}  // namespace pm::framework
