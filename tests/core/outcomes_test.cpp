// The game waits for what it asked of the world: whether a buffer's writing,
// the buffers' removal, a box or the full-screen window answers at once or
// only several ticks later, the same inputs leave the same game. While it
// waits, no tick counts and the player's clicks and keys go nowhere (the
// bare game checks that on every one it sends).
#include <array>
#include <functional>
#include <random>

#include "fakes.h"

namespace lumora::testing {
namespace {

using input::Command;

class Outcomes : public ::testing::Test {
 protected:
  static constexpr int kDelay = 3;  // ticks (and clicks) sent before each late answer

  BareGame at_once{0};
  BareGame later{kDelay};

  const Game& game() const { return at_once.game; }

  // The same input to both, compared after it.
  void send(const Input& in) {
    at_once.send(in);
    later.send(in);
    ASSERT_TRUE(at_once.game == later.game)
        << "the games differ after an input, in " << game().phase_name();
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) send(input::Tick{});
  }
  void press_release(int action) {
    send(input::ActionButtonPressed{action});
    send(input::ActionButtonReleased{action});
  }
  void for_both(const std::function<void(BareGame&)>& f) {
    f(at_once);
    f(later);
  }
  void fold_to_deal() {
    for (int i = 0; i < 200 && game().phase() != Phase::Deal; ++i) {
      PanelMode mode = game().panel_mode();
      if (mode == PanelMode::BetStayFold || mode == PanelMode::CallRaiseFold) press_release(2);
      if (mode == PanelMode::Ok) press_release(0);
      tick();
    }
    ASSERT_EQ(game().phase(), Phase::Deal);
  }
  static std::vector<std::string> texts(const std::vector<effect::ShowBox>& boxes) {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.text);
    return out;
  }
};

TEST_F(Outcomes, AClipThatCannotBeWrittenHoldsTheGameWhileItsBoxIsUp) {
  for_both([](BareGame& g) { g.unwritable_clips = {1}; });
  send(input::Start{});
  tick(16);
  EXPECT_EQ(texts(later.boxes), std::vector<std::string>{"Problem with movie buffer"});
  EXPECT_EQ(game().ticks(), 16);
  EXPECT_GT(later.ignored_while_waiting, 0);
  tick(20);
  EXPECT_EQ(game().ticks(), 36);
}

// In the hidden mode the first deal of a game shows two clips in one tick;
// when neither can be written, two boxes open, and the game waits until
// both are closed.
TEST_F(Outcomes, TwoBoxesFromOneTickAreBothWaitedFor) {
  for_both([](BareGame& g) { g.unwritable_clips = {1, 2}; });
  send(input::Start{});
  for (char c : std::string_view("tundrapike")) send(input::KeyTyped{c});
  for_both([](BareGame& g) { g.clock.now += 2; });
  tick();  // the hold ends
  tick(16);
  EXPECT_EQ(texts(later.boxes),
            (std::vector<std::string>{"Problem with movie buffer", "Problem with movie buffer"}));
  EXPECT_EQ(game().ticks(), 16);
}

TEST_F(Outcomes, ALostGameWaitsForItsBoxThenDealsTheNewGame) {
  send(input::Start{});
  tick(16);
  fold_to_deal();
  for_both([](BareGame& g) { g.game.arrange({0, 150, 0}, 3); });
  const int ignored = later.ignored_while_waiting;
  tick();
  EXPECT_EQ(texts(at_once.boxes), std::vector<std::string>{"You LOSE! GAME OVER."});
  EXPECT_GT(later.ignored_while_waiting, ignored);
  EXPECT_EQ(game().ticks(), 0);
  EXPECT_EQ(game().phase(), Phase::LayCardBacks);
  EXPECT_EQ(game().money(), (Money{95, 95, 10}));
}

TEST_F(Outcomes, ABufferThatCannotBeRemovedAtExitIsToldThenTheProgramEnds) {
  for_both([](BareGame& g) { g.removal_fails = true; });
  send(input::Start{});
  tick(20);
  send(input::MenuCommand{Command::Exit});
  EXPECT_EQ(
      texts(later.boxes),
      std::vector<std::string>{"Problem deleting buffers (another session of the game is open)"});
  EXPECT_TRUE(game().ended());
}

// A random player over many hands: answers, menu commands, media buttons,
// the full-screen window, and a clip that cannot be written.
TEST_F(Outcomes, ARandomPlayerOverManyHands) {
  for_both([](BareGame& g) { g.unwritable_clips = {2, 4}; });
  std::mt19937 choices(2024);
  const std::array<Command, 8> commands{
      Command::Play,       Command::Pause,          Command::Stop,    Command::Silent,
      Command::FullScreen, Command::AutoFullScreen, Command::Restart, Command::ExitFullScreenAtEnd};
  send(input::Start{});
  for (int step = 0; step < 4000 && !HasFatalFailure(); ++step) {
    const int roll = static_cast<int>(choices() % 100);
    const int pick = static_cast<int>(choices() % 5);
    if (roll < 2) {
      send(input::MenuCommand{commands[choices() % commands.size()]});
    } else if (roll < 4) {
      send(input::MediaButtonClicked{pick});
    } else {
      switch (game().panel_mode()) {
        case PanelMode::BetStayFold:
        case PanelMode::CallRaiseFold:
          press_release(pick % 3);
          break;
        case PanelMode::Stake:
          send(input::StakeButtonPressed{pick});
          send(input::StakeButtonReleased{pick});
          break;
        case PanelMode::Ok:
          if (roll < 50) {
            send(input::CardClicked{pick});
          } else {
            press_release(0);
          }
          break;
        default:
          break;
      }
    }
    tick();
  }
  EXPECT_GT(later.ignored_while_waiting, 100);
  EXPECT_FALSE(later.boxes.empty());
  EXPECT_GT(later.full_screens, 0);
  send(input::MenuCommand{Command::Exit});
  EXPECT_TRUE(game().ended());
}

// The program starts by painting its window before it copies the music:
// the write and what follows it in the start wait for the window, or for
// the first tick when the window is slow, and the game is the same as if
// they had been carried out at once.
TEST(DeferredStart, TheMusicCopiedAfterTheWindowChangesNothing) {
  for (bool tick_first : {false, true}) {
    SCOPED_TRACE(tick_first ? "the first tick comes first" : "the window is painted first");
    TempDir a, b;
    GameCopy now(a.path()), deferred(b.path());
    deferred.runner.defer_next_buffer_write();
    now.start();
    deferred.start();
    const auto music_file = deferred.runner.music_buffer_path();
    EXPECT_FALSE(std::filesystem::exists(music_file));
    EXPECT_TRUE(deferred.game().waiting());
    EXPECT_TRUE(effects_of_type<effect::Count>(deferred.effect_log).empty());
    if (tick_first) {
      now.tick();
      deferred.tick();
    } else {
      deferred.runner.carry_on();
    }
    EXPECT_TRUE(std::filesystem::exists(music_file));
    EXPECT_EQ(deferred.music.calls.size(), now.music.calls.size());
    EXPECT_EQ(deferred.music.url, music_file.string());
    EXPECT_TRUE(deferred.music.loop);
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(now.game() == deferred.game()) << "after tick " << i;
      now.tick();
      deferred.tick();
    }
  }
}

}  // namespace
}  // namespace lumora::testing
