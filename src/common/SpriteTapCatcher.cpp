/*
 * Turns the UI's pointer callbacks into events for other components. Enter, exit, down, up and
 * click go through notify, which can log them and raises an event without data. Drags and moves
 * are raised directly, with their data and without a log line. Absent events are skipped on both
 * paths.
 */
#include "common/SpriteTapCatcher.h"

#include <string>

#include "framework/core/SceneObject.h"
#include "framework/ui/Image.h"
#include "platform/core/Log.h"

namespace GAME::Common {

bool SpriteTapCatcher::Active() const {
    return sceneObject().activeSelf();
}

void SpriteTapCatcher::Active(bool active) {
    sceneObject().setActive(active);
}

void SpriteTapCatcher::Visible(bool value) {
    // Without an Image there is no alpha to change, but the flag is still stored.
    if (auto* image = getComponent<pm::framework::Image>()) image->color.a = value ? 0.5f : 0.01f;
    visible = value;
}

void SpriteTapCatcher::notify(const char* word, const pm::framework::Event<>& event) const {
    // Logged before the handlers run, and even when the event is absent.
    if (showLog) pm::platform::log().info(std::string(word) + sceneObject().name());
    if (!event.absent()) event.raise();
}

void SpriteTapCatcher::onPointerEnter(const PointerEventData&) {
    notify("Enter ", OnEnter);
}

void SpriteTapCatcher::onPointerExit(const PointerEventData&) {
    notify("Exit ", OnExit);
}

void SpriteTapCatcher::onPointerDown(const PointerEventData&) {
    notify("Down ", OnDown);
}

void SpriteTapCatcher::onPointerUp(const PointerEventData&) {
    notify("Up ", OnUp);
}

void SpriteTapCatcher::onPointerClick(const PointerEventData&) {
    notify("Click ", OnClick);
}

void SpriteTapCatcher::onBeginDrag(const PointerEventData& data) {
    if (!BeginDrag.absent()) BeginDrag.raise(data);
}

void SpriteTapCatcher::onDrag(const PointerEventData& data) {
    if (!Drag.absent()) Drag.raise(data);
}

void SpriteTapCatcher::onEndDrag(const PointerEventData& data) {
    if (!EndDrag.absent()) EndDrag.raise(data);
}

void SpriteTapCatcher::onMove(const MoveEventData& data) {
    if (!Move.absent()) Move.raise(data);
}

}  // namespace GAME::Common
