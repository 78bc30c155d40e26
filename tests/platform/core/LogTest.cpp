/*
 * Exercises the shared log through its two outlets, the registered sinks and stderr.
 * ScopedLogCapture records lines as a sink and by default also mutes stderr; StderrRedirect
 * catches what still gets through. Where both are used, the redirect is made first and outlives
 * the capture, so it sees the output before, during and after muting.
 */
#include "platform/core/Log.h"
#include "platform/core/ScopedLogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace pm::platform {
namespace {

// Points fd 2 at a temporary file for as long as it lives, to read what reached stderr.
class StderrRedirect {
  public:
    // The members are initialised in declaration order, and dup() must save the old target before
    // dup2() replaces it. The flush sends anything still buffered to that old target.
    StderrRedirect() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrRedirect() {
        restore();
        std::fclose(file_);
    }
    // Ends the redirection before reading, so later output goes to the real stderr again and is
    // not part of the text.
    std::string text() {
        restore();
        std::string result;
        std::rewind(file_);
        // c is an int so that EOF stays distinct from the byte 0xFF.
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            result.push_back(static_cast<char>(c));
        }
        return result;
    }

  private:
    // Both text() and the destructor come here; saved_ at -1 marks the work as done, so the second
    // call does nothing.
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    std::FILE* file_;
    int saved_;
};

TEST(Log, SinksSeeExactTextAndLevel) {
    ScopedLogCapture capture;
    log().info("Level 3");
    log().warning("  padded text with a trailing blank ");
    log().error("[error] looks like a prefix but is text");
    log().info("");

    const std::vector<LogLine> expected = {
        {LogLevel::info, "Level 3"},
        {LogLevel::warning, "  padded text with a trailing blank "},
        {LogLevel::error, "[error] looks like a prefix but is text"},
        {LogLevel::info, ""},
    };
    EXPECT_EQ(capture.lines(), expected);
    EXPECT_EQ(capture.count(LogLevel::error), 1u);
    EXPECT_EQ(capture.texts(LogLevel::warning),
              std::vector<std::string>{"  padded text with a trailing blank "});
    EXPECT_TRUE(capture.contains(LogLevel::info, "Level 3"));
    EXPECT_FALSE(capture.contains(LogLevel::warning, "Level 3"));
}

TEST(Log, StderrGetsOneBracketedLinePerWrite) {
    StderrRedirect redirect;
    {
        ScopedLogCapture capture(ScopedLogCapture::Stderr::keep);
        log().info("one");
        log().warning("two");
        log().error("three");
    }
    EXPECT_EQ(redirect.text(), "[info] one\n[warning] two\n[error] three\n");
}

TEST(Log, MutingCaptureKeepsStderrQuietUntilItEnds) {
    StderrRedirect redirect;
    {
        // Two captures mute at once, and the end of the inner one must not lift the outer one's
        // muting.
        ScopedLogCapture outer;
        {
            ScopedLogCapture inner;
            log().info("hidden");
        }
        log().info("still hidden");
    }
    log().info("shown");
    EXPECT_EQ(redirect.text(), "[info] shown\n");
}

TEST(Log, NestedCapturesEachRecordWhileAlive) {
    ScopedLogCapture outer;
    {
        ScopedLogCapture inner;
        log().info("both");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    log().info("outer only");
    EXPECT_EQ(outer.lines(),
              (std::vector<LogLine>{{LogLevel::info, "both"}, {LogLevel::info, "outer only"}}));
}

TEST(Log, RemovedSinkHearsNothingMore) {
    // Keeps the two lines off stderr; the sink under test does its own counting.
    ScopedLogCapture quiet;
    int heard = 0;
    const Log::SinkId id = log().addSink([&heard](LogLevel, std::string_view) { ++heard; });
    log().info("a");
    log().removeSink(id);
    log().info("b");
    EXPECT_EQ(heard, 1);
}

TEST(Log, SinkMayLogAndRemoveItselfWhileBeingCalled) {
    ScopedLogCapture capture;
    // Declared ahead of the sink, which captures it by reference and needs the value assigned once
    // addSink() has returned.
    Log::SinkId id = 0;
    id = log().addSink([&id](LogLevel level, std::string_view text) {
        if (level == LogLevel::error) {
            // The sink changes the list of sinks and logs again from inside a log call, which
            // would hang if the log held a plain mutex while calling it. Being removed, it hears
            // neither its own echo nor "again".
            log().removeSink(id);
            log().info("echo of " + std::string(text));
        }
    });
    log().error("boom");
    log().error("again");
    EXPECT_EQ(capture.lines(), (std::vector<LogLine>{{LogLevel::error, "boom"},
                                                     {LogLevel::info, "echo of boom"},
                                                     {LogLevel::error, "again"}}));
}

TEST(Log, LinesFromSeveralThreadsAllArrive) {
    ScopedLogCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([] {
            for (int i = 0; i < 250; ++i) {
                log().warning("from a thread");
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // Four threads write 250 lines each; they are joined first, so the count is final.
    EXPECT_EQ(capture.count(LogLevel::warning), 1000u);
}

}  // namespace
}  // namespace pm::platform
