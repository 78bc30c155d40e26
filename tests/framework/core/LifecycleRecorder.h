/*
 * Each override appends the component's name and a fixed suffix to a CallLog, so recorders that
 * share one log leave a single ordered list of calls, which a test reads and empties with take().
 */
#pragma once
// A component that writes every lifecycle call it gets into a shared log.
#include <string>
#include <vector>

#include "framework/core/Engine.h"

namespace pm::testing {

struct CallLog {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    std::vector<std::string> take() {
        auto out = std::move(lines);
        // A moved-from vector has unspecified contents, so clear() is what guarantees that the
        // next take() starts from nothing.
        lines.clear();
        return out;
    }
};

class LifecycleRecorder : public pm::framework::Component {
public:
    LifecycleRecorder(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onCreate() override { log_.add(name_ + ".create"); }
    void onEnable() override { log_.add(name_ + ".enable"); }
    void onFirstFrame() override { log_.add(name_ + ".first"); }
    void everyPhysicsStep() override { log_.add(name_ + ".physics"); }
    void everyFrame() override { log_.add(name_ + ".frame"); }
    void afterEveryFrame() override { log_.add(name_ + ".after"); }
    void onDisable() override { log_.add(name_ + ".disable"); }
    void onPause(bool paused) override { log_.add(name_ + (paused ? ".pause" : ".resume")); }
    void onQuit() override { log_.add(name_ + ".quit"); }

private:
    // Held by reference, so the log must outlive this component, including its last onDisable.
    CallLog& log_;
    std::string name_;
};

}  // namespace pm::testing
