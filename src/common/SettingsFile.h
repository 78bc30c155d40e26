#pragma once
// A JSON settings asset, read once at start-up. Every getter throws SettingsError when the
// field is missing or has the wrong kind, with a message that names the file and the field,
// for example:  assets/settings/level.json: field "pastaSpeed": missing
// so a broken asset stops the game with a line that says what to fix.
// Every number is read with the range its field may take, so a value that cannot be meant (an
// infinity, a knife far outside the playing area, a delay of hours) is refused the same way.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace GAME::Common {

class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The values a number may take, both ends included.
struct Range {
    double low;
    double high;
};

// World positions the game can show or drive through: the grid spans about 45 units, and the
// trucks come in from and leave to about 200 units to the side.
inline constexpr Range kPlayingArea{-500.0, 500.0};
// Delays and durations, in seconds.
inline constexpr Range kWithinAMinute{0.0, 60.0};
// Euler angles in degrees: one turn either way.
inline constexpr Range kOneTurn{-360.0, 360.0};

class SettingsFile {
  public:
    // Settings files are a few hundred bytes; anything near this is not one.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

    // Reads and parses the file; throws SettingsError if it cannot be read, is larger than
    // kMaxFileBytes, is not JSON or does not hold an object.
    static SettingsFile load(const std::filesystem::path& path);
    // Settings already in memory; `source` names them in messages as a file name would.
    static SettingsFile fromText(std::string_view text, std::string source);

    // The file name as messages show it.
    const std::string& source() const { return source_; }
    bool has(std::string_view field) const;

    float getFloat(std::string_view field, Range range) const;
    int getInt(std::string_view field, Range range) const;  // a JSON integer
    bool getBool(std::string_view field) const;
    std::string getString(std::string_view field) const;
    glm::vec3 getVec3(std::string_view field, Range range) const;  // [x, y, z], each in range
    // [r, g, b] (alpha 1) or [r, g, b, a], each from 0 to 1.
    glm::vec4 getColor(std::string_view field) const;
    std::vector<glm::vec4> getColorList(std::string_view field) const;
    std::vector<float> getFloatList(std::string_view field, Range range) const;
    // A nested object, or a list of them, read with the same getters; messages then name
    // the whole path, as in field "tracks[1].volume".
    SettingsFile getObject(std::string_view field) const;
    std::vector<SettingsFile> getObjectList(std::string_view field) const;

  private:
    SettingsFile(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node,
                 std::string source, std::string path);

    const nlohmann::json& field(std::string_view name) const;
    std::string pathOf(std::string_view name) const;
    [[noreturn]] void fail(const std::string& fieldPath, const std::string& problem) const;
    // The number `v` at `fieldPath`, refused unless it lies in `range`.
    double inRange(const nlohmann::json& v, const std::string& fieldPath, Range range) const;
    glm::vec4 colorAt(const nlohmann::json& v, const std::string& fieldPath) const;

    std::shared_ptr<const nlohmann::json> document_;  // keeps nested views alive
    const nlohmann::json* node_;
    std::string source_;
    std::string path_;  // of this object inside the document; empty at the top
};

}  // namespace GAME::Common
