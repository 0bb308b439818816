// The keyboard: Esc, the hidden key sequence and the hold after it, and the
// end of the program with its buffer files.
#include "fakes.h"

namespace lumora::testing {
namespace {

class Keyboard : public GameTest {
 protected:
  void type(std::string_view text) {
    for (char c : text) game.KeyPress(static_cast<unsigned char>(c));
  }
};

TEST_F(Keyboard, TheHiddenSequenceSwitchesTheModeBothWays) {
  load();
  type("tundrapike");
  EXPECT_TRUE(game.win.c_mode);
  EXPECT_EQ(message(), "You are a bad boy");
  EXPECT_TRUE(game.held());
  EXPECT_EQ(video.calls.back(), "pause");
  clock.now += 2.0;
  tick();
  EXPECT_FALSE(game.held());
  EXPECT_EQ(video.calls.back(), "play");
  type("tundrapike");
  EXPECT_FALSE(game.win.c_mode);
  EXPECT_EQ(message(), "I'm a smart girl");
}

TEST_F(Keyboard, AWrongCharacterEmptiesTheSequenceAndCaseCounts) {
  load();
  type("ttundrapike");  // the second t is wrong: both go
  EXPECT_FALSE(game.win.c_mode);
  type("tundraPike");
  EXPECT_FALSE(game.win.c_mode);
  type("tundra");
  EXPECT_EQ(game.win.keyseq, "tundra");
  game.rg_Click();  // what was typed before a new game still counts
  type("pike");
  EXPECT_TRUE(game.win.c_mode);
}

TEST_F(Keyboard, NoTickNorClickActsDuringTheHoldAndInputWaitsInOrder) {
  load();
  tick(27);
  ASSERT_EQ(game.rec.panel_mode, "BSF");
  int ticks_before = game.rec.ticks;
  type("tundrapike");
  game.Image3_MouseDown(1);
  game.Image3_MouseUp(1);  // Stay
  game.stopvideo_Click();
  tick(7);  // 1.75 s
  clock.now += 1.75;
  tick();
  EXPECT_EQ(game.rec.ticks, ticks_before);
  EXPECT_EQ(game.rec.panel_mode, "BSF");
  EXPECT_TRUE(game.table.menu.playvideo);
  clock.now += 0.25;
  tick();  // the hold ends: the clip plays, then the waiting input in order
  EXPECT_FALSE(game.held());
  EXPECT_EQ(game.rec.panel_mode, "fatto");
  EXPECT_EQ(game.rec.player_action, "S");
  EXPECT_TRUE(game.table.menu.stopvideo);
  EXPECT_EQ(video.calls.back(), "stop");
  tick();
  EXPECT_EQ(game.rec.ticks, ticks_before + 1);
}

// The waiting input is replayed first in, first out: the stake only counts
// after the Bet that asked for it.
TEST_F(Keyboard, InputHeldDuringTheHoldIsReplayedInTheOrderItCame) {
  load();
  tick(27);
  ASSERT_EQ(game.rec.panel_mode, "BSF");
  type("tundrapike");
  game.Image3_MouseDown(0);
  game.Image3_MouseUp(0);  // Bet
  game.Image4_MouseDown(2);
  game.Image4_MouseUp(2);  // 15
  clock.now += 2.0;
  tick();
  EXPECT_EQ(game.rec.panel_mode, "fatto");
  EXPECT_EQ(game.rec.player_action, "B");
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
  game.stopvideo_Click();
  type("tundrapike");
  clock.now += 2;
  tick();
  EXPECT_TRUE(video.sounding());
  EXPECT_TRUE(game.table.menu.stopvideo);  // the menu still says stopped
  EXPECT_FALSE(music.sounding());          // the music is not touched
}

TEST_F(Keyboard, EscInTheMiddleOfTheSequenceEndsTheProgram) {
  load();
  tick(16);
  ASSERT_TRUE(std::filesystem::exists(game.video_buffer_path()));
  ASSERT_TRUE(std::filesystem::exists(game.audio_buffer_path()));
  type("tundr");
  game.KeyPress(27);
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
  game.ex_Click();
  EXPECT_TRUE(game.ended());
  EXPECT_TRUE(window.boxes.empty());
}

TEST_F(Keyboard, ABufferThatCannotBeDeletedAtExitIsReportedAndTheProgramEnds) {
  load();
  tick(16);
  std::filesystem::remove(game.video_buffer_path());
  std::filesystem::create_directories(game.video_buffer_path() / "held");
  game.ex_Click();
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "Problem deleting buffers (another session of the game is open)");
  EXPECT_TRUE(game.ended());
  // A failure on the video buffer skips the audio buffer.
  EXPECT_TRUE(std::filesystem::exists(game.audio_buffer_path()));
}

}  // namespace
}  // namespace lumora::testing
