/*
 * Lets the player choose a photo in the browser and hands its pixels to the inbox as RGBA bytes.
 * The script decodes and shrinks the photo, then calls back in a fixed order: pm_picture_buffer
 * makes room in the game's memory, the script copies into it, and pm_picture_ready moves the bytes
 * on to the inbox. An error while decoding or copying ends in pm_picture_failed instead. Outside
 * the browser, installing does nothing.
 */
#include "picture/SystemPicker.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace {

GAME::Picture::PictureInbox* theInbox = nullptr;
std::vector<std::uint8_t> arriving;

// The photo is read by the browser's own decoder into a bitmap outside the game's memory;
// only its shrunken centre square is copied in. The one Application of the page lives as
// long as the page, and the inbox with it.
// clang-format off
EM_JS(void, pm_open_picture_picker, (int largestSide), {
    var input = Module.pmPictureInput;
    if (!input) {
        // Made once and kept on Module, so that repeated openings do not add further change
        // listeners.
        input = Module.pmPictureInput = document.createElement("input");
        input.type = "file";
        input.accept = "image/*";
        input.style.display = "none";
        document.body.appendChild(input);
        input.addEventListener("change", function() {
            var file = input.files && input.files[0];
            // Cleared so that choosing the same file again still raises a change event; the file
            // itself is already held.
            input.value = "";
            if (!file) return;
            createImageBitmap(file, {imageOrientation : "from-image"})
                .then(function(photo) {
                    var side = Math.min(photo.width, photo.height);
                    // Shrinks but never enlarges: 4000 x 3000 arrives as 540 x 540, 400 x 300 as
                    // 300 x 300.
                    var size = Math.min(side, largestSide);
                    var canvas = document.createElement("canvas");
                    canvas.width = size;
                    canvas.height = size;
                    var context = canvas.getContext("2d");
                    context.imageSmoothingEnabled = true;
                    context.imageSmoothingQuality = "high";
                    context.drawImage(photo, Math.floor((photo.width - side) / 2),
                                      Math.floor((photo.height - side) / 2), side, side, 0, 0,
                                      size, size);
                    // Frees the decoded bitmap now, without waiting for the garbage collector.
                    photo.close();
                    var rgba = context.getImageData(0, 0, size, size).data;
                    var at = _pm_picture_buffer(rgba.length);
                    // HEAPU8 is looked up after the allocation, because growing the memory
                    // replaces that view.
                    HEAPU8.set(rgba, at);
                    _pm_picture_ready(size, size);
                })
                .catch(function(error) {
                    console.warn("The browser could not read the picture: " + error);
                    _pm_picture_failed();
                });
        });
    }
    input.click();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* pm_picture_buffer(int bytes) {
    arriving.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 0), 0);
    return arriving.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void pm_picture_ready(int width, int height) {
    if (theInbox) theInbox->deliverPixels(width, height, std::move(arriving));
    // Leaves the buffer empty whether its bytes were moved out or there was no inbox to take them.
    arriving = {};
}

extern "C" EMSCRIPTEN_KEEPALIVE void pm_picture_failed() {
    if (theInbox) theInbox->deliverFailure("The file is not a picture this browser can read.");
}

namespace GAME::Picture {

void installSystemPicker(PictureInbox& inbox) {
    theInbox = &inbox;
    inbox.openPicker = [] { pm_open_picture_picker(kLargestSide); };
}

}  // namespace GAME::Picture

#else

namespace GAME::Picture {

void installSystemPicker(PictureInbox&) {}

}  // namespace GAME::Picture

#endif
