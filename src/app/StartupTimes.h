#pragma once
// How long each step of start-up took, from the moment the process began running its own
// code, for --log-startup and the start-up benchmark.
#include <chrono>
#include <string>
#include <vector>

namespace pm::app {

class StartupTimes {
  public:
    using Clock = std::chrono::steady_clock;

    // The step just finished; its time runs from the end of the step before.
    void mark(std::string step);
    // "store 0.4, window 21.0, ... (total 48.2 ms)".
    std::string summary() const;
    // Milliseconds since the process started.
    static double sinceStart();

  private:
    struct Step {
        std::string name;
        double endMs;
    };
    std::vector<Step> steps_;
};

}  // namespace pm::app
