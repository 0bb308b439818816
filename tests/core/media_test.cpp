// The level clip and the music: buffer files, the media commands with their
// menu ticks, and the full-screen window.
#include <fstream>

#include "fakes.h"

namespace lumora::testing {
namespace {

using input::Command;

// Reads the whole file as bytes into a string, so an embedded zero byte compares like any other; a
// path that cannot be opened reads as an empty string.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using Media = GameTest;

TEST_F(Media, BuffersHoldExactlyTheResourceAndAShorterClipLeavesAShorterFile) {
  // The explicit length of 15 keeps the leading zero byte, and the 5000 extra bytes make clip 101
  // much longer than clip 103, so the later check shows the buffer is cut to the new size rather
  // than overwritten in place.
  resources.items[{"WMV", 101}] = std::string("\0\x01long clip one", 15) + std::string(5000, 'a');
  resources.items[{"WMV", 103}] = "short";
  start();
  EXPECT_EQ(read_file(runner.music_buffer_path()), resource("WAV", 201));
  EXPECT_EQ(music.url, runner.music_buffer_path().string());
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(music.volume, 100);
  tick(16);
  EXPECT_EQ(read_file(runner.clip_buffer_path()), resource("WMV", 101));
  EXPECT_TRUE(video.muted);
  EXPECT_TRUE(video.loop);
  // The label reads one above the level reached: level 2 shows "Level: 3" and plays clip 3.
  deal_with({95, 0, 0}, 1);  // level 2: clip 3
  EXPECT_EQ(read_file(runner.clip_buffer_path()), "short");
  EXPECT_EQ(level_text(table().level), "Level: 3");
  EXPECT_TRUE(window.boxes.empty());
}

// The clip of the level reached is missing: the box says so, the label
// still shows the level, and the hand goes on once the box is closed.
TEST_F(Media, AClipWithoutAResourceSaysSoAndTheGameGoesOn) {
  // Clip 102 belongs to the level this deal reaches, shown as "Level: 2". The clip is stopped
  // first, so the ticked Play afterwards shows that reaching a level still asks for play even
  // though its clip failed.
  resources.items.erase({"WMV", 102});
  start();
  tick(20);
  command(Command::Stop);
  deal_with({95, 0, 0}, 0);
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "Problem with movie buffer");
  EXPECT_EQ(video.url, "");
  EXPECT_EQ(level_text(table().level), "Level: 2");
  EXPECT_TRUE(table().menu.play);
  close_box();
  tick(30);  // the hand goes on
  EXPECT_NE(game().phase(), Phase::Deal);
}

TEST_F(Media, ABufferThatCannotBeReplacedSaysSo) {
  // A directory with something inside sits at the music buffer's name, so the buffer cannot
  // replace it and the first box appears during start.
  std::filesystem::create_directories(dir.path() / "a_temp.wma" / "held");
  start();
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "Problem with audio buffer");
  EXPECT_EQ(music.url, "");
  // The music player's mute still follows the Silent tick even though no file was loaded.
  EXPECT_EQ(music.muted, table().menu.silent);  // the caller's steps still run
}

// A link left at the clip buffer's name must be replaced by a regular file; symlink_status looks
// at the link itself rather than at its target.
TEST_F(Media, ABufferIsNeverWrittenThroughALinkLeftInItsPlace) {
  auto target = dir.path() / "elsewhere";
  std::ofstream(target) << "keep me";
  std::filesystem::create_symlink(target, dir.path() / "v_temp.wmv");
  start();
  tick(16);
  EXPECT_EQ(read_file(target), "keep me");
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::symlink_status(runner.clip_buffer_path())));
  EXPECT_EQ(read_file(runner.clip_buffer_path()), resource("WMV", 101));
}

