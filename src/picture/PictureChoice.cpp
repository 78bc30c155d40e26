/*
 * Keeps the player's chosen picture and a newline-separated list of recent ones as text in the
 * preference store. Reading turns each text back into a picture and leaves out, with a warning,
 * what does not parse. Choosing reads the recent list, rebuilds it with the new picture in front
 * and writes both keys in a single call.
 */
#include "picture/PictureChoice.h"

#include <string>

#include "picture/PictureText.h"
#include "platform/core/Log.h"

namespace GAME::Picture {

namespace {

void warn(std::string_view key, const std::string& what) {
    pm::platform::log().warning("Preference '" + std::string(key) + "' " + what +
                                "; it is left out");
}

std::vector<std::string> recentTexts(const pm::platform::PreferenceStore& store) {
    std::vector<std::string> texts;
    const std::string all = store.getString(PictureKeys::Recent);
    std::size_t from = 0;
    // The limit counts lines before they are parsed, so an unreadable one still takes up one of
    // the eight places.
    while (from < all.size() && static_cast<int>(texts.size()) < kRecentPictures) {
        // Without a further newline, find gives npos and min turns it into the text's end; from
        // then lands one past the end and the loop stops.
        const std::size_t end = std::min(all.find('\n', from), all.size());
        texts.push_back(all.substr(from, end - from));
        from = end + 1;
    }
    return texts;
}

}  // namespace

std::optional<PlayerPicture> chosenPicture(const pm::platform::PreferenceStore& store) {
    // A key that was never set is the ordinary case and gives no warning, unlike one whose text
    // cannot be read.
    if (!store.hasKey(PictureKeys::Chosen)) return std::nullopt;
    auto picture = pictureFromText(store.getString(PictureKeys::Chosen));
    if (!picture) warn(PictureKeys::Chosen, "holds no picture the game can show");
    return picture;
}

std::vector<PlayerPicture> recentPictures(const pm::platform::PreferenceStore& store) {
    std::vector<PlayerPicture> pictures;
    int unreadable = 0;
    for (const std::string& text : recentTexts(store)) {
        if (auto picture = pictureFromText(text)) {
            pictures.push_back(*picture);
        } else {
            ++unreadable;
        }
    }
    if (unreadable > 0)
        warn(PictureKeys::Recent,
             "holds " + std::to_string(unreadable) + " entries that are no picture");
    return pictures;
}

void choosePicture(pm::platform::PreferenceStore& store, const PlayerPicture& picture,
                   std::span<const pm::platform::PreferenceChange> alongWith) {
    const std::string text = pictureToText(picture);
    std::string recent = text;
    // The new picture counts as the first, so at most seven older ones follow it.
    int kept = 1;
    for (const PlayerPicture& older : recentPictures(store)) {
        if (kept == kRecentPictures) break;
        const std::string olderText = pictureToText(older);
        // Skipping the same picture further down is what moves it to the front instead of listing
        // it twice.
        if (olderText == text) continue;
        recent += '\n' + olderText;
        ++kept;
    }
    std::vector<pm::platform::PreferenceChange> changes = {
        {std::string(PictureKeys::Chosen), text},
        {std::string(PictureKeys::Recent), recent},
    };
    changes.insert(changes.end(), alongWith.begin(), alongWith.end());
    // Unreadable entries leave the store here, as the list was rebuilt from parsed pictures only.
    store.writeTogether(changes);
}

void forgetChosenPicture(pm::platform::PreferenceStore& store) {
    store.deleteKey(PictureKeys::Chosen);
}

}  // namespace GAME::Picture
