#pragma once
// A weak reference to a component or scene object that tests absent once its object has been
// destroyed. Keep one wherever the referenced object may be destroyed while you hold it.
#include <memory>
#include <type_traits>

#include "framework/core/SceneObject.h"

namespace pm::framework {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            object_.reset();
        } else if constexpr (std::is_base_of_v<SceneObject, T>) {
            object_ = target->weak();
        } else {
            object_ = target->sceneObject().weak();
        }
    }

    T* get() const {
        if (!ptr_) return nullptr;
        auto object = object_.lock();
        return (object && !object->destroyed()) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::weak_ptr<SceneObject> object_;
    T* ptr_ = nullptr;
};

}  // namespace pm::framework
