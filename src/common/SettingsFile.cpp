#include "common/SettingsFile.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace GAME::Common {

namespace {

using nlohmann::json;

std::string found(const json& value) { return std::string("found ") + value.type_name(); }

}  // namespace

SettingsFile::SettingsFile(std::shared_ptr<const json> document, const json* node, std::string source,
                           std::string path)
    : document_(std::move(document)), node_(node), source_(std::move(source)), path_(std::move(path)) {}

SettingsFile SettingsFile::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError(path.generic_string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return fromText(text.str(), path.generic_string());
}

SettingsFile SettingsFile::fromText(std::string_view text, std::string source) {
    auto document = std::make_shared<json>();
    try {
        *document = json::parse(text);
    } catch (const json::parse_error& e) {
        throw SettingsError(source + ": not valid JSON: " + e.what());
    }
    if (!document->is_object()) throw SettingsError(source + ": expected an object at the top, " + found(*document));
    const json* root = document.get();
    return SettingsFile(std::move(document), root, std::move(source), "");
}

bool SettingsFile::has(std::string_view name) const { return node_->contains(name); }

std::string SettingsFile::pathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void SettingsFile::fail(const std::string& fieldPath, const std::string& problem) const {
    throw SettingsError(source_ + ": field \"" + fieldPath + "\": " + problem);
}

const json& SettingsFile::field(std::string_view name) const {
    auto it = node_->find(name);
    if (it == node_->end()) fail(pathOf(name), "missing");
    return *it;
}

float SettingsFile::getFloat(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_number()) fail(pathOf(name), "expected a number, " + found(v));
    return v.get<float>();
}

int SettingsFile::getInt(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_number_integer()) fail(pathOf(name), "expected an integer, " + found(v));
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) fail(pathOf(name), "integer out of range");
        return static_cast<int>(u);
    }
    const auto w = v.get<long long>();
    if (w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max())
        fail(pathOf(name), "integer out of range");
    return static_cast<int>(w);
}

bool SettingsFile::getBool(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_boolean()) fail(pathOf(name), "expected true or false, " + found(v));
    return v.get<bool>();
}

std::string SettingsFile::getString(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_string()) fail(pathOf(name), "expected a string, " + found(v));
    return v.get<std::string>();
}

namespace {

// Reads [n0, n1, ...] of `minCount` to `maxCount` numbers; an empty result means a mismatch.
std::vector<float> numbers(const json& v, std::size_t minCount, std::size_t maxCount) {
    std::vector<float> out;
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return out;
    for (const json& n : v) {
        if (!n.is_number()) return {};
        out.push_back(n.get<float>());
    }
    return out;
}

}  // namespace

glm::vec3 SettingsFile::getVec3(std::string_view name) const {
    const json& v = field(name);
    const auto n = numbers(v, 3, 3);
    if (n.empty()) fail(pathOf(name), "expected [x, y, z], " + (v.is_array() ? "found " + v.dump() : found(v)));
    return {n[0], n[1], n[2]};
}

glm::vec4 SettingsFile::getColor(std::string_view name) const {
    const json& v = field(name);
    const auto n = numbers(v, 3, 4);
    if (n.empty())
        fail(pathOf(name), "expected [r, g, b] or [r, g, b, a], " + (v.is_array() ? "found " + v.dump() : found(v)));
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

std::vector<glm::vec4> SettingsFile::getColorList(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_array()) fail(pathOf(name), "expected a list of colours, " + found(v));
    std::vector<glm::vec4> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto n = numbers(v[i], 3, 4);
        if (n.empty())
            fail(pathOf(name) + "[" + std::to_string(i) + "]",
                 "expected [r, g, b] or [r, g, b, a], found " + v[i].dump());
        out.push_back({n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f});
    }
    return out;
}

std::vector<float> SettingsFile::getFloatList(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_array()) fail(pathOf(name), "expected a list of numbers, " + found(v));
    std::vector<float> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) fail(pathOf(name) + "[" + std::to_string(i) + "]", "expected a number, " + found(v[i]));
        out.push_back(v[i].get<float>());
    }
    return out;
}

SettingsFile SettingsFile::getObject(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_object()) fail(pathOf(name), "expected an object, " + found(v));
    return SettingsFile(document_, &v, source_, pathOf(name));
}

std::vector<SettingsFile> SettingsFile::getObjectList(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_array()) fail(pathOf(name), "expected a list of objects, " + found(v));
    std::vector<SettingsFile> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string itemPath = pathOf(name) + "[" + std::to_string(i) + "]";
        if (!v[i].is_object()) fail(itemPath, "expected an object, " + found(v[i]));
        out.push_back(SettingsFile(document_, &v[i], source_, itemPath));
    }
    return out;
}

}  // namespace GAME::Common
