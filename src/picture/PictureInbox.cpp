/*
 * Holds deliveries in order of arrival: the deliver methods append to waiting_, and take hands out
 * the oldest, one a call.
 */
#include "picture/PictureInbox.h"

namespace GAME::Picture {

void PictureInbox::deliverFile(std::filesystem::path file) {
    Delivery d;
    d.file = std::move(file);
    waiting_.push_back(std::move(d));
}

void PictureInbox::deliverPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    Delivery d;
    d.width = width;
    d.height = height;
    d.rgba = std::move(rgba);
    waiting_.push_back(std::move(d));
}

void PictureInbox::deliverFailure(std::string failure) {
    Delivery d;
    d.failure = std::move(failure);
    waiting_.push_back(std::move(d));
}

std::optional<PictureInbox::Delivery> PictureInbox::take() {
    if (waiting_.empty()) return std::nullopt;
    // Moved out first, because pop_front destroys the element; the empty check above keeps front()
    // valid.
    Delivery d = std::move(waiting_.front());
    waiting_.pop_front();
    return d;
}

}  // namespace GAME::Picture
