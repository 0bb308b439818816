// The level clip and the music: buffer files, the media commands with their
// menu ticks, and the full-screen window.
#include <fstream>

#include "fakes.h"

namespace lumora::testing {
namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using Media = GameTest;

TEST_F(Media, BuffersHoldExactlyTheResourceAndAShorterClipLeavesAShorterFile) {
  resources.items[{"WMV", 101}] = std::string("\0\x01long clip one", 15) + std::string(5000, 'a');
  resources.items[{"WMV", 103}] = "short";
  load();
  EXPECT_EQ(read_file(game.audio_buffer_path()), resource("WAV", 201));
  EXPECT_EQ(music.url, game.audio_buffer_path().string());
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(music.volume, 100);
  tick(16);
  EXPECT_EQ(read_file(game.video_buffer_path()), resource("WMV", 101));
  EXPECT_TRUE(video.muted);
  EXPECT_TRUE(video.loop);
  game.show_level(3);
  EXPECT_EQ(read_file(game.video_buffer_path()), "short");
  EXPECT_EQ(game.table.level_label.caption, "Level: 3");
  EXPECT_TRUE(window.boxes.empty());
}

TEST_F(Media, AClipWithoutAResourceSaysSoAndTheGameGoesOn) {
  load();
  tick(20);
  game.stop_command();
  game.show_level(10);
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "Problem with movie buffer");
  EXPECT_EQ(video.url, "");
  EXPECT_EQ(game.table.level_label.caption, "Level: 10");
  EXPECT_TRUE(game.table.menu.play);
  tick(30);  // the hand goes on
  EXPECT_NE(game.rec.phase, Phase::Deal);
}

TEST_F(Media, ABufferThatCannotBeReplacedSaysSo) {
  std::filesystem::create_directories(dir.path() / "a_temp.wma" / "held");
  load();
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "Problem with audio buffer");
  EXPECT_EQ(music.url, "");
  EXPECT_TRUE(music.muted == game.win.music_silenced);  // the caller's steps still run
}

TEST_F(Media, ABufferIsNeverWrittenThroughALinkLeftInItsPlace) {
  auto target = dir.path() / "elsewhere";
  std::ofstream(target) << "keep me";
  std::filesystem::create_symlink(target, dir.path() / "v_temp.wmv");
  load();
  tick(16);
  EXPECT_EQ(read_file(target), "keep me");
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::symlink_status(game.video_buffer_path())));
  EXPECT_EQ(read_file(game.video_buffer_path()), resource("WMV", 101));
}

// The menu ticks and what the clip and the music do, command by command.
TEST_F(Media, CommandsTickTheMenuAndDriveBothPlayers) {
  load();
  tick(16);
  struct Step {
    const char* command;
    bool play, pause, stop;  // menu ticks after
    bool clip_sounding, music_sounding;
  };
  const Step steps[] = {
      {"pause", false, true, false, false, false}, {"play", true, false, false, true, true},
      {"stop", false, false, true, false, false},  {"level", true, false, false, true, true},
      {"pause", false, true, false, false, false}, {"silent", false, true, false, false, false},
      {"play", true, false, false, true, true},    {"silent", true, false, false, true, true},
      {"stop", false, false, true, false, false},  {"restart", false, false, true, false, true},
  };
  for (const auto& s : steps) {
    std::string c = s.command;
    if (c == "play") game.play_command();
    if (c == "pause") game.pause_command();
    if (c == "stop") game.stop_command();
    if (c == "silent") game.silent_command();
    if (c == "level") game.show_level(2);
    if (c == "restart") game.restart_game();
    EXPECT_EQ(game.table.menu.play, s.play) << c;
    EXPECT_EQ(game.table.menu.pause, s.pause) << c;
    EXPECT_EQ(game.table.menu.stop, s.stop) << c;
    EXPECT_EQ(video.sounding(), s.clip_sounding) << c;
    EXPECT_EQ(music.sounding(), s.music_sounding) << c;
    EXPECT_TRUE(video.muted) << c;  // the clip is never heard
  }
  EXPECT_FALSE(game.win.music_silenced);
  game.silent_command();
  EXPECT_TRUE(music.muted);
  EXPECT_TRUE(game.table.silent_stroke_visible);
  game.show_level(4);  // plays, but silenced
  EXPECT_TRUE(music.sounding());
  EXPECT_TRUE(music.muted);
  EXPECT_TRUE(game.table.menu.silent);
}

