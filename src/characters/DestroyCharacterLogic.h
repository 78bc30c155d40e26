#pragma once
// Removes characters: the one tapped, or, with the Space debug key, every character at or
// below full health.
#include <memory>
#include <vector>

#include "characters/Character.h"
#include "common/ObjectTapCatcher.h"
#include "framework/core/Component.h"
#include "framework/core/Ref.h"

namespace GAME::Characters {

class CharactersFeature;

class DestroyCharacterLogic : public pm::framework::Component {
  public:
    ~DestroyCharacterLogic() override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void everyFrame() override;  // the debug key

    // Handler of CharacterSpawned: a click on the character's collider removes it.
    void ConnectToTapEvent(std::shared_ptr<Character> character);
    // Destroys the character's scene object and takes it out of the hub's list.
    void DestroyCharacter(std::shared_ptr<Character> character);

  private:
    // The receiver of one character's clicks; events take a receiver and a member, and the
    // character is what tells the clicks apart. It unhooks itself when it goes.
    class TapBinding {
      public:
        TapBinding(DestroyCharacterLogic& owner, std::shared_ptr<Character> character);
        ~TapBinding();
        TapBinding(const TapBinding&) = delete;
        TapBinding& operator=(const TapBinding&) = delete;

        void Click();
        const std::shared_ptr<Character>& character() const { return character_; }
        void unhook();

      private:
        DestroyCharacterLogic& owner_;
        std::shared_ptr<Character> character_;
        pm::framework::Ref<GAME::Common::ObjectTapCatcher> catcher_;
    };

    CharactersFeature* _feature = nullptr;
    std::vector<std::unique_ptr<TapBinding>> bindings_;
    // Bindings of removed characters, freed at the next frame: a tap removes its character
    // from inside the binding's own click.
    std::vector<std::unique_ptr<TapBinding>> released_;
};

}  // namespace GAME::Characters
