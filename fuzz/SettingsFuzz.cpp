// The settings files are read at start-up. Whatever the text, every reader either gives
// settings or throws SettingsError: no other exception, no crash, and nothing it gives is
// outside the ranges the readers state (here: finite).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/SettingsFile.h"
#include "knives/KnivesSettingsFile.h"
#include "level/LevelSettingsFile.h"
#include "monetisation/AdSettingsFile.h"

namespace {

using GAME::Common::SettingsError;
using GAME::Common::SettingsFile;

void requireFinite(float v) {
    if (!std::isfinite(v)) std::abort();
}
void requireFinite(const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) requireFinite(v[i]);
}

template <class Read>
void tryRead(Read&& read) {
    try {
        read();
    } catch (const SettingsError&) {
    }
}

// The getters by hand, on the names a mutated file is likely to hold, so that nested paths
// and the quoting of what was found are reached too.
void readAnything(const SettingsFile& file, int depth) {
    constexpr GAME::Common::Range kAny{-1e6, 1e6};
    for (const char* name : {"a", "b", "tracks", "pastaSpeed", "cargoPosition", "backColors"}) {
        tryRead([&] { requireFinite(file.getFloat(name, kAny)); });
        tryRead([&] { file.getInt(name, kAny); });
        tryRead([&] { file.getBool(name); });
        tryRead([&] { file.getString(name); });
        tryRead([&] { requireFinite(file.getVec3(name, kAny)); });
        tryRead([&] { file.getColor(name); });
        tryRead([&] { file.getColorList(name); });
        tryRead([&] { file.getFloatList(name, kAny); });
        if (depth < 3) {
            tryRead([&] { readAnything(file.getObject(name), depth + 1); });
            tryRead([&] {
                for (const SettingsFile& item : file.getObjectList(name))
                    readAnything(item, depth + 1);
            });
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const SettingsFile file = SettingsFile::fromText(text, "fuzz.json");
        tryRead([&] {
            const auto s = GAME::Level::readLevelSettings(file);
            requireFinite(s.cargoPosition);
            requireFinite(s.pastaPartImpulse);
            requireFinite(s.maxPastaPartTorqueImpulseX);
        });
        tryRead([&] { GAME::Level::readColorThemes(file); });
        tryRead([&] {
            const auto s = GAME::Knives::readKnivesSettings(file);
            requireFinite(s.horizontalKnifePosition);
            requireFinite(s.linearKnifeSpeed);
        });
        tryRead([&] { GAME::Unsorted::readAdSettings(file); });
        readAnything(file, 0);
    } catch (const SettingsError&) {
    }
    return 0;
}
