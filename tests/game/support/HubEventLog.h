/*
 * Subscribes to the level hub's events for as long as the log lives and appends each event's name
 * to one list as it is raised. Events that carry a part or a truck also append the pointer to a
 * list of their own. A test acts on the level, then compares the names, usually through take,
 * which empties the list for the next step.
 */
#pragma once
// Writes the level hub's part and truck events into one list, in the order they are raised,
// so tests can check order as well as count.
#include <string>
#include <vector>

#include "level/LevelFeature.h"

namespace pm::testing {

class HubEventLog {
  public:
    // The hub is held by reference and used again in the destructor, so it must outlive the log.
    explicit HubEventLog(GAME::Level::LevelFeature& level) : level_(level) {
        level_.AllPastaSpawned.add<&HubEventLog::AllPastaSpawned>(this);
        level_.PastaPartLanded.add<&HubEventLog::PastaPartLanded>(this);
        level_.PastaInCargo.add<&HubEventLog::PastaInCargo>(this);
        level_.pastaPartInCargo.add<&HubEventLog::pastaPartInCargo>(this);
        level_.CargoSpawned.add<&HubEventLog::CargoSpawned>(this);
        level_.CargoMovedIn.add<&HubEventLog::CargoMovedIn>(this);
        level_.CargoWillDestroySoon.add<&HubEventLog::CargoWillDestroySoon>(this);
        level_.CargoMovedOut.add<&HubEventLog::CargoMovedOut>(this);
        level_.LevelComplete.add<&HubEventLog::LevelComplete>(this);
    }
    // Every add above needs its matching remove here, or the hub would go on calling a destroyed
    // log.
    ~HubEventLog() {
        level_.AllPastaSpawned.remove<&HubEventLog::AllPastaSpawned>(this);
        level_.PastaPartLanded.remove<&HubEventLog::PastaPartLanded>(this);
        level_.PastaInCargo.remove<&HubEventLog::PastaInCargo>(this);
        level_.pastaPartInCargo.remove<&HubEventLog::pastaPartInCargo>(this);
        level_.CargoSpawned.remove<&HubEventLog::CargoSpawned>(this);
        level_.CargoMovedIn.remove<&HubEventLog::CargoMovedIn>(this);
        level_.CargoWillDestroySoon.remove<&HubEventLog::CargoWillDestroySoon>(this);
        level_.CargoMovedOut.remove<&HubEventLog::CargoMovedOut>(this);
        level_.LevelComplete.remove<&HubEventLog::LevelComplete>(this);
    }
    // The hub knows the log by its address, so a copy would hear nothing.
    HubEventLog(const HubEventLog&) = delete;
    HubEventLog& operator=(const HubEventLog&) = delete;

    // A moved-from vector has no guaranteed content, so it is cleared explicitly. The parts and
    // trucks lists are not touched and keep growing across calls.
    std::vector<std::string> take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }

    std::vector<std::string> lines;
    // Holds one entry per part event, not per line, so its indices do not match those of lines. A
    // part reported by both PastaInCargo and pastaPartInCargo appears twice.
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
    // Carries no truck, so trucks gets no entry for it.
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
