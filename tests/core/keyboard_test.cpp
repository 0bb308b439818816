// The keyboard: Esc, the hidden key sequence and the hold after it, and the
// end of the program with its buffer files.
#include "fakes.h"

namespace lumora::testing {
namespace {

using Keyboard = GameTest;

TEST_F(Keyboard, TheHiddenSequenceSwitchesTheModeBothWays) {
  start();
  type("tundrapike");
  EXPECT_TRUE(game().hidden_mode());
  EXPECT_EQ(message(), "You are a bad boy");
  EXPECT_TRUE(game().held());
  EXPECT_EQ(video.calls.back(), "pause");
  clock.now += 2.0;
  tick();
  EXPECT_FALSE(game().held());
  EXPECT_EQ(video.calls.back(), "play");
  type("tundrapike");
  EXPECT_FALSE(game().hidden_mode());
  EXPECT_EQ(message(), "I'm a smart girl");
}

TEST_F(Keyboard, AWrongCharacterEmptiesTheSequenceAndCaseCounts) {
  start();
  type("ttundrapike");  // the second t is wrong: both go
  EXPECT_FALSE(game().hidden_mode());
  type("tundraPike");
  EXPECT_FALSE(game().hidden_mode());
  type("tundra");
  command(input::Command::Restart);  // what was typed before a new game still counts
  type("pike");
  EXPECT_TRUE(game().hidden_mode());
}

TEST_F(Keyboard, NoTickNorClickActsDuringTheHoldAndInputWaitsInOrder) {
  start();
  tick(27);
  ASSERT_EQ(game().panel_mode(), PanelMode::BetStayFold);
  int ticks_before = game().ticks();
  type("tundrapike");
  send(input::ActionButtonPressed{1});
  send(input::ActionButtonReleased{1});  // Stay
  command(input::Command::Stop);
  tick(7);  // 1.75 s
  clock.now += 1.75;
  tick();
  EXPECT_EQ(game().ticks(), ticks_before);
  EXPECT_EQ(game().panel_mode(), PanelMode::BetStayFold);
  EXPECT_TRUE(table().menu.play);
  clock.now += 0.25;
  tick();  // the hold ends: the clip plays, then the waiting input in order
  EXPECT_FALSE(game().held());
  EXPECT_EQ(game().panel_mode(), PanelMode::Answered);
  EXPECT_EQ(game().panel_answer(), Action::Stay);
  EXPECT_TRUE(table().menu.stop);
  EXPECT_EQ(video.calls.back(), "stop");
  tick();
  EXPECT_EQ(game().ticks(), ticks_before + 1);
}

// The waiting input is replayed first in, first out: the stake only counts
// after the Bet that asked for it.
TEST_F(Keyboard, InputHeldDuringTheHoldIsReplayedInTheOrderItCame) {
  start();
  tick(27);
  ASSERT_EQ(game().panel_mode(), PanelMode::BetStayFold);
  type("tundrapike");
  send(input::ActionButtonPressed{0});
  send(input::ActionButtonReleased{0});  // Bet
  send(input::StakeButtonPressed{2});
  send(input::StakeButtonReleased{2});  // 15
  clock.now += 2.0;
  tick();
  EXPECT_EQ(game().panel_mode(), PanelMode::Answered);
  EXPECT_EQ(game().panel_answer(), Action::Bet);
  EXPECT_EQ(game().panel_stake(), 15);
}

TEST_F(Keyboard, TheHoldSurvivesMidnight) {
  start();
  clock.now = 86399.5;
  type("tundrapike");
  clock.now = 0.5;  // midnight: counting starts again from here
  tick();
  EXPECT_TRUE(game().held());
  clock.now = 2.4;
  tick();
  EXPECT_TRUE(game().held());
  clock.now = 2.5;
  tick();
  EXPECT_FALSE(game().held());
}

TEST_F(Keyboard, AfterTheSequenceTheClipPlaysEvenIfStopped) {
  start();
  tick(16);
  command(input::Command::Stop);
  type("tundrapike");
  clock.now += 2;
  tick();
  EXPECT_TRUE(video.sounding());
  EXPECT_TRUE(table().menu.stop);  // the menu still says stopped
  EXPECT_FALSE(music.sounding());  // the music is not touched
}

TEST_F(Keyboard, EscInTheMiddleOfTheSequenceEndsTheProgram) {
  start();
  tick(16);
  ASSERT_TRUE(std::filesystem::exists(runner.clip_buffer_path()));
  ASSERT_TRUE(std::filesystem::exists(runner.music_buffer_path()));
  type("tundr");
  send(input::KeyTyped{27});
  EXPECT_TRUE(game().ended());
  EXPECT_TRUE(window.quit_called);
  EXPECT_EQ(video.url, "");
  EXPECT_EQ(music.url, "");
  EXPECT_FALSE(std::filesystem::exists(runner.clip_buffer_path()));
  EXPECT_FALSE(std::filesystem::exists(runner.music_buffer_path()));
  EXPECT_TRUE(window.boxes.empty());
  int ticks = game().ticks();
  tick(3);  // nothing runs after the end
  EXPECT_EQ(game().ticks(), ticks);
}

// No music file could be written: its box first, then Exit finds nothing
// to remove and says nothing.
TEST_F(Keyboard, ExitWithNoBufferFileShowsNothing) {
  resources.items.clear();
  start();
  ASSERT_EQ(window.boxes.size(), 1u);
  close_box();
  window.boxes.clear();
  command(input::Command::Exit);
  EXPECT_TRUE(game().ended());
  EXPECT_TRUE(window.quit_called);
  EXPECT_TRUE(window.boxes.empty());
}

// The box says so; the program ends once it is closed.
TEST_F(Keyboard, ABufferThatCannotBeDeletedAtExitIsReportedAndTheProgramEnds) {
  start();
  tick(16);
  std::filesystem::remove(runner.clip_buffer_path());
  std::filesystem::create_directories(runner.clip_buffer_path() / "held");
  command(input::Command::Exit);
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "Problem deleting buffers (another session of the game is open)");
  EXPECT_FALSE(window.quit_called);
  close_box();
  EXPECT_TRUE(game().ended());
  EXPECT_TRUE(window.quit_called);
  // A failure on the video buffer skips the audio buffer.
  EXPECT_TRUE(std::filesystem::exists(runner.music_buffer_path()));
}

}  // namespace
}  // namespace lumora::testing
