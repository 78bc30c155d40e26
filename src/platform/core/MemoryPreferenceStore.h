#pragma once

#include "platform/core/PreferenceStore.h"

#include <functional>
#include <map>

namespace pm::platform {

// Keeps preferences for this run only: for tests, and for a game that could not open its
// store file and must still play.
class MemoryPreferenceStore final : public PreferenceStore {
  public:
    std::optional<PreferenceValue> find(std::string_view key) const override;
    void write(std::string_view key, const PreferenceValue& value) override;
    void erase(std::string_view key) override;
    void eraseAll() override { values_.clear(); }
    std::vector<std::pair<std::string, PreferenceValue>> all() const override;

  private:
    // std::string orders bytewise, as the file store's default collation does.
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace pm::platform
