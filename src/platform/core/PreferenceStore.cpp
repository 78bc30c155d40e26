#include "platform/core/PreferenceStore.h"

#include <charconv>
#include <cmath>

namespace pm::platform {

std::string_view preferenceTypeName(PreferenceType type) {
    switch (type) {
        case PreferenceType::integer:
            return "int";
        case PreferenceType::floating:
            return "float";
        case PreferenceType::string:
            return "string";
    }
    return "string";
}

PreferenceType preferenceTypeOf(const PreferenceValue& value) {
    switch (value.index()) {
        case 0:
            return PreferenceType::integer;
        case 1:
            return PreferenceType::floating;
        default:
            return PreferenceType::string;
    }
}

std::string preferenceValueText(const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        if (std::isnan(*number)) {
            return "nan";
        }
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const auto value = find(key);
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? *number : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const auto value = find(key);
    const float* number = value ? std::get_if<float>(&*value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto value = find(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::move(*text) : std::string(defaultValue);
}

std::vector<PreferenceEntry> PreferenceStore::entries() const {
    std::vector<PreferenceEntry> result;
    for (const auto& [key, value] : all()) {
        result.push_back({key, preferenceTypeOf(value), preferenceValueText(value)});
    }
    return result;
}

}  // namespace pm::platform