// The menu ticks and what the clip and the music do, command by command; a
// level shown by a deal plays both.
TEST_F(Media, CommandsTickTheMenuAndDriveBothPlayers) {
  // The 16 ticks bring the first clip, as the first test shows with its clip buffer.
  start();
  tick(16);
  struct Step {
    const char* command;
    bool play, pause, stop;  // menu ticks after
    bool clip_sounding, music_sounding;
  };
  // The rows run in order on one game, so each row's ticks follow from the rows before it. For
  // example, the Silent after Pause keeps Pause ticked with nothing sounding, and Restart ticks
  // Stop while the music plays on.
  const Step steps[] = {
      {"pause", false, true, false, false, false}, {"play", true, false, false, true, true},
      {"stop", false, false, true, false, false},  {"level", true, false, false, true, true},
      {"pause", false, true, false, false, false}, {"silent", false, true, false, false, false},
      {"play", true, false, false, true, true},    {"silent", true, false, false, true, true},
      {"stop", false, false, true, false, false},  {"restart", false, false, true, false, true},
  };
  for (const auto& s : steps) {
    std::string c = s.command;
    if (c == "play") command(Command::Play);
    if (c == "pause") command(Command::Pause);
    if (c == "stop") command(Command::Stop);
    if (c == "silent") command(Command::Silent);
    if (c == "level") deal_with({95, 0, 0}, 0);
    if (c == "restart") command(Command::Restart);
    EXPECT_EQ(table().menu.play, s.play) << c;
    EXPECT_EQ(table().menu.pause, s.pause) << c;
    EXPECT_EQ(table().menu.stop, s.stop) << c;
    EXPECT_EQ(video.sounding(), s.clip_sounding) << c;
    EXPECT_EQ(music.sounding(), s.music_sounding) << c;
    EXPECT_TRUE(video.muted) << c;  // the clip is never heard
  }
  // Silent was toggled twice in the loop, so it is off here and the next command turns it on.
  EXPECT_FALSE(table().menu.silent);
  command(Command::Silent);
  EXPECT_TRUE(music.muted);
  EXPECT_TRUE(table().silent_stroke_visible);
  deal_with({100, 0, 0}, 2);  // plays, but silenced
  EXPECT_EQ(level_text(table().level), "Level: 4");
  EXPECT_TRUE(music.sounding());
  EXPECT_TRUE(music.muted);
  EXPECT_TRUE(table().menu.silent);
}

// The buttons map by index: 0 Stop, 1 Play, 2 Pause, 3 Silent, 4 full screen.
TEST_F(Media, TheMediaButtonsRunTheMenuCommands) {
  start();
  tick(16);
  send(input::MediaButtonClicked{2});
  EXPECT_TRUE(table().menu.pause);
  send(input::MediaButtonClicked{0});
  EXPECT_TRUE(table().menu.stop);
  send(input::MediaButtonClicked{1});
  EXPECT_TRUE(table().menu.play);
  send(input::MediaButtonClicked{3});
  EXPECT_TRUE(table().menu.silent);
  send(input::MediaButtonClicked{4});
  EXPECT_EQ(fullscreen.shown, 1);
  send(input::FullScreenCloseRequested{});
  const Game before = game();
  // An index with no button must leave the whole game equal to the copy taken before.
  send(input::MediaButtonClicked{7});  // no such button
  EXPECT_TRUE(game() == before);
}

// Before any tick no clip has been loaded, so Play can start only the music.
TEST_F(Media, PlayBeforeTheFirstClipPlaysOnlyTheMusic) {
  start();
  command(Command::Stop);
  command(Command::Play);
  EXPECT_FALSE(video.sounding());
  EXPECT_TRUE(music.sounding());
}

// --- The full-screen window -----------------------------------------------

class FullScreenTest : public GameTest {
 protected:
  // Each full-screen test starts after the first clip, since full screen does nothing before it.
  void SetUp() override {
    start();
    tick(16);
  }
  // Opens the window and checks it is up with the clip; a key closes it.
  void open() {
    command(Command::FullScreen);
    EXPECT_TRUE(game().full_screen_up());
    EXPECT_FALSE(video.sounding());
    EXPECT_TRUE(fullscreen_video.sounding());
    EXPECT_TRUE(fullscreen_video.muted);
    EXPECT_EQ(fullscreen_video.url, runner.clip_buffer_path().string());
  }
  void close_by_key() { send(input::FullScreenCloseRequested{}); }
};

