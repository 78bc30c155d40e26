/*
 * Checks how a list of game states changes when states are added, removed or both in one call.
 * Expected lists are compared element by element, so the order of the states is fixed as well as
 * their presence. A counter component bound to GameStatesChanged shows that a call raises the
 * event once, even when the list ends as it began. The table covers the two-sided call, and the
 * tests after it cover the one-sided forms.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/core/Engine.h"
#include "framework/states/GameStatesFeature.h"

using GAME::GameStates::EnumGameState;
using GAME::GameStates::GameStatesFeature;
using States = GameStatesFeature::States;

namespace {

struct ChangesCounter : pm::framework::Component {
    int raised = 0;
    void Count() { ++raised; }
};

struct StatesCase {
    std::string name;
    States initial;
    // No value means that side of the change was not given; an empty list is a separate case in
    // the table, with the same outcome.
    std::optional<States> toAdd;
    std::optional<States> toRemove;
    States expected;
};

class GameStatesChange : public ::testing::TestWithParam<StatesCase> {};

constexpr auto Running = EnumGameState::Running;
constexpr auto Paused = EnumGameState::Paused;
constexpr auto Lobby = EnumGameState::Lobby;
constexpr auto LevelComplete = EnumGameState::LevelComplete;

}  // namespace

TEST_P(GameStatesChange, LeavesTheExpectedSetAndAnnouncesOnce) {
    const StatesCase& c = GetParam();
    pm::framework::Engine engine;
    auto& object = engine.createObject("states");
    auto& feature = object.addComponent<GameStatesFeature>();
    auto& counter = object.addComponent<ChangesCounter>();
    feature.GameStatesChanged.add<&ChangesCounter::Count>(&counter);
    // Set directly rather than through AddGameStates, so the counter sees nothing but the call
    // under test.
    feature.states = c.initial;

    feature.ChangeGameStates(c.toAdd, c.toRemove);

    EXPECT_EQ(feature.states, c.expected);
    // One raise for the whole call, not one per list or per state touched.
    EXPECT_EQ(counter.raised, 1);
}

// AddedAndRemovedEndsAbsent fixes the order of the two halves: from an empty list, Paused is added
// and then removed, leaving nothing; removing first would leave Paused behind. The name becomes
// part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameStatesChange,
    ::testing::Values(
        StatesCase{
            "DuplicateInOneCallIsAddedOnce", {}, States{Running, Running}, std::nullopt, {Running}},
        StatesCase{
            "AlreadyHeldIsNotAddedAgain", {Running}, States{Running}, std::nullopt, {Running}},
        StatesCase{"AddKeepsTheOrderOfAdding",
                   {Lobby},
                   States{Paused, Running},
                   std::nullopt,
                   {Lobby, Paused, Running}},
        StatesCase{"RemovingAMissingStateChangesNothing",
                   {Running},
                   std::nullopt,
                   States{Paused},
                   {Running}},
        StatesCase{"RemoveKeepsTheOthersInOrder",
                   {Lobby, Running, Paused},
                   std::nullopt,
                   States{Running},
                   {Lobby, Paused}},
        StatesCase{"AddedAndRemovedEndsAbsent", {}, States{Paused}, States{Paused}, {}},
        StatesCase{"BothAbsentStillAnnounces", {Running}, std::nullopt, std::nullopt, {Running}},
        StatesCase{"EmptyListsStillAnnounce", {Running}, States{}, States{}, {Running}},
        StatesCase{"RemovedTwiceInOneCall",
                   {Running, LevelComplete},
                   std::nullopt,
                   States{Running, Running},
                   {LevelComplete}}),
    [](const ::testing::TestParamInfo<StatesCase>& info) { return info.param.name; });

TEST(GameStatesFeature, AddAndRemoveAreTheOneSidedChanges) {
    pm::framework::Engine engine;
    auto& object = engine.createObject("states");
    auto& feature = object.addComponent<GameStatesFeature>();
    auto& counter = object.addComponent<ChangesCounter>();
    feature.GameStatesChanged.add<&ChangesCounter::Count>(&counter);

    feature.AddGameStates(States{Running, Paused});
    EXPECT_EQ(feature.states, (States{Running, Paused}));
    feature.RemoveGameStates(States{Paused});
    EXPECT_EQ(feature.states, (States{Running}));
    feature.RemoveGameStates(std::nullopt);
    feature.AddGameStates(std::nullopt);
    EXPECT_EQ(feature.states, (States{Running}));
    // Two calls that change the list and two with no value make four raises.
    EXPECT_EQ(counter.raised, 4);
}

// With no handler bound, raising the event must be harmless and the change must still be made.
TEST(GameStatesFeature, StartsEmptyAndChangesWithoutHandlers) {
    pm::framework::Engine engine;
    auto& feature = engine.createObject("states").addComponent<GameStatesFeature>();
    EXPECT_TRUE(feature.states.empty());
    feature.AddGameStates(States{Lobby});
    EXPECT_EQ(feature.states, (States{Lobby}));
}
