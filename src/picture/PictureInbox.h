#pragma once
// Where pictures arrive from outside the game: files dropped on the desktop window, and
// photos the browser's image picker has decoded and shrunk. The application provides it as
// an engine service; the picture panel takes what has arrived once a frame.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace GAME::Picture {

class PictureInbox {
  public:
    struct Delivery {
        // A file to read, or RGBA pixels (rows from the top) the browser has decoded.
        std::filesystem::path file;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
        // Set when the browser could not read the photo: what it said.
        std::string failure;
    };

    void deliverFile(std::filesystem::path file);
    void deliverPixels(int width, int height, std::vector<std::uint8_t> rgba);
    void deliverFailure(std::string failure);
    std::optional<Delivery> take();

    // Opens the system's image picker, where there is one (the browser); its answer comes
    // back as a delivery.
    std::function<void()> openPicker;

  private:
    std::deque<Delivery> waiting_;
};

}  // namespace GAME::Picture
