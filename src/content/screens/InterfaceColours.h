#pragma once
// The interface's own colours, shared by every screen and panel so that they read as one game.
#include <glm/glm.hpp>

namespace GAME::Content::Ui {

inline const glm::vec4 kInk{0.16f, 0.13f, 0.22f, 1.0f};  // dark text, and plates under light text
inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kCream{0.98f, 0.96f, 0.92f, 1.0f};  // light cards and plates
inline const glm::vec4 kGold{0.98f, 0.70f, 0.18f, 1.0f};
inline const glm::vec4 kGo{0.20f, 0.74f, 0.36f, 1.0f};     // the button that takes the player on
inline const glm::vec4 kLilac{0.84f, 0.81f, 0.88f, 1.0f};  // empty tracks and tiles
inline const glm::vec4 kSlate{0.35f, 0.32f, 0.45f, 1.0f};  // marks and frames
inline const glm::vec4 kSwitchBlue{0.28f, 0.62f, 0.95f, 1.0f};
inline const glm::vec4 kSmallButton{0.30f, 0.27f, 0.38f, 1.0f};
inline const glm::vec4 kBackdrop{0.05f, 0.04f, 0.10f, 0.6f};  // dims what lies under a panel

}  // namespace GAME::Content::Ui
