/*
 * Serves the store primitives from an ordered map, so the full listing comes out sorted without a
 * sort step.
 */
#include "platform/core/MemoryPreferenceStore.h"

namespace pm::platform {

std::optional<PreferenceValue> MemoryPreferenceStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryPreferenceStore::write(std::string_view key, const PreferenceValue& value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        // A std::string is built for the key only here, when it is new; the lookup compares the
        // string_view directly.
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

void MemoryPreferenceStore::erase(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

std::vector<std::pair<std::string, PreferenceValue>> MemoryPreferenceStore::all() const {
    return {values_.begin(), values_.end()};
}

}  // namespace pm::platform