TEST_F(Media, TheMediaButtonsRunTheMenuCommands) {
  load();
  tick(16);
  game.media_button_clicked(2);
  EXPECT_TRUE(game.table.menu.pause);
  game.media_button_clicked(0);
  EXPECT_TRUE(game.table.menu.stop);
  game.media_button_clicked(1);
  EXPECT_TRUE(game.table.menu.play);
  game.media_button_clicked(3);
  EXPECT_TRUE(game.win.music_silenced);
  game.media_button_clicked(4);
  EXPECT_EQ(fullscreen.shown, 1);
  game.media_button_clicked(7);  // no such button
}

TEST_F(Media, PlayBeforeTheFirstClipPlaysOnlyTheMusic) {
  load();
  game.stop_command();
  game.play_command();
  EXPECT_FALSE(video.sounding());
  EXPECT_TRUE(music.sounding());
}

// --- The full-screen window -----------------------------------------------

class FullScreenTest : public GameTest {
 protected:
  void SetUp() override {
    load();
    tick(16);
  }
  // Opens the window; while it is up, `inside` runs, then a key closes it.
  void open_and_close_by_key(std::function<void()> inside = {}) {
    fullscreen.while_shown = [this, inside] {
      EXPECT_TRUE(game.rec.paused);
      EXPECT_FALSE(video.sounding());
      EXPECT_TRUE(fullscreen_video.sounding());
      EXPECT_TRUE(fullscreen_video.muted);
      EXPECT_EQ(fullscreen_video.url, game.video_buffer_path().string());
      if (inside) inside();
      game.close_full_screen();
    };
    game.full_screen_command();
  }
};

TEST_F(FullScreenTest, DoesNothingBeforeTheFirstClipOfAGame) {
  game.restart_game();
  tick(3);
  game.full_screen_command();
  EXPECT_EQ(fullscreen.shown, 0);
  EXPECT_FALSE(game.rec.paused);
}

TEST_F(FullScreenTest, TheGameStandsStillWhileItIsUp) {
  int ticks = game.rec.ticks;
  open_and_close_by_key([&] { tick(10); });
  EXPECT_EQ(game.rec.ticks, ticks);
  EXPECT_FALSE(game.rec.paused);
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
  for (const auto& c : cases) {
    std::string before = c.before;
    if (game.win.music_silenced != c.silent) game.silent_command();
    game.play_command();
    if (before == "stop") game.stop_command();
    if (before == "pause") game.pause_command();
    music.calls.clear();
    open_and_close_by_key();
    EXPECT_EQ(video.sounding(), c.clip_after) << before;
    bool music_played = !music.calls.empty() && music.calls.back() == "play";
    EXPECT_EQ(music_played, c.music_after) << before;
    if (before == "pause") {
      EXPECT_FALSE(video.paused);  // rewound, no longer paused
    }
  }
}

TEST_F(FullScreenTest, TheEndOfTheClipClosesItOnlyWhenAsked) {
  fullscreen.while_shown = [this] {
    game.fullscreen_clip_ended();  // unticked: it loops on
    EXPECT_EQ(fullscreen.hidden, 0);
    game.table.menu.exit_full_screen_at_end = true;
    game.fullscreen_clip_ended();
    EXPECT_EQ(fullscreen.hidden, 1);
  };
  game.full_screen_command();
  EXPECT_FALSE(game.rec.paused);
}

TEST_F(FullScreenTest, ARiseOpensItWhenAutoIsTickedAndAFallNever) {
  fullscreen.while_shown = [this] { game.close_full_screen(); };
  game.auto_full_screen_command();
  game.rec.phase = Phase::Deal;
  game.rec.opponent_money = -10;
  tick();
  EXPECT_EQ(game.rec.level, 1);
  EXPECT_EQ(fullscreen.shown, 1);
  game.rec.phase = Phase::Deal;
  game.rec.opponent_money = 150;
  tick();
  EXPECT_EQ(game.rec.level, 0);
  EXPECT_EQ(fullscreen.shown, 1);
  // The last settlement of a game was a rise: the next game's first clip opens it.
  game.rec.level_rose = true;
  game.restart_game();
  tick(4);
  EXPECT_EQ(fullscreen.shown, 2);
}

}  // namespace
}  // namespace lumora::testing
