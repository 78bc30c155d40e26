/*
 * Converts a record of three floats to compact JSON text and back. Writing passes each float
 * through shortestDouble and adds the members in a fixed order. Reading checks the length, then
 * the syntax, then that the root is an object, and only then fills a fresh record member by
 * member. A failure at any step returns nullopt, so a partly filled record never reaches the
 * caller.
 */
#include "framework/data/StoredData.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace GAME::SaveAndLoadData {

namespace {

// JSON numbers are doubles; going through the float's shortest text keeps 0.1f as "0.1"
// rather than "0.10000000149011612".
double shortestDouble(float value) {
    // A JSON number cannot be infinite or NaN, and a null would make the whole record
    // unreadable next time; a broken volume is stored as silence instead.
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    // to_chars writes no terminating zero, so `end` is what bounds the text for from_chars. The
    // shortest form of a float fits easily in 32 bytes.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double out = 0.0;
    std::from_chars(buffer, end, out);
    return out;
}

// The result is false in every case, so a reader can report and fail in one return statement.
bool setProblem(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
    return false;
}

bool readMember(const nlohmann::json& object, const char* name, float& target,
                std::string* problem) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number())
        return setProblem(problem, std::string("member \"") + name + "\" is not a number");
    const double value = it->get<double>();
    const auto asFloat = static_cast<float>(value);
    // Both are tested because 1e39 is finite as a double but too large for a float. The target is
    // written only after this check.
    if (!std::isfinite(value) || !std::isfinite(asFloat)) {
        return setProblem(problem, std::string("member \"") + name + "\" is out of range");
    }
    target = asFloat;
    return true;
}

}  // namespace

std::string StoredData::ToJson() const {
    // ordered_json keeps the members in insertion order.
    nlohmann::ordered_json json;
    json["dataVersion"] = shortestDouble(dataVersion);
    json["trackVolumeInPercent"] = shortestDouble(trackVolumeInPercent);
    json["soundsVolumeInPercent"] = shortestDouble(soundsVolumeInPercent);
    return json.dump();
}

std::optional<StoredData> StoredData::FromJson(std::string_view text, std::string* problem) {
    if (text.size() > kMaxJsonBytes) {
        setProblem(problem, "it is " + std::to_string(text.size()) + " bytes, more than the " +
                                std::to_string(kMaxJsonBytes) + " a record may have");
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        setProblem(problem, "not valid JSON");
        return std::nullopt;
    }
    if (!json.is_object()) {
        setProblem(problem, "not a JSON object");
        return std::nullopt;
    }
    StoredData data;
    // Reading stops at the first bad member, which is the one `problem` names.
    if (!readMember(json, "dataVersion", data.dataVersion, problem) ||
        !readMember(json, "trackVolumeInPercent", data.trackVolumeInPercent, problem) ||
        !readMember(json, "soundsVolumeInPercent", data.soundsVolumeInPercent, problem)) {
        return std::nullopt;
    }
    return data;
}

}  // namespace GAME::SaveAndLoadData
