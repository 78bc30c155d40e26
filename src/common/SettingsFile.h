#pragma once
// A JSON settings asset, read once at start-up. Every getter throws SettingsError when the
// field is missing or has the wrong kind, with a message that names the file and the field,
// for example:  assets/settings/level.json: field "pastaSpeed": missing
// so a broken asset stops the game with a line that says what to fix.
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

class SettingsFile {
public:
    // Reads and parses the file; throws SettingsError if it cannot be read, is not JSON or
    // does not hold an object.
    static SettingsFile load(const std::filesystem::path& path);
    // Settings already in memory; `source` names them in messages as a file name would.
    static SettingsFile fromText(std::string_view text, std::string source);

    // The file name as messages show it.
    const std::string& source() const { return source_; }
    bool has(std::string_view field) const;

    float getFloat(std::string_view field) const;
    int getInt(std::string_view field) const;  // a JSON integer that fits an int
    bool getBool(std::string_view field) const;
    std::string getString(std::string_view field) const;
    glm::vec3 getVec3(std::string_view field) const;  // [x, y, z]
    // [r, g, b] (alpha 1) or [r, g, b, a].
    glm::vec4 getColor(std::string_view field) const;
    std::vector<glm::vec4> getColorList(std::string_view field) const;
    std::vector<float> getFloatList(std::string_view field) const;
    // A nested object, or a list of them, read with the same getters; messages then name
    // the whole path, as in field "tracks[1].volume".
    SettingsFile getObject(std::string_view field) const;
    std::vector<SettingsFile> getObjectList(std::string_view field) const;

private:
    SettingsFile(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node, std::string source,
                 std::string path);

    const nlohmann::json& field(std::string_view name) const;
    std::string pathOf(std::string_view name) const;
    [[noreturn]] void fail(const std::string& fieldPath, const std::string& problem) const;

    std::shared_ptr<const nlohmann::json> document_;  // keeps nested views alive
    const nlohmann::json* node_;
    std::string source_;
    std::string path_;  // of this object inside the document; empty at the top
};

}  // namespace GAME::Common
