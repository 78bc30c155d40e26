#pragma once
// Writes the level hub's part and truck events into one list, in the order they are raised,
// so tests can check order as well as count.
#include <string>
#include <vector>

#include "level/LevelFeature.h"

namespace pm::testing {

class HubEventLog {
  public:
    explicit HubEventLog(GAME::Level::LevelFeature& level) : level_(level) {
        level_.AllPastaSpawned.add(this, &HubEventLog::AllPastaSpawned);
        level_.PastaPartLanded.add(this, &HubEventLog::PastaPartLanded);
        level_.PastaInCargo.add(this, &HubEventLog::PastaInCargo);
        level_.pastaPartInCargo.add(this, &HubEventLog::pastaPartInCargo);
        level_.CargoSpawned.add(this, &HubEventLog::CargoSpawned);
        level_.CargoMovedIn.add(this, &HubEventLog::CargoMovedIn);
        level_.CargoWillDestroySoon.add(this, &HubEventLog::CargoWillDestroySoon);
        level_.CargoMovedOut.add(this, &HubEventLog::CargoMovedOut);
        level_.LevelComplete.add(this, &HubEventLog::LevelComplete);
    }
    ~HubEventLog() {
        level_.AllPastaSpawned.remove(this, &HubEventLog::AllPastaSpawned);
        level_.PastaPartLanded.remove(this, &HubEventLog::PastaPartLanded);
        level_.PastaInCargo.remove(this, &HubEventLog::PastaInCargo);
        level_.pastaPartInCargo.remove(this, &HubEventLog::pastaPartInCargo);
        level_.CargoSpawned.remove(this, &HubEventLog::CargoSpawned);
        level_.CargoMovedIn.remove(this, &HubEventLog::CargoMovedIn);
        level_.CargoWillDestroySoon.remove(this, &HubEventLog::CargoWillDestroySoon);
        level_.CargoMovedOut.remove(this, &HubEventLog::CargoMovedOut);
        level_.LevelComplete.remove(this, &HubEventLog::LevelComplete);
    }
    HubEventLog(const HubEventLog&) = delete;
    HubEventLog& operator=(const HubEventLog&) = delete;

    std::vector<std::string> take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }

    std::vector<std::string> lines;
    std::vector<GAME::Level::PastaPartRefs*> parts;  // the argument of every part event
    std::vector<GAME::Level::CargoRefs*> trucks;     // the argument of every truck event

  private:
    void AllPastaSpawned() { lines.push_back("AllPastaSpawned"); }
    void PastaPartLanded() { lines.push_back("PastaPartLanded"); }
    void PastaInCargo(GAME::Level::PastaPartRefs* part) {
        lines.push_back("PastaInCargo");
        parts.push_back(part);
    }
    void pastaPartInCargo(GAME::Level::PastaPartRefs* part) {
        lines.push_back("pastaPartInCargo");
        parts.push_back(part);
    }
    void CargoSpawned(GAME::Level::CargoRefs* cargo) {
        lines.push_back("CargoSpawned");
        trucks.push_back(cargo);
    }
    void CargoMovedIn() { lines.push_back("CargoMovedIn"); }
    void CargoWillDestroySoon(GAME::Level::CargoRefs* cargo) {
        lines.push_back("CargoWillDestroySoon");
        trucks.push_back(cargo);
    }
    void CargoMovedOut() { lines.push_back("CargoMovedOut"); }
    void LevelComplete() { lines.push_back("LevelComplete"); }

    GAME::Level::LevelFeature& level_;
};

}  // namespace pm::testing
