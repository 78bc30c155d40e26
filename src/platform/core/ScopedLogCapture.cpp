/*
 * Adds a sink to the log for the lifetime of an object and collects the lines in a record that the
 * object and the sink share. The queries copy or scan that record under its mutex, so they can run
 * while other threads are logging.
 */
#include "platform/core/ScopedLogCapture.h"

#include <algorithm>

namespace pm::platform {

ScopedLogCapture::ScopedLogCapture(Stderr stderrMode) : muted_(stderrMode == Stderr::mute) {
    if (muted_) {
        log().muteStderr();
    }
    // The lambda holds its own shared_ptr instead of `this`, so a late call still finds a live
    // mutex and vector.
    sinkId_ = log().addSink([record = record_](LogLevel level, std::string_view text) {
        std::lock_guard lock(record->mutex);
        record->lines.push_back({level, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    log().removeSink(sinkId_);
    // Only a capture that muted stderr unmutes it.
    if (muted_) {
        log().unmuteStderr();
    }
}

std::vector<LogLine> ScopedLogCapture::lines() const {
    std::lock_guard lock(record_->mutex);
    return record_->lines;
}

std::vector<std::string> ScopedLogCapture::texts(LogLevel level) const {
    std::lock_guard lock(record_->mutex);
    std::vector<std::string> result;
    for (const auto& line : record_->lines) {
        if (line.level == level) {
            result.push_back(line.text);
        }
    }
    return result;
}

std::size_t ScopedLogCapture::count(LogLevel level) const {
    std::lock_guard lock(record_->mutex);
    return static_cast<std::size_t>(
        std::count_if(record_->lines.begin(), record_->lines.end(),
                      [level](const LogLine& line) { return line.level == level; }));
}

bool ScopedLogCapture::contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(record_->mutex);
    return std::any_of(record_->lines.begin(), record_->lines.end(), [&](const LogLine& line) {
        // The whole text must match: a logged "disk full" is not found by asking for "disk".
        return line.level == level && line.text == text;
    });
}

void ScopedLogCapture::clear() {
    std::lock_guard lock(record_->mutex);
    record_->lines.clear();
}

}  // namespace pm::platform
