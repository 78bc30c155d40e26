#pragma once
// The versioned record kept as JSON under one preference key: the program version that wrote
// it and the two audio volumes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace GAME::SaveAndLoadData {

struct StoredData {
    float dataVersion = 0.0f;
    float trackVolumeInPercent = 0.0f;
    float soundsVolumeInPercent = 0.0f;

    // {"dataVersion":X,"trackVolumeInPercent":Y,"soundsVolumeInPercent":Z}: no whitespace,
    // this member order, each number in its shortest form that reads back to the same float.
    std::string ToJson() const;

    // The record is about 80 bytes; text far longer than any record is refused unread, since
    // parsing, say, ten megabytes of "[" takes hundreds of megabytes.
    static constexpr std::size_t kMaxJsonBytes = 4096;

    // Members in any order and any number form; a missing member keeps 0, others are ignored.
    // Text longer than kMaxJsonBytes, text that is not a JSON object, or a member that is not
    // a number a float can hold, gives no record, and `problem` says why.
    static std::optional<StoredData> FromJson(std::string_view text,
                                              std::string* problem = nullptr);

    bool operator==(const StoredData&) const = default;
};

}  // namespace GAME::SaveAndLoadData
