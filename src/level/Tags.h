/*
 * Keeps the tag strings in one place as compile-time constants, so code that compares tags need
 * not spell them out.
 */
#pragma once
// The tag strings the game gives its scene objects.

namespace GAME::Level {

struct Tags {
    static constexpr const char* Knife = "Knife";
    static constexpr const char* Pasta = "Pasta";
    static constexpr const char* CargoFloor = "CargoFloor";
    static constexpr const char* PastaPart = "PastaPart";
    static constexpr const char* DestroyObject = "DestroyObject";
    static constexpr const char* InCargo = "InCargo";
    // This word is also part of "CargoFloor", "InCargo" and "InCargoDeactivated", so tags must be
    // compared whole, not by substring.
    static constexpr const char* Cargo = "Cargo";
    static constexpr const char* Ground = "Ground";
    static constexpr const char* ThrowObject = "ThrowObject";
    static constexpr const char* InCargoDeactivated = "InCargoDeactivated";
    static constexpr const char* Music = "Music";
};

}  // namespace GAME::Level
