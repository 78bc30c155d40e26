/*
 * Turns one pointer sample a frame, plus the element under it, into calls on UiPointerHandler
 * components. update() settles hover first, then closes a press that has ended, then opens a new
 * press or advances the drag. Targets are chosen when the press begins and kept in press_, so
 * later events reach them even after the pointer has moved away. Handlers run in the middle of
 * these steps, so the order in which state is changed around each send() matters.
 */
#include "framework/ui/UiPointerRouter.h"

#include <algorithm>

#include "framework/core/Component.h"
#include "framework/core/SceneObject.h"

namespace pm::framework {

namespace {

// Calls fn on every active handler of the object that takes kind. The list is taken first:
// a handler may activate or deactivate things, so each one is checked again before its call.
template <class F>
void send(SceneObject* object, UiPointerEvent kind, F&& fn) {
    // Targets come from a Ref's get(), so null is accepted here and the event is simply dropped.
    if (!object || object->destroyed()) return;
    std::vector<Component*> receivers;
    for (const auto& c : object->components()) {
        auto* handler = dynamic_cast<UiPointerHandler*>(c.get());
        if (handler && takes(handler->uiPointerEvents(), kind)) receivers.push_back(c.get());
    }
    for (Component* c : receivers) {
        if (c->isActiveAndEnabled()) fn(*dynamic_cast<UiPointerHandler*>(c));
    }
}

// Applies the same mask and active checks as send(), so that an element chosen as a target is one
// whose handlers would be called.
bool hasHandler(const SceneObject& object, UiPointerEvent kind) {
    for (const auto& c : object.components()) {
        auto* handler = dynamic_cast<const UiPointerHandler*>(c.get());
        if (handler && takes(handler->uiPointerEvents(), kind) && c->isActiveAndEnabled())
            return true;
    }
    return false;
}

}  // namespace

SceneObject* UiPointerRouter::nearestTaking(SceneObject* from, UiPointerEvent kind) {
    for (SceneObject* o = from; o; o = o->parent()) {
        if (hasHandler(*o, kind)) return o;
    }
    return nullptr;
}

PointerEventData UiPointerRouter::data(const glm::vec2& position, const glm::vec2& delta) const {
    PointerEventData d;
    d.position = position;
    d.delta = delta;
    // With no press open, the press position is the current one. Once press_ is reset, data() no
    // longer knows where the gesture began.
    d.pressPosition = press_.active ? press_.pressPosition : position;
    d.dragging = press_.dragging;
    return d;
}

void UiPointerRouter::update(const PointerState& pointer, SceneObject* hit) {
    hover(hit, pointer.position);
    // A press seen while one is open means the first ended unseen; close it before.
    const bool ended = pointer.releasedThisFrame || !pointer.held || pointer.pressedThisFrame;
    if (press_.active && ended) {
        // The movement of the closing frame is delivered before the release. It may also be what
        // crosses the threshold, in which case the gesture ends as a drag and no click follows.
        dragStep(pointer.position);
        release(hit, pointer.position);
    }
    if (pointer.pressedThisFrame) {
        press(hit, pointer.position);
        // Pressed and lifted within one frame: a whole tap.
        if (!pointer.held) release(hit, pointer.position);
    } else if (press_.active) {
        dragStep(pointer.position);
    }
}

void UiPointerRouter::hover(SceneObject* hit, const glm::vec2& position) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = hit; o; o = o->parent()) chain.emplace_back(o);
    if (chain == hoverChain_) return;
    const auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // The stored chain is replaced before any handler runs. Moving from button A to button B on
    // the same panel P changes the chain from A, P to B, P: A hears exit, then B hears enter, and
    // P hears nothing.
    const std::vector<Ref<SceneObject>> previous = std::move(hoverChain_);
    hoverChain_ = chain;
    const PointerEventData d = data(position);
    for (const Ref<SceneObject>& o : previous) {
        if (!contains(chain, o))
            send(o.get(), UiPointerEvent::Exit, [&](UiPointerHandler& h) { h.onPointerExit(d); });
    }
    for (const Ref<SceneObject>& o : chain) {
        if (!contains(previous, o))
            send(o.get(), UiPointerEvent::Enter, [&](UiPointerHandler& h) { h.onPointerEnter(d); });
    }
}

void UiPointerRouter::press(SceneObject* hit, const glm::vec2& position) {
    press_ = Press{};
    press_.active = true;
    press_.pressPosition = position;
    press_.lastDragPosition = position;
    // Each kind is resolved separately, so one press can send its click to a button and its drag
    // to the panel around it. The drag target is picked by the Drag bit alone; BeginDrag and
    // EndDrag go to that same element and reach only handlers that also take those kinds.
    press_.downTarget.reset(nearestTaking(hit, UiPointerEvent::Down));
    press_.upTarget.reset(nearestTaking(hit, UiPointerEvent::Up));
    press_.clickTarget.reset(nearestTaking(hit, UiPointerEvent::Click));
    press_.dragTarget.reset(nearestTaking(hit, UiPointerEvent::Drag));
    const PointerEventData d = data(position);
    send(press_.downTarget.get(), UiPointerEvent::Down,
         [&](UiPointerHandler& h) { h.onPointerDown(d); });
}

void UiPointerRouter::dragStep(const glm::vec2& position) {
    SceneObject* target = press_.dragTarget.get();
    if (!target) return;
    if (!press_.dragging) {
        // With a threshold of 10, a move of exactly 10 pixels is still a tap and 11 starts a drag.
        // lastDragPosition stays at the press until then, so the first delta is the full 11.
        if (glm::distance(position, press_.pressPosition) <= dragThreshold_) return;
        press_.dragging = true;
        // BeginDrag carries the same delta as the Drag that follows it in this call, so a handler
        // summing movement should count only the Drag events.
        const PointerEventData d = data(position, position - press_.lastDragPosition);
        send(target, UiPointerEvent::BeginDrag, [&](UiPointerHandler& h) { h.onBeginDrag(d); });
    }
    // A pointer held still sends no Drag events.
    if (position == press_.lastDragPosition) return;
    const PointerEventData d = data(position, position - press_.lastDragPosition);
    press_.lastDragPosition = position;
    send(target, UiPointerEvent::Drag, [&](UiPointerHandler& h) { h.onDrag(d); });
}

void UiPointerRouter::release(SceneObject* hit, const glm::vec2& position) {
    // The copy keeps the targets and the drag flag usable after press_ is cleared below.
    const Press ended = press_;
    if (ended.dragging) {
        const PointerEventData d = data(position, position - ended.lastDragPosition);
        send(ended.dragTarget.get(), UiPointerEvent::EndDrag,
             [&](UiPointerHandler& h) { h.onEndDrag(d); });
    }
    // Built before the reset so that Up and Click still carry the press position and the dragging
    // flag.
    const PointerEventData d = data(position);
    // Cleared before Up and Click go out, so pressActive() and dragging() are already false inside
    // those handlers, whereas during EndDrag they are still true.
    press_ = Press{};
    send(ended.upTarget.get(), UiPointerEvent::Up, [&](UiPointerHandler& h) { h.onPointerUp(d); });
    SceneObject* clickTarget = ended.clickTarget.get();
    // The click target is looked up again from the release point, so pressing on a button's label
    // and releasing on its background still counts as a click on the button.
    if (!ended.dragging && clickTarget &&
        nearestTaking(hit, UiPointerEvent::Click) == clickTarget) {
        send(clickTarget, UiPointerEvent::Click, [&](UiPointerHandler& h) { h.onPointerClick(d); });
    }
}

}  // namespace pm::framework
