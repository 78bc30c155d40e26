#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace pm::platform {

enum class LogLevel { info, warning, error };

// The word stderr shows in brackets before a line: "info", "warning", "error".
std::string_view logLevelName(LogLevel level);

// Receives every line exactly as written, without the level prefix stderr gets.
using LogSink = std::function<void(LogLevel, std::string_view)>;

// The one process-wide log. Lines go to stderr as "[level] text" and to every installed
// sink. Writing is safe from any thread (the audio callback may warn); sinks are called
// on the writer's thread.
class Log {
  public:
    using SinkId = std::uint64_t;

    void info(std::string_view text) { write(LogLevel::info, text); }
    void warning(std::string_view text) { write(LogLevel::warning, text); }
    void error(std::string_view text) { write(LogLevel::error, text); }
    void write(LogLevel level, std::string_view text);

    SinkId addSink(LogSink sink);
    void removeSink(SinkId id);

    // Counted, so nested mutes from overlapping captures unwind correctly.
    void muteStderr() { ++stderrMutes_; }
    void unmuteStderr() { --stderrMutes_; }

  private:
    using SinkList = std::vector<std::pair<SinkId, std::shared_ptr<const LogSink>>>;

    std::mutex mutex_;
    // Copy on write: a write in progress keeps the list it started with, so a sink may
    // add or remove sinks (or log) without invalidating the walk.
    std::shared_ptr<const SinkList> sinks_ = std::make_shared<SinkList>();
    SinkId nextSinkId_ = 1;
    std::atomic<int> stderrMutes_ = 0;
};

// The log every part of the game writes to.
Log& log();

}  // namespace pm::platform
