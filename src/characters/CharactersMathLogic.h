#pragma once
// Answers the hub's query for the characters at or below a health.
#include "characters/Character.h"
#include "framework/core/Component.h"

namespace GAME::Characters {

class CharactersFeature;

class CharactersMathLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of GetCharactersBelowHealth: the characters with Health <= healthLimit, in list
    // order.
    CharacterList GetCharactersBelowHealth(float healthLimit);

  private:
    CharactersFeature* _feature = nullptr;
};

}  // namespace GAME::Characters
