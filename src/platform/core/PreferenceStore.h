#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pm::platform {

enum class PreferenceType { integer, floating, string };

// "int", "float" or "string": the words the store file and listings use.
std::string_view preferenceTypeName(PreferenceType type);

// A stored value keeps the type it was written with.
using PreferenceValue = std::variant<int, float, std::string>;

PreferenceType preferenceTypeOf(const PreferenceValue& value);

// The value as text for listings: ints in decimal, floats in their shortest exact form.
std::string preferenceValueText(const PreferenceValue& value);

// One change of several made together: a value to write, or none to delete the key.
struct PreferenceChange {
    std::string key;
    std::optional<PreferenceValue> value;
};

struct PreferenceEntry {
    std::string key;
    PreferenceType type;
    std::string value;

    bool operator==(const PreferenceEntry&) const = default;
};

// The persistent key-value store for progress and switches. An int read also takes a float
// or a text that holds exactly a whole number in the int range (5.0, "5"); any other value
// under the key counts as missing: the default, with a warning naming the key. Floats and
// strings are read only as what they were written as. Used from the main thread only.
//
// Backends implement the five primitives below; the typed calls are built on them here
// so every backend applies the same type rule.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    bool hasKey(std::string_view key) const { return find(key).has_value(); }
    // The int under the key; nothing when it is missing or cannot be read as an int.
    std::optional<int> findInt(std::string_view key) const;
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;

    void setInt(std::string_view key, int value) { write(key, PreferenceValue{value}); }
    void setFloat(std::string_view key, float value) { write(key, PreferenceValue{value}); }
    void setString(std::string_view key, std::string_view value) {
        write(key, PreferenceValue{std::string(value)});
    }

    void deleteKey(std::string_view key) { erase(key); }
    void deleteAll() { eraseAll(); }
    // Several changes as one write: the file takes all of them or none, so no moment exists
    // in which some have happened and others not.
    void writeTogether(std::span<const PreferenceChange> changes) { writeAll(changes); }

    // Every entry, sorted by key bytewise.
    std::vector<PreferenceEntry> entries() const;

    // The primitives. A write replaces the value and type of an existing key.
    virtual std::optional<PreferenceValue> find(std::string_view key) const = 0;
    virtual void write(std::string_view key, const PreferenceValue& value) = 0;
    virtual void erase(std::string_view key) = 0;
    virtual void eraseAll() = 0;
    // A store held only in memory has no moment between two changes: one after the other.
    virtual void writeAll(std::span<const PreferenceChange> changes);
    // All (key, value) pairs sorted by key bytewise.
    virtual std::vector<std::pair<std::string, PreferenceValue>> all() const = 0;
};

}  // namespace pm::platform
