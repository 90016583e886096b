// Players: start values, production paid in slices, waiting for money, abort and cancel,
// research, statistics and elimination.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures.h"
#include "shell/startup.h"
#include "sim/projectiles.h"
#include "world/messages.h"

namespace {

constexpr uint8_t kEmptyRow = 5;  // a slot of the catalog with no unit type

// A started game: the three cores, the minefield, every table. The human is player 1.
class PlayersTest : public WorldTest {
 protected:
  void SetUp() override {
    game = std::make_unique<Game>();
    StartUp(*game, 7);
  }
  // Runs just the economy step of one player, with no other part of a frame, so the counts and
  // sums in these tests depend on nothing but the number of steps.
  void Steps(int count, int16_t player = 1) {
    for (int i = 0; i < count; ++i) PlayerEconomyStep(*game, player);
  }
  // Counts everything the player owns, cores and mines included, so a new unit shows as the
  // earlier count plus one.
  int LiveUnits(int owner) const {
    int count = 0;
    // Slot 0 is left out and UnitUpperBound is itself a slot, hence 1 and <=. The bound is read
    // afresh on each call because a spawn can grow the table.
    for (int i = 1; i <= game->UnitUpperBound; ++i) {
      count += game->Units[i].InUse != 0 && game->Units[i].Owner == owner;
    }
    return count;
  }
  // Finds the first active message whose text matches exactly. The result points into the game's
  // own messages and is null when there is none, so callers assert on it before reading a field.
  const Message* FindMessage(const std::string& text) const {
    for (const Message& message : game->Messages) {
      if (message.Active != 0 && message.Text == text) return &message;
    }
    return nullptr;
  }
  // The big notices in the middle of the screen: size 12, fading slowly, fixed on the screen.
  static void ExpectFixedNotice(const Message& message, uint32_t colour, float y) {
    // Life is not checked here because it differs between the notices: 100 for a tech level, 200
    // for a defeat.
    EXPECT_EQ(message.Colour, colour);
    EXPECT_EQ(message.ScreenX, 300.0f);
    EXPECT_EQ(message.ScreenY, y);
    EXPECT_EQ(message.TextSize, 12);
    EXPECT_EQ(message.FadeStep, 0.004f);
    EXPECT_EQ(message.DriftX, 0.0f);
    EXPECT_EQ(message.DriftY, 0.0f);
    EXPECT_EQ(message.TextFlags, TextBold | TextRightAligned);
  }
  // Returns a reference, so a test can write Progress directly and start close to the end of a
  // build instead of stepping there.
  ProductionQueue& Production(int player = 1) { return game->ProductionQueues[player]; }
  Player& Human() { return game->Players[1]; }
};

TEST_F(PlayersTest, StartValuesOfTheThreePlayersAndTheEmptySlots) {
  // MainColour and Palette[0] are listed separately because they agree only for player 1; player
  // 2, for example, has 0x00C0C0 and 0x0000FF.
  const struct {
    int player;
    const char* name;
    int16_t computer;
    uint32_t mainColour;
    uint32_t palette0, palette1, palette4, palette7;
  } cases[] = {
      {1, "Vantor", 0, 0xFF0000, 0xFF0000, 0xFF6060, 0x22AAFF, 0x0000FF},
      {2, "Computer 1", -1, 0x00C0C0, 0x0000FF, 0x6060FF, 0x00FFFF, 0x00FF00},
      {3, "Computer 2", -1, 0x00C000, 0x00FF00, 0x60FF60, 0x007000, 0xFFFF00},
  };
  for (const auto& c : cases) {
    const Player& player = game->Players[c.player];
    // Flags such as InGame, IsComputer and Building hold -1 when set and 0 when clear, so they are
    // compared with -1 and not with true.
    EXPECT_EQ(player.InGame, -1) << c.player;
    EXPECT_EQ(player.Name, c.name);
    EXPECT_EQ(player.IsComputer, c.computer);
    EXPECT_EQ(player.Money, 10000.1f);
    EXPECT_EQ(player.TechLevel, 1);
    EXPECT_EQ(player.MainColour, c.mainColour);
    EXPECT_EQ(player.Palette[0], c.palette0);
    EXPECT_EQ(player.Palette[1], c.palette1);
    EXPECT_EQ(player.Palette[4], c.palette4);
    EXPECT_EQ(player.Palette[5], 0xFFFFFFu);
    EXPECT_EQ(player.Palette[6], 0u);  // the stealth types draw in black
    EXPECT_EQ(player.Palette[7], c.palette7);
    // The cores stand in unit slots 1 to 3, one per player number. Later tests rely on this when
    // they read Units[1] as the human's core.
    EXPECT_EQ(player.CoreUnit, c.player);
  }
  for (int empty : {4, 5}) {
    EXPECT_EQ(game->Players[empty].InGame, 0);
    EXPECT_EQ(game->Players[empty].Money, 0.0f);
    EXPECT_EQ(game->Players[empty].Name, "");
  }
}

// One step adds a hundredth of the build and takes a hundredth of the price, here 2 of 200
// credits. Exact arithmetic would finish after 100 steps; the rounded sum needs one more.
TEST_F(PlayersTest, PlasmaTankTakes101StepsAndCosts200) {
  OrderProduction(*game, 1, PlasmaTankType);
  EXPECT_EQ(Production().Building, -1);
  EXPECT_EQ(Production().CurrentType, PlasmaTankType);
  // With nothing under construction an order starts at once and never enters the queue.
  EXPECT_EQ(Production().QueueCount, 0);
  Steps(100);
  // Float rounding leaves the hundredth slice a hair short of complete.
  EXPECT_EQ(Production().Building, -1);
  EXPECT_LT(Production().Progress, 1.0f);
  EXPECT_GT(Production().Progress, 0.9999f);
  const int before = LiveUnits(1);
  Steps(1);
  EXPECT_EQ(Production().Building, 0);
  EXPECT_EQ(Production().Progress, 0.0f);
  EXPECT_EQ(LiveUnits(1), before + 1);
  // The 101st step pays only for the tiny rest that was missing, not another full slice of 2, so
  // the total stays at 200.
  EXPECT_NEAR(Human().Money, 9800.1f, 0.01f);

  // Three cores and ten mines fill slots 1 to 13, so the first unit built lands in slot 14.
  const Unit& tank = game->Units[14];
  ASSERT_EQ(tank.InUse, 255);
  EXPECT_EQ(tank.UnitType, PlasmaTankType);
  EXPECT_EQ(tank.Owner, 1);
  EXPECT_EQ(tank.Order, Moving);
  EXPECT_EQ(tank.OrderPhase, MovePhase);
  const Vec3& core = game->Units[1].Position;
  EXPECT_EQ(tank.Position, core);  // built inside the core
  const double dx = tank.MovePoint.x - core.x;
  const double dy = tank.MovePoint.y - core.y;
  // The tank is sent to a point at most 150 from the core. Squares are compared to avoid a root,
  // and the 1 absorbs rounding.
  EXPECT_LE(dx * dx + dy * dy, 150.0 * 150.0 + 1);
  const Message* complete = FindMessage("Construction Complete");
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(complete->Colour, Human().Palette[1]);
}

TEST_F(PlayersTest, BuildCompletedIntoAFullUnitTableStandsAtTheCore) {
  // Every slot taken: the spawn grows the table at once, in the middle of the frame.
  for (int slot = 14; slot <= game->UnitUpperBound; ++slot) game->Units[slot].InUse = 255;
  // Copied by value, because the table grows during the step and a reference into it might not
  // survive that.
  const Vec3 core = game->Units[1].Position;
  OrderProduction(*game, 1, PlasmaTankType);
  // Less than one slice of 0.01 is missing, so a single step completes the build.
  Production().Progress = 0.995f;
  Steps(1);
  ASSERT_EQ(game->UnitUpperBound, 60);
  // Slots up to the old bound were all taken, so slot 51 is one that the growth added.
  const Unit& tank = game->Units[51];
  ASSERT_EQ(tank.InUse, 255);
  EXPECT_EQ(tank.UnitType, PlasmaTankType);
  EXPECT_EQ(tank.Position, core);
}

TEST_F(PlayersTest, BuildFinishedIntoAFullTableAtItsLimitWaitsPaidForAFreeSlot) {
  while (game->UnitUpperBound < kUnitTableLimit) RaiseUnitTable(*game);
  // With the table already at its limit and every slot taken, the spawn can neither find a slot
  // nor make one.
  for (int slot = 14; slot <= game->UnitUpperBound; ++slot) game->Units[slot].InUse = 255;
  OrderProduction(*game, 1, PlasmaTankType);
  Production().Progress = 0.995f;
  Steps(1);
  // Taken after the step that paid the last slice, so any later change would be a charge for
  // waiting.
  const float paid = Human().Money;
  Steps(5);  // no slot: the finished unit waits, and waiting costs nothing
  EXPECT_EQ(Production().Building, -1);
  EXPECT_GE(Production().Progress, 1.0f);
  EXPECT_EQ(Human().Money, paid);
  EXPECT_EQ(Shown("Construction Complete"), 0);
  // One slot far up the table is enough: the next step places the waiting unit there without a
  // further payment.
  game->Units[20000].InUse = 0;
  Steps(1);
  EXPECT_EQ(Production().Building, 0);
  EXPECT_EQ(game->Units[20000].UnitType, PlasmaTankType);
  EXPECT_EQ(game->Units[20000].Owner, 1);
  EXPECT_EQ(Human().Money, paid);
  EXPECT_EQ(Shown("Construction Complete"), 1);
}

TEST_F(PlayersTest, ComputerBuildsSilentlyAndHarvestersGoHarvesting) {
  OrderProduction(*game, 2, ScavengerType);
  // More steps than the build needs. Once it is done and the queue is empty, the remaining steps
  // take no money, so exactly the price of 375 is gone.
  Steps(200, 2);
  const Unit& scavenger = game->Units[14];
  ASSERT_EQ(scavenger.InUse, 255);
  EXPECT_EQ(scavenger.Owner, 2);
  EXPECT_EQ(scavenger.UnitType, ScavengerType);
  EXPECT_EQ(scavenger.Order, Harvesting);
  EXPECT_EQ(Shown("Construction Complete"), 0);  // only over the human's core
  EXPECT_NEAR(game->Players[2].Money, 10000.1f - 375.0f, 0.01f);
}

TEST_F(PlayersTest, BuildWaitsForMoneyAndResumesWhereItStopped) {
  // Enough for 75 of the 100 slices of 2 credits, so progress stops at 0.75 and the rest of the
  // 300 steps change nothing.
  Human().Money = 150;
  OrderProduction(*game, 1, PlasmaTankType);
  Steps(300);
  EXPECT_EQ(Production().Building, -1);
  EXPECT_NEAR(Production().Progress, 0.75f, 1e-4f);
  EXPECT_LT(Human().Money, 2.0f);  // 150 paid in slices of 2; nothing was lost
  EXPECT_GE(Human().Money, 0.0f);
  EXPECT_EQ(LiveUnits(1), 1);
  Human().Money += 1000;
  // 25 slices are still unpaid, and one more step covers the rounding, as in the uninterrupted
  // build.
  Steps(26);
  EXPECT_EQ(Production().Building, 0);
  EXPECT_EQ(LiveUnits(1), 2);
  EXPECT_NEAR(Human().Money, 1150.0f - 200.0f, 0.01f);
}

TEST_F(PlayersTest, QueuedUnitsStartOneStepAfterTheLastCompletes) {
  OrderProduction(*game, 1, PlasmaTankType);
  OrderProduction(*game, 1, LightningType);
  EXPECT_EQ(Production().Queue[0], LightningType);
  EXPECT_EQ(Production().QueueCount, 1);
  // The step that completes the tank does not touch the queue, so for one step nothing is under
  // construction.
  Steps(101);
  EXPECT_EQ(Production().Building, 0);
  Steps(1);  // starts the next build and pays nothing for it yet
  EXPECT_EQ(Production().Building, -1);
  EXPECT_EQ(Production().CurrentType, LightningType);
  EXPECT_EQ(Production().Progress, 0.0f);
  EXPECT_EQ(Production().QueueCount, 0);
  EXPECT_EQ(Production().Queue[0], 0);
}

TEST_F(PlayersTest, AbortRefundsThreeQuartersOfWhatWasBuilt) {
  OrderProduction(*game, 1, GaussPlatformType);  // 1000 credits
  Production().Progress = 0.4f;
  Human().Money = 1000;
  AbortCurrentBuild(*game, 1);
  // 1000 credits * 0.4 built * 0.75 = 300, added to the 1000 in hand.
  EXPECT_FLOAT_EQ(Human().Money, 1300.0f);
  EXPECT_EQ(Production().Building, 0);
  EXPECT_EQ(Production().Progress, 0.0f);
  const Message* refund = FindMessage("+ 300");
  ASSERT_NE(refund, nullptr);
  EXPECT_EQ(refund->Colour, 0x00FF00u);
  // With nothing under construction the refund is 0 and nothing is shown.
  AbortCurrentBuild(*game, 1);
  EXPECT_FLOAT_EQ(Human().Money, 1300.0f);
  EXPECT_EQ(Shown("+ 300"), 1);
  EXPECT_EQ(Shown("+ 0"), 0);
}

TEST_F(PlayersTest, CancelTakesTheBuildOrTheFirstQueuedEntryOfThatType) {
  OrderProduction(*game, 1, PlasmaTankType);
  for (uint8_t type : {LightningType, FirestormType, LightningType, LightningType}) OrderProduction(*game, 1, type);
  ASSERT_EQ(Production().QueueCount, 4);

  // The first Lightning leaves and the entries behind it move up one place, so the queue reads
  // Firestorm, Lightning, Lightning, and the freed last place is zeroed.
  CancelProduction(*game, 1, LightningType);
  EXPECT_EQ(Production().QueueCount, 3);
  EXPECT_EQ(Production().Queue[0], FirestormType);
  EXPECT_EQ(Production().Queue[1], LightningType);
  EXPECT_EQ(Production().Queue[2], LightningType);
  EXPECT_EQ(Production().Queue[3], 0);
  EXPECT_EQ(Production().Building, -1);

  CancelProduction(*game, 1, GaussPlatformType);  // neither built nor queued
  EXPECT_EQ(Production().QueueCount, 3);
  EXPECT_EQ(Production().Building, -1);

  CancelProduction(*game, 1, PlasmaTankType);  // the one under construction
  EXPECT_EQ(Production().Building, 0);
  // Cancelling the current build does not start the next one; the queue keeps its three entries
  // until an economy step takes one.
  EXPECT_EQ(Production().QueueCount, 3);
}

TEST_F(PlayersTest, FullQueueOverwritesItsLastEntryAndStillCounts) {
  OrderProduction(*game, 1, PlasmaTankType);
  // The tank is under construction, so these orders fill Queue[0] to Queue[999]. The Firestorm
  // then replaces the entry in Queue[999], while QueueCount goes on to 1001, one more than the
  // entries held.
  for (int i = 0; i < 1000; ++i) OrderProduction(*game, 1, LightningType);
  OrderProduction(*game, 1, FirestormType);
  EXPECT_EQ(Production().QueueCount, 1001);
  EXPECT_EQ(Production().Queue[998], LightningType);
  EXPECT_EQ(Production().Queue[999], FirestormType);
  ClearProductionQueue(*game, 1);
  EXPECT_EQ(Production().QueueCount, 0);
  EXPECT_EQ(Production().Queue[999], 0);
  EXPECT_EQ(Production().Building, -1);  // the unit under construction goes on
}

TEST_F(PlayersTest, EmptyCatalogRowsAreNotOrdered) {
  // An empty row: its build would never advance and would block the queue behind it.
  OrderProduction(*game, 1, kEmptyRow);
  EXPECT_EQ(Production().Building, 0);
  OrderProduction(*game, 1, PlasmaTankType);
  // Ordered again during a build, since this order would go to the queue instead of starting at
  // once; both ways must refuse the row.
  OrderProduction(*game, 1, kEmptyRow);
  EXPECT_EQ(Production().QueueCount, 0);
}

TEST_F(PlayersTest, ResearchOfLevel2Takes160FramesAndAnnouncesItOnce) {
  StartResearch(*game, 1);
  EXPECT_EQ(Human().ResearchLeft, 800);
  // Each step pays 5 credits for 5 points of research: 159 * 5 = 795, which leaves 5 of the 800
  // for the last step.
  Steps(159);
  EXPECT_EQ(Human().TechLevel, 1);
  EXPECT_EQ(Human().ResearchLeft, 5);
  Steps(1);
  EXPECT_EQ(Human().TechLevel, 2);
  EXPECT_EQ(Human().Researching, 0);
  EXPECT_NEAR(Human().Money, 10000.1f - 800.0f, 0.01f);
  Steps(50);
  EXPECT_NEAR(Human().Money, 10000.1f - 800.0f, 0.01f);
  EXPECT_EQ(Shown("Tech Level  2 Achieved"), 1);
  const Message* message = FindMessage("Tech Level  2 Achieved");
  ASSERT_NE(message, nullptr);
  ExpectFixedNotice(*message, Human().Palette[0], 300);
  EXPECT_EQ(message->Life, 100);
}

TEST_F(PlayersTest, ResearchPausesBelowFiveCreditsAndComputersResearchSilently) {
  Human().Money = 12;
  StartResearch(*game, 1);
  // 12 credits cover two payments of 5. The remaining 2 are less than a payment, so the other
  // eight steps leave both money and research alone.
  Steps(10);
  EXPECT_EQ(Human().ResearchLeft, 790);
  EXPECT_FLOAT_EQ(Human().Money, 2.0f);

  StartResearch(*game, 2);
  Steps(160, 2);
  EXPECT_EQ(game->Players[2].TechLevel, 2);
  // The human's own research is still paused at 790, so a notice could only have come from the
  // computer's.
  EXPECT_EQ(Shown("Tech Level  2 Achieved"), 0);
}

TEST_F(PlayersTest, ResearchCannotRestartOrGoBeyondTheTopLevel) {
  StartResearch(*game, 1);
  Steps(100);
  StartResearch(*game, 1);  // what was paid is kept
  // 100 steps paid 500 of 800. A restart would have put this back to 800.
  EXPECT_EQ(Human().ResearchLeft, 300);
  // Cleared by hand so that the refusal below can only come from the level and not from research
  // already running.
  Human().Researching = 0;
  Human().TechLevel = 10;
  StartResearch(*game, 1);
  EXPECT_EQ(Human().Researching, 0);
}

TEST_F(PlayersTest, DestroyingACoreEliminatesItsOwnerAndAnnouncesTheDefeat) {
  OrderProduction(*game, 2, PlasmaTankType);
  OrderProduction(*game, 2, LightningType);
  ASSERT_EQ(LiveUnits(2), 11);  // the core and ten mines
  DestroyUnit(*game, game->Players[2].CoreUnit);
  EXPECT_EQ(LiveUnits(2), 0);
  EXPECT_EQ(game->Players[2].InGame, 0);
  EXPECT_EQ(game->Players[2].Money, 0.0f);
  EXPECT_EQ(Production(2).QueueCount, 0);
  EXPECT_EQ(Production(2).Building, -1);  // stays, and can never be paid
  // The core and the ten mines that fall with it each count as a loss.
  EXPECT_EQ(game->Players[2].Losses, 11);
  EXPECT_EQ(Shown("Computer 1 defeated"), 1);
  const Message* defeat = FindMessage("Computer 1 defeated");
  ASSERT_NE(defeat, nullptr);
  ExpectFixedNotice(*defeat, game->Players[2].Palette[0], 300);
  EXPECT_EQ(defeat->Life, 200);
  EXPECT_EQ(LiveUnits(1), 1);
  EXPECT_EQ(LiveUnits(3), 1);
  // Long enough to finish the tank still marked as under construction, if it could be paid.
  Steps(200, 2);
  EXPECT_EQ(LiveUnits(2), 0);  // no unit appears at a fallen core
}

TEST_F(PlayersTest, EliminationWithoutDefeatShowsNoDefeatMessage) {
  // How a surrender takes a player out: its core goes down with the rest, but it was not beaten.
  EliminatePlayer(*game, 3);
  EXPECT_EQ(LiveUnits(3), 0);
  EXPECT_EQ(game->Players[3].InGame, 0);
  EXPECT_EQ(Shown("Computer 2 defeated"), 0);
  // Player 3 owns no mines, so its core is the only loss.
  EXPECT_EQ(game->Players[3].Losses, 1);
}

TEST_F(PlayersTest, EntityStepRunsTheEconomyOfEveryPlayer) {
  for (int16_t player : {1, 2, 3}) StartResearch(*game, player);
  OrderProduction(*game, 3, PlasmaTankType);
  // 160 frames are just what the research needs (800 / 5) and more than the 101 steps of the tank,
  // so one run covers both.
  for (int frame = 0; frame < 160; ++frame) UpdateEntities(*game);
  for (int player : {1, 2, 3}) EXPECT_EQ(game->Players[player].TechLevel, 2) << player;
  EXPECT_EQ(LiveUnits(3), 2);
  EXPECT_EQ(game->Players[4].TechLevel, 0);  // the empty slots are visited and stay empty
}

TEST_F(PlayersTest, LossesAndKillsAreCountedAtDeath) {
  // Set before DestroyUnit, which credits the kill at the moment of death.
  game->Units[5].KilledBy = 1;  // a mine of player 2 destroyed by the human
  DestroyUnit(*game, 5);
  game->Units[6].KilledBy = 0;  // no killer
  DestroyUnit(*game, 6);
  EXPECT_EQ(game->Players[2].Losses, 2);
  EXPECT_EQ(game->Players[1].Kills, 1);
  EXPECT_EQ(game->Players[2].Kills, 0);
}

TEST_F(PlayersTest, CountsOnlyLiveSelectedUnitsOfThePlayer) {
  for (int unit : {4, 5, 6}) game->Units[unit].Selected = -1;  // mines of player 2
  game->Units[1].Selected = -1;                                 // the human's core
  // Unit 6 was selected too, so of the three selected mines only two may be counted.
  DestroyUnit(*game, 6);
  EXPECT_EQ(CountSelectedUnits(*game, 2), 2);
  EXPECT_EQ(CountSelectedUnits(*game, 1), 1);
  EXPECT_EQ(CountSelectedUnits(*game, 3), 0);
}

}  // namespace
