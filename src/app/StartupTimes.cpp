#include "app/StartupTimes.h"

#include <cstdio>

namespace pm::app {

namespace {
// Taken while the program's statics are made, before main: the loader's work (mapping and
// linking the libraries) comes before and is measured from outside by the benchmark.
const StartupTimes::Clock::time_point kProcessStart = StartupTimes::Clock::now();
}  // namespace

double StartupTimes::sinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count();
}

void StartupTimes::mark(std::string step) {
    steps_.push_back({std::move(step), sinceStart()});
}

std::string StartupTimes::summary() const {
    std::string text;
    double previous = 0.0;
    char number[32];
    for (const Step& s : steps_) {
        std::snprintf(number, sizeof number, " %.1f", s.endMs - previous);
        if (!text.empty()) text += ",";
        text += " " + s.name + number;
        previous = s.endMs;
    }
    std::snprintf(number, sizeof number, "%.1f", previous);
    return "start-up ms:" + text + " (total " + number + ")";
}

}  // namespace pm::app
