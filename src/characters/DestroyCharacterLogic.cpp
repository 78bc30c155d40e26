/*
 * Takes characters out of play by tap or by key, both ending in DestroyCharacter. Each
 * CharacterSpawned creates a heap-allocated binding that ties one collider's click to one
 * character. Removal unhooks the binding at once but parks it in released_, and everyFrame frees
 * it later, because the click being handled may still be running inside that binding.
 */
#include "characters/DestroyCharacterLogic.h"

#include <algorithm>
#include <utility>

#include "characters/CharactersFeature.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"

namespace GAME::Characters {

// A character without a record or a catcher still gets a binding, just one that hears no clicks.
// The catcher is given this object's address, so the binding must never move.
DestroyCharacterLogic::TapBinding::TapBinding(DestroyCharacterLogic& owner,
                                              std::shared_ptr<Character> character)
    : owner_(owner), character_(std::move(character)) {
    if (CharacterRefs* refs = character_->Refs.get()) catcher_ = refs->tapCatcher;
    if (auto* catcher = catcher_.get()) catcher->AddOnClick<&TapBinding::Click>(this);
}

DestroyCharacterLogic::TapBinding::~TapBinding() {
    unhook();
}

void DestroyCharacterLogic::TapBinding::unhook() {
    if (auto* catcher = catcher_.get()) catcher->RemoveOnClick<&TapBinding::Click>(this);
    // Clearing the reference makes a second call harmless: DestroyCharacter unhooks first and the
    // destructor calls this again.
    catcher_.reset();
}

void DestroyCharacterLogic::TapBinding::Click() {
    owner_.DestroyCharacter(character_);
}

DestroyCharacterLogic::~DestroyCharacterLogic() = default;

void DestroyCharacterLogic::onCreate() {
    _feature = getComponent<CharactersFeature>();
}

void DestroyCharacterLogic::onEnable() {
    _feature->CharacterSpawned.add<&DestroyCharacterLogic::ConnectToTapEvent>(this);
}

void DestroyCharacterLogic::onDisable() {
    _feature->CharacterSpawned.remove<&DestroyCharacterLogic::ConnectToTapEvent>(this);
}

void DestroyCharacterLogic::everyFrame() {
    // Runs ahead of the early return below, so parked bindings are freed on every frame and not
    // just when the key is pressed.
    released_.clear();
    auto* input = engine().service<pm::framework::InputSystem>();
    if (!input || !input->pointer().keyPressedThisFrame(pm::platform::Key::space)) return;
    // A copy: each removal changes the hub's list.
    const CharacterList doomed =
        _feature->GetCharactersBelowHealth.raise(100.0f).value_or(CharacterList{});
    for (const auto& character : doomed) DestroyCharacter(character);
}

void DestroyCharacterLogic::ConnectToTapEvent(std::shared_ptr<Character> character) {
    // Held by pointer so that growth of the vector leaves the address registered with the catcher
    // unchanged.
    bindings_.push_back(std::make_unique<TapBinding>(*this, std::move(character)));
}

void DestroyCharacterLogic::DestroyCharacter(std::shared_ptr<Character> character) {
    if (!character) return;
    if (CharacterRefs* refs = character->Refs.get()) engine().destroy(refs->sceneObject());
    // Compares pointers, not health, so exactly this character goes; one already gone from the
    // list changes nothing.
    std::erase(_feature->characters, character);

    auto it = std::find_if(bindings_.begin(), bindings_.end(),
                           [&](const auto& b) { return b->character() == character; });
    if (it == bindings_.end()) return;
    // A removed character hears no more taps, though its object lives to the frame's end.
    (*it)->unhook();
    released_.push_back(std::move(*it));
    bindings_.erase(it);
}

}  // namespace GAME::Characters
