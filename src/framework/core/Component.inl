#pragma once
// Template members of Component.
#include "framework/core/SceneObject.h"

namespace pm::framework {

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace pm::framework
