#pragma once
// A picture the game will not use, with a message for the player that says why.
#include <stdexcept>
#include <string>

namespace GAME::Picture {

class PictureError : public std::runtime_error {
  public:
    explicit PictureError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace GAME::Picture