TEST_F(FullScreenTest, DoesNothingBeforeTheFirstClipOfAGame) {
  // After a restart, three ticks are not enough for the new game's first clip.
  command(Command::Restart);
  tick(3);
  command(Command::FullScreen);
  EXPECT_EQ(fullscreen.shown, 0);
  EXPECT_FALSE(game().full_screen_up());
}

TEST_F(FullScreenTest, TheGameStandsStillWhileItIsUp) {
  int ticks = game().ticks();
  open();
  tick(10);
  close_by_key();
  EXPECT_EQ(game().ticks(), ticks);
  EXPECT_FALSE(game().full_screen_up());
  EXPECT_EQ(fullscreen.hidden, 1);
  EXPECT_EQ(fullscreen_video.url, "");
}

TEST_F(FullScreenTest, WhatComesBackAfterwards) {
  struct Case {
    const char* before;
    bool silent;
    bool clip_after, music_after;
  } cases[] = {
      {"play", false, true, true},
      {"stop", false, false, true},
      {"pause", false, false, false},
      {"play", true, true, false},
  };
  // The cases share one game; Silent is toggled only when it differs from the case, and the
  // cleared music calls make the last call after closing the one that counts.
  for (const auto& c : cases) {
    std::string before = c.before;
    if (table().menu.silent != c.silent) command(Command::Silent);
    command(Command::Play);
    if (before == "stop") command(Command::Stop);
    if (before == "pause") command(Command::Pause);
    music.calls.clear();
    open();
    close_by_key();
    EXPECT_EQ(video.sounding(), c.clip_after) << before;
    bool music_played = !music.calls.empty() && music.calls.back() == "play";
    EXPECT_EQ(music_played, c.music_after) << before;
    if (before == "pause") {
      EXPECT_FALSE(video.paused);  // rewound, no longer paused
    }
  }
}

TEST_F(FullScreenTest, TheEndOfTheClipClosesItOnlyWhenAsked) {
  open();
  send(input::FullScreenClipEnded{});  // unticked: it loops on
  EXPECT_EQ(fullscreen.hidden, 0);
  EXPECT_TRUE(game().full_screen_up());
  close_by_key();
  // Closing by key raised the hidden count to 1; with this option ticked, the end of the clip
  // closes the window and brings the count to 2.
  command(Command::ExitFullScreenAtEnd);
  open();
  send(input::FullScreenClipEnded{});
  EXPECT_EQ(fullscreen.hidden, 2);
  EXPECT_FALSE(game().full_screen_up());
}

TEST_F(FullScreenTest, ARiseOpensItWhenAutoIsTickedAndAFallNever) {
  // A rise opens the window when Auto is ticked, and a fall does not. The count then grows at a
  // new game's first clip only when the game's last settlement was a rise: it stays at 1 after the
  // fall and reaches 3 after the rise.
  command(Command::AutoFullScreen);
  deal_with({95, -10, 0}, 0);
  EXPECT_EQ(game().level(), 1);
  EXPECT_EQ(fullscreen.shown, 1);
  close_by_key();
  deal_with({95, 150, 0}, 1);
  EXPECT_EQ(game().level(), 0);
  EXPECT_EQ(fullscreen.shown, 1);
  // The next game's first clip opens it only when the last settlement of a
  // game was a rise.
  command(Command::Restart);
  tick(4);
  EXPECT_EQ(fullscreen.shown, 1);
  deal_with({95, 0, 0}, 0);
  EXPECT_EQ(fullscreen.shown, 2);
  close_by_key();
  command(Command::Restart);
  tick(4);
  EXPECT_EQ(fullscreen.shown, 3);
}

}  // namespace
}  // namespace lumora::testing
