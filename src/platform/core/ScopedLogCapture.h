#pragma once

#include "platform/core/Log.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pm::platform {

struct LogLine {
    LogLevel level;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

// Records every log line written while it lives, so a test can assert exact texts.
// Captures may nest; each sees every line.
class ScopedLogCapture {
  public:
    enum class Stderr { mute, keep };

    explicit ScopedLogCapture(Stderr stderrMode = Stderr::mute);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts(LogLevel level) const;
    std::size_t count(LogLevel level) const;
    bool contains(LogLevel level, std::string_view text) const;
    void clear();

  private:
    struct Record {
        mutable std::mutex mutex;
        std::vector<LogLine> lines;
    };

    // Shared with the sink: a write already under way on another thread may still reach
    // the sink after this capture is gone.
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
    Log::SinkId sinkId_ = 0;
    bool muted_ = false;
};

}  // namespace pm::platform
