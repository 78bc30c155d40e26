#pragma once
// A template is a recipe that builds a fresh scene object tree; cloning runs the recipe and
// returns the tree's record component. Recipes set the root's local transform, add its
// components and create its children; they are shared, so copying a Template is cheap.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pm::framework {

class Engine;
class SceneObject;

struct CloneOptions {
    std::optional<glm::vec3> position = std::nullopt;  // world position; the recipe's own when absent
    std::optional<glm::quat> rotation = std::nullopt;  // world rotation; the recipe's own when absent
    SceneObject* parent = nullptr;
    // False: the clone is made inactive, so none of its components is created or enabled
    // until it is first activated (pools, whose members would only be woken to sleep again).
    bool active = true;
};

class ObjectTemplate {
public:
    using Recipe = std::function<void(SceneObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Recipe recipe)
        : name_(std::move(name)), recipe_(std::make_shared<const Recipe>(std::move(recipe))) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return recipe_ != nullptr; }

    SceneObject& clone(Engine& engine, const CloneOptions& options = {}) const;

private:
    std::string name_;
    std::shared_ptr<const Recipe> recipe_;
};

// A template whose root carries the record component T.
template <class T>
class Template : public ObjectTemplate {
public:
    Template() = default;
    Template(std::string name, Recipe recipe) : ObjectTemplate(std::move(name), std::move(recipe)) {}

    T* clone(Engine& engine, const CloneOptions& options = {}) const;
};

}  // namespace pm::framework
