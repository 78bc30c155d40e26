/*
 * Builds the typed reads on the backend's find and the listing on its all. An int read goes
 * through a chain of conversions that accepts a float or a text only when it is exactly an int,
 * and otherwise logs and reports the key as missing. Float and string reads skip that chain and
 * look only for their own type. The value-to-text function serves both the listing and the
 * warning.
 */
#include "platform/core/PreferenceStore.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"

namespace pm::platform {

namespace {

std::optional<int> wholeInt(double number) {
    // The range is tested before the cast because casting a double outside int is undefined. Both
    // limits are exact as doubles, so a stored float of 2147483648 is refused while -2147483648
    // passes.
    if (!std::isfinite(number) || number != std::trunc(number) ||
        number < static_cast<double>(std::numeric_limits<int>::min()) ||
        number > static_cast<double>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Only the whole text counts: "5" and "5.0" are 5, while " 5", "5 apples" and "" are no int.
std::optional<int> intFromText(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    int whole = 0;
    // For "5.0" this stops at the point, so ptr is not end and the double parse below decides;
    // "1e3" becomes 1000 that way. Digits too big for int fail here and are then refused by
    // wholeInt.
    if (const auto [ptr, ec] = std::from_chars(begin, end, whole);
        ec == std::errc() && ptr == end) {
        return whole;
    }
    double number = 0.0;
    if (const auto [ptr, ec] = std::from_chars(begin, end, number);
        ec == std::errc() && ptr == end) {
        return wholeInt(number);
    }
    return std::nullopt;
}

std::optional<int> exactInt(const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return *number;
    }
    if (const float* number = std::get_if<float>(&value)) {
        return wholeInt(*number);
    }
    return intFromText(std::get<std::string>(value));
}

}  // namespace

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
    // The indexes follow the order of types in PreferenceValue; reordering the variant means
    // changing these cases.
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
        // to_chars may spell a NaN with a sign or a payload, so it gets one fixed spelling first.
        if (std::isnan(*number)) {
            return "nan";
        }
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

std::optional<int> PreferenceStore::findInt(std::string_view key) const {
    const auto value = find(key);
    if (!value) {
        return std::nullopt;
    }
    const auto number = exactInt(*value);
    if (!number) {
        constexpr std::size_t kShown = 40;
        const std::string text = preferenceValueText(*value);
        // Cutting before escaping keeps an escape from being split; a UTF-8 character cut at byte
        // 40 shows its leftover bytes as hex.
        const std::string shown =
            text.size() > kShown ? printableText(std::string_view(text).substr(0, kShown)) + "..."
                                 : printableText(text);
        log().warning("Preference '" + printableText(key) + "' holds the " +
                      std::string(preferenceTypeName(preferenceTypeOf(*value))) + " '" + shown +
                      "', which is not a whole number an int can hold; it counts as missing");
    }
    return number;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return findInt(key).value_or(defaultValue);
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const auto value = find(key);
    // An int under the key is not converted: a stored 5 gives the default here, without a warning.
    const float* number = value ? std::get_if<float>(&*value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto value = find(key);
    // The optional is a local copy, so its text can be moved out.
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

void PreferenceStore::writeAll(std::span<const PreferenceChange> changes) {
    // Changes run in span order, so the last one for a repeated key wins.
    for (const PreferenceChange& change : changes) {
        if (change.value) {
            write(change.key, *change.value);
        } else {
            erase(change.key);
        }
    }
}

}  // namespace pm::platform
