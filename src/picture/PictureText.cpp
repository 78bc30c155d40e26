/*
 * Writes a player's picture as text of one fixed length and reads it back. Both directions share
 * the tag, the order of cells and photo, and the lowercase digits, so a change to one needs the
 * same change in the other.
 */
#include "picture/PictureText.h"

namespace GAME::Picture {

namespace {

constexpr std::string_view kVersion = "picture1:";
constexpr char kDigits[] = "0123456789abcdef";
constexpr std::size_t kCellCount = PlayerPicture::kCells * PlayerPicture::kCells;
constexpr std::size_t kPhotoCount = PlayerPicture::kPhotoSide * PlayerPicture::kPhotoSide;
// Six digits a colour, plus one for the colon between the parts: 15 x 15 cells take 1350
// characters.
constexpr std::size_t kLength = kVersion.size() + 6 * kCellCount + 1 + 6 * kPhotoCount;

void put(std::string& out, Srgb8 c) {
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        // High half first: 200 gives 12 and 8, written "c8".
        out.push_back(kDigits[v >> 4]);
        out.push_back(kDigits[v & 15]);
    }
}

int digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads six characters without a bounds check, relying on pictureFromText having compared the
// whole length first.
bool get(std::string_view text, std::size_t& at, Srgb8& c) {
    std::uint8_t v[3];
    for (auto& x : v) {
        const int hi = digit(text[at]), lo = digit(text[at + 1]);
        if (hi < 0 || lo < 0) return false;
        x = std::uint8_t(hi << 4 | lo);
        at += 2;
    }
    c = {v[0], v[1], v[2]};
    return true;
}

}  // namespace

std::string pictureToText(const PlayerPicture& picture) {
    std::string out(kVersion);
    out.reserve(kLength);
    for (const Srgb8& c : picture.cells) put(out, c);
    out.push_back(':');
    for (const Srgb8& c : picture.photo) put(out, c);
    return out;
}

std::optional<PlayerPicture> pictureFromText(std::string_view text) {
    if (text.size() != kLength || !text.starts_with(kVersion)) return std::nullopt;
    PlayerPicture picture;
    std::size_t at = kVersion.size();
    for (Srgb8& c : picture.cells)
        if (!get(text, at, c)) return std::nullopt;
    if (text[at++] != ':') return std::nullopt;
    for (Srgb8& c : picture.photo)
        if (!get(text, at, c)) return std::nullopt;
    // The palette is not in the text; it is counted again from the cells.
    picture.palette = paletteOf(picture.cells);
    return picture;
}

}  // namespace GAME::Picture
