/*
 * Turns a file or a block of bytes into a player's picture, keeping the decoded pixels alive while
 * reducePicture reads them through a borrowed view.
 */
#include "picture/PictureFile.h"

#include "picture/PictureDecoder.h"

namespace GAME::Picture {

PlayerPicture readPlayerPicture(const std::filesystem::path& file) {
    const DecodedPicture decoded = decodePictureFile(file);
    return reducePicture(decoded.view(), decoded.orientation);
}

PlayerPicture readPlayerPicture(std::span<const std::uint8_t> bytes) {
    const DecodedPicture decoded = decodePicture(bytes);
    return reducePicture(decoded.view(), decoded.orientation);
}

}  // namespace GAME::Picture
