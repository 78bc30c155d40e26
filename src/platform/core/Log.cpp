/*
 * Sends lines to stderr and to a list of sinks that is replaced, not edited. write() holds the
 * mutex only to copy the list pointer, so a sink removed during a write may still be called by it.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>

namespace pm::platform {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::info:
            return "info";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    std::shared_ptr<const SinkList> sinks;
    {
        std::lock_guard lock(mutex_);
        sinks = sinks_;
    }
    if (stderrMutes_.load() <= 0) {
        // One fwrite per line keeps lines from different threads from interleaving.
        std::string line;
        // The longest frame, "[warning] " and the newline, adds 11 characters, so 12 covers every
        // level.
        line.reserve(text.size() + 12);
        line.append("[").append(logLevelName(level)).append("] ").append(text).append("\n");
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Runs with the mutex released: a sink that logs or removes itself would otherwise lock it
    // twice on one thread.
    for (const auto& [id, sink] : *sinks) {
        (*sink)(level, text);
    }
}

Log::SinkId Log::addSink(LogSink sink) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<SinkList>(*sinks_);
    const SinkId id = nextSinkId_++;
    next->emplace_back(id, std::make_shared<const LogSink>(std::move(sink)));
    sinks_ = std::move(next);
    return id;
}

void Log::removeSink(SinkId id) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<SinkList>(*sinks_);
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    sinks_ = std::move(next);
}

Log& log() {
    static Log instance;
    return instance;
}

}  // namespace pm::platform
