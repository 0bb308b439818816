// The keyboard: Esc, the hidden key sequence and the hold after it, and the
// end of the program with its buffer files.
#include "fakes.h"

namespace lumora::testing {
namespace {

class Keyboard : public GameTest {
 protected:
  void type(std::string_view text) {
    for (char c : text) game.key_typed(static_cast<unsigned char>(c));
  }
};

TEST_F(Keyboard, TheHiddenSequenceSwitchesTheModeBothWays) {
  load();
  type("tundrapike");
  EXPECT_TRUE(game.win.climbing_mode);
  EXPECT_EQ(message(), "You are a bad boy");
  EXPECT_TRUE(game.held());
  EXPECT_EQ(video.calls.back(), "pause");
  clock.now += 2.0;
  tick();
  EXPECT_FALSE(game.held());
  EXPECT_EQ(video.calls.back(), "play");
  type("tundrapike");
  EXPECT_FALSE(game.win.climbing_mode);
  EXPECT_EQ(message(), "I'm a smart girl");
}

TEST_F(Keyboard, AWrongCharacterEmptiesTheSequenceAndCaseCounts) {
  load();
  type("ttundrapike");  // the second t is wrong: both go
  EXPECT_FALSE(game.win.climbing_mode);
  type("tundraPike");
  EXPECT_FALSE(game.win.climbing_mode);
  type("tundra");
  EXPECT_EQ(game.win.typed_sequence, "tundra");
  game.restart_game();  // what was typed before a new game still counts
  type("pike");
  EXPECT_TRUE(game.win.climbing_mode);
}

TEST_F(Keyboard, NoTickNorClickActsDuringTheHoldAndInputWaitsInOrder) {
  load();
  tick(27);
  ASSERT_EQ(game.rec.panel_mode, PanelMode::BetStayFold);
  int ticks_before = game.rec.ticks;
  type("tundrapike");
  game.action_button_pressed(1);
  game.action_button_released(1);  // Stay
  game.stop_command();
  tick(7);  // 1.75 s
  clock.now += 1.75;
  tick();
  EXPECT_EQ(game.rec.ticks, ticks_before);
  EXPECT_EQ(game.rec.panel_mode, PanelMode::BetStayFold);
  EXPECT_TRUE(game.table.menu.play);
  clock.now += 0.25;
  tick();  // the hold ends: the clip plays, then the waiting input in order
  EXPECT_FALSE(game.held());
  EXPECT_EQ(game.rec.panel_mode, PanelMode::Answered);
  EXPECT_EQ(game.rec.player_action, Action::Stay);
  EXPECT_TRUE(game.table.menu.stop);
  EXPECT_EQ(video.calls.back(), "stop");
  tick();
  EXPECT_EQ(game.rec.ticks, ticks_before + 1);
}

// The waiting input is replayed first in, first out: the stake only counts
// after the Bet that asked for it.
TEST_F(Keyboard, InputHeldDuringTheHoldIsReplayedInTheOrderItCame) {
  load();
  tick(27);
  ASSERT_EQ(game.rec.panel_mode, PanelMode::BetStayFold);
  type("tundrapike");
  game.action_button_pressed(0);
  game.action_button_released(0);  // Bet
  game.stake_button_pressed(2);
  game.stake_button_released(2);  // 15
  clock.now += 2.0;
  tick();
  EXPECT_EQ(game.rec.panel_mode, PanelMode::Answered);
  EXPECT_EQ(game.rec.player_action, Action::Bet);
  EXPECT_EQ(game.rec.player_stake, 15);
}

TEST_F(Keyboard, TheHoldSurvivesMidnight) {
  load();
  clock.now = 86399.5;
  type("tundrapike");
  clock.now = 0.5;  // midnight: counting starts again from here
  tick();
  EXPECT_TRUE(game.held());
  clock.now = 2.4;
  tick();
  EXPECT_TRUE(game.held());
  clock.now = 2.5;
  tick();
  EXPECT_FALSE(game.held());
}

TEST_F(Keyboard, AfterTheSequenceTheClipPlaysEvenIfStopped) {
  load();
  tick(16);
  game.stop_command();
  type("tundrapike");
  clock.now += 2;
  tick();
  EXPECT_TRUE(video.sounding());
  EXPECT_TRUE(game.table.menu.stop);  // the menu still says stopped
  EXPECT_FALSE(music.sounding());     // the music is not touched
}

TEST_F(Keyboard, EscInTheMiddleOfTheSequenceEndsTheProgram) {
  load();
  tick(16);
  ASSERT_TRUE(std::filesystem::exists(game.video_buffer_path()));
  ASSERT_TRUE(std::filesystem::exists(game.audio_buffer_path()));
  type("tundr");
  game.key_typed(27);
  EXPECT_TRUE(game.ended());
  EXPECT_TRUE(window.quit_called);
  EXPECT_EQ(video.url, "");
  EXPECT_EQ(music.url, "");
  EXPECT_FALSE(std::filesystem::exists(game.video_buffer_path()));
  EXPECT_FALSE(std::filesystem::exists(game.audio_buffer_path()));
  EXPECT_TRUE(window.boxes.empty());
  int ticks = game.rec.ticks;
  tick(3);  // nothing runs after the end
  EXPECT_EQ(game.rec.ticks, ticks);
}

TEST_F(Keyboard, ExitWithNoBufferFileShowsNothing) {
  resources.items.clear();
  load();
  window.boxes.clear();
  game.exit_command();
  EXPECT_TRUE(game.ended());
  EXPECT_TRUE(window.boxes.empty());
}

TEST_F(Keyboard, ABufferThatCannotBeDeletedAtExitIsReportedAndTheProgramEnds) {
  load();
  tick(16);
  std::filesystem::remove(game.video_buffer_path());
  std::filesystem::create_directories(game.video_buffer_path() / "held");
  game.exit_command();
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "Problem deleting buffers (another session of the game is open)");
  EXPECT_TRUE(game.ended());
  // A failure on the video buffer skips the audio buffer.
  EXPECT_TRUE(std::filesystem::exists(game.audio_buffer_path()));
}

}  // namespace
}  // namespace lumora::testing
