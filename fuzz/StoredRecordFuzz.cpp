// The stored record comes from the player's preference store, which anything may have
// written. Whatever the text, reading it gives a record or a reason; a record read back
// from what it writes is the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/data/StoredData.h"

using GAME::SaveAndLoadData::StoredData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto record = StoredData::FromJson(text, &problem);
    if (!record) {
        if (problem.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = record->ToJson();
    if (written.size() > StoredData::kMaxJsonBytes) std::abort();
    const auto again = StoredData::FromJson(written);
    if (!again || !(*again == *record)) std::abort();
    return 0;
}
