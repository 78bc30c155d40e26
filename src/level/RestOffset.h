#pragma once
// Where an object to throw rests on its tray. The tray's slide-in and the throw's move-back
// both put objects there, so they share this one rule.
#include <string_view>

#include <glm/glm.hpp>

namespace GAME::Level {

class TrayRefs;
class ThrowObjectRefs;

// The offset from the tray place that the object's name asks for. The name is searched,
// case-sensitively, for each known word in a fixed order and the first word found decides,
// so "Diamond10" rests as "Diamond1"; a name without any of the words gets no offset.
glm::vec3 RestOffset(std::string_view name);

// The tray's spawn position `object.id`, raised by half the height of the object's collider
// (its world-space bounds) and shifted by the object's rest offset.
glm::vec3 RestPlace(const TrayRefs& tray, const ThrowObjectRefs& object);

}  // namespace GAME::Level
