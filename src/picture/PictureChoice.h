#pragma once
// The player's own pictures in the preference store, under keys of their own: the one
// chosen for the level about to be played, and the last eight chosen, for the picture panel.
// The chosen one stays until a level is won with it, so a relaunch and the restart button
// keep it; the recent ones are the player's own and outlast a reset of progress.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "picture/PlayerPicture.h"
#include "platform/core/PreferenceStore.h"

namespace GAME::Picture {

struct PictureKeys {
    static constexpr std::string_view Chosen = "PlayerPicture";
    // Newest first, one picture's text a line.
    static constexpr std::string_view Recent = "RecentPictures";
};

inline constexpr int kRecentPictures = 8;

// A stored entry that is no picture (damaged, or from another version) reads as none, with a
// warning naming the key.
std::optional<PlayerPicture> chosenPicture(const pm::platform::PreferenceStore& store);
std::vector<PlayerPicture> recentPictures(const pm::platform::PreferenceStore& store);

// Makes the picture the one of the next level built and puts it first among the recent ones
// (once: choosing a recent one again moves it to the front), in one write with `alongWith`.
void choosePicture(pm::platform::PreferenceStore& store, const PlayerPicture& picture,
                   std::span<const pm::platform::PreferenceChange> alongWith = {});
// The level's own picture again.
void forgetChosenPicture(pm::platform::PreferenceStore& store);

}  // namespace GAME::Picture
