// The buffer files on disk: what stands in their place, a second copy of the
// game in the same directory, and the ways the program ends.
#include "media/buffer_files.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "fakes.h"

namespace lumora::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBuffersHeld =
    "Problem deleting buffers (another session of the game is open)";

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A file as another program would see it: which file, and what it holds.
struct Seen {
  ino_t inode = 0;
  std::string bytes;
  bool operator==(const Seen&) const = default;
};
Seen seen(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return {};
  return {st.st_ino, read_file(p)};
}

std::string resource(FakeResources& r, const std::string& type, int id) {
  return r.items[{type, id}];
}

bool removable_left(const fs::path& p) {
  auto status = fs::symlink_status(p);
  return fs::exists(status) && !fs::is_directory(status);
}

// flock belongs to the open file, not to the process: two BufferFiles in one
// process conflict as two copies of the program do.
TEST(BufferFiles, ASecondCopyNeitherDeletesNorReplacesTheFirstCopysFiles) {
  TempDir dir;
  FakeResources resources = with_media();
  auto first = std::make_unique<BufferFiles>(resources, dir.path());
  ASSERT_TRUE(first->write_music());
  ASSERT_TRUE(first->write_clip(1));
  const Seen video = seen(first->video_path()), audio = seen(first->audio_path());
  {
    BufferFiles second(resources, dir.path());
    EXPECT_FALSE(second.write_music());
    EXPECT_FALSE(second.write_clip(2));
    EXPECT_FALSE(second.write_clip(10));  // no such clip: the held file still stays
    EXPECT_FALSE(second.remove_both());
    EXPECT_FALSE(second.remove_each());
    EXPECT_EQ(seen(first->video_path()), video);
    EXPECT_EQ(seen(first->audio_path()), audio);
  }
  EXPECT_EQ(seen(first->video_path()), video);
  EXPECT_EQ(seen(first->audio_path()), audio);
  // The first copy still replaces its own files.
  EXPECT_TRUE(first->write_clip(3));
  EXPECT_EQ(read_file(first->video_path()), resource(resources, "WMV", 103));

  // Files left by a copy that ended without removing them (a crash) are
  // free: the next copy replaces them.
  first.reset();
  BufferFiles next(resources, dir.path());
  EXPECT_TRUE(next.write_music());
  EXPECT_TRUE(next.write_clip(4));
  EXPECT_TRUE(next.remove_both());
  EXPECT_FALSE(fs::exists(next.video_path()));
  EXPECT_FALSE(fs::exists(next.audio_path()));
}

// In a crash only what this copy holds goes: never another copy's file, nor
// a file that took the place of ours.
TEST(BufferFiles, ACrashRemovesOnlyTheFilesThisCopyHolds) {
  TempDir dir;
  FakeResources resources = with_media();
  BufferFiles first(resources, dir.path()), second(resources, dir.path() / "other");
  ASSERT_TRUE(first.write_music());
  ASSERT_TRUE(first.write_clip(1));
  ASSERT_TRUE(second.write_music());
  fs::remove(second.audio_path());
  std::ofstream(second.audio_path()) << "not ours";
  BufferFiles(resources, dir.path()).remove_ours_in_crash();  // holds nothing
  second.remove_ours_in_crash();
  EXPECT_TRUE(fs::exists(first.video_path()));
  EXPECT_TRUE(fs::exists(first.audio_path()));
  EXPECT_EQ(read_file(second.audio_path()), "not ours");
  first.remove_ours_in_crash();
  EXPECT_FALSE(fs::exists(first.video_path()));
  EXPECT_FALSE(fs::exists(first.audio_path()));
}

// Where the buffers' directory cannot take a file, the file goes to the
// first fallback that can, at every write: past a directory that cannot be
// made (a file stands in its way) and past a private directory that is
// squatted (a link planted at its name), to one made anew, which goes with
// the files. Once the first directory can take files again, the next write
// goes there and the file left in the fallback is removed.
TEST(BufferFiles, AFileGoesWhereItCanBeWritten) {
  TempDir dir;
  FakeResources resources = with_media();
  const fs::path blocked = dir.path() / "runtime", elsewhere = dir.path() / "elsewhere";
  std::ofstream(blocked) << "a file where the directory should be";
  fs::create_directory(elsewhere);
  fs::create_directory_symlink(elsewhere, dir.path() / "lumora-1000");
  BufferFiles buffers(resources, blocked / "lumora",
                      {{dir.path() / "lumora-1000", FilePlace::Making::Private},
                       {dir.path() / "lumora-1000-XXXXXX", FilePlace::Making::Fresh}});
  ASSERT_TRUE(buffers.write_music());
  ASSERT_TRUE(buffers.write_clip(1));
  const fs::path fresh = buffers.video_path().parent_path();
  EXPECT_EQ(fresh.parent_path(), dir.path());
  EXPECT_TRUE(fresh.filename().string().starts_with("lumora-1000-"));
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(buffers.audio_path().parent_path(), fresh);  // both in the one made anew
  EXPECT_EQ(read_file(buffers.video_path()), resource(resources, "WMV", 101));
  EXPECT_TRUE(fs::is_empty(elsewhere));  // nothing written through the link

  fs::remove(blocked);
  ASSERT_TRUE(buffers.write_clip(2));
  EXPECT_EQ(buffers.video_path(), blocked / "lumora" / "v_temp.wmv");
  EXPECT_EQ(read_file(buffers.video_path()), resource(resources, "WMV", 102));
  EXPECT_FALSE(fs::exists(fresh / "v_temp.wmv"));
  EXPECT_TRUE(buffers.remove_both());
  EXPECT_FALSE(fs::exists(buffers.video_path()));
  EXPECT_FALSE(fs::exists(fresh));
}

// Another copy of the game holding a buffer is no reason to look further:
// the write fails as it does without fallbacks, and nothing is written
// anywhere else.
TEST(BufferFiles, AFileAnotherCopyHoldsIsNotWrittenElsewhere) {
  TempDir dir;
  FakeResources resources = with_media();
  BufferFiles first(resources, dir.path() / "runtime");
  ASSERT_TRUE(first.write_clip(1));
  BufferFiles second(resources, dir.path() / "runtime", {{dir.path() / "cache"}});
  EXPECT_FALSE(second.write_clip(2));
  EXPECT_FALSE(fs::exists(dir.path() / "cache" / "v_temp.wmv"));
  EXPECT_EQ(read_file(first.video_path()), resource(resources, "WMV", 101));
}

TEST(BufferFiles, TheDirectoryIsMadeWhenMissing) {
  TempDir dir;
  FakeResources resources = with_media();
  BufferFiles buffers(resources, dir.path() / "not" / "yet");
  EXPECT_TRUE(buffers.write_music());
  EXPECT_EQ(read_file(buffers.audio_path()), resource(resources, "WAV", 201));
}

// Whatever stands at a buffer's path before the buffer is written: a link is
// never followed and its target never touched (a hard link shows that the old
// file is replaced, not written over), a directory is never deleted.
TEST(BufferFiles, WhatStandsInABuffersPlace) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& buffer, const fs::path& dir)> plant;
    bool written;
  };
  const Case cases[] = {
      {"DanglingLink",
       [](const fs::path& b, const fs::path& d) { fs::create_symlink(d / "target", b); }, true},
      {"LinkToAFile",
       [](const fs::path& b, const fs::path& d) {
         std::ofstream(d / "target") << "keep me";
         fs::create_symlink(d / "target", b);
       },
       true},
      {"LinkToADirectory",
       [](const fs::path& b, const fs::path& d) {
         fs::create_directory(d / "target");
         std::ofstream(d / "target" / "inside") << "keep me";
         fs::create_directory_symlink(d / "target", b);
       },
       true},
      {"HardLinkToAFile",
       [](const fs::path& b, const fs::path& d) {
         std::ofstream(d / "target") << "keep me";
         fs::create_hard_link(d / "target", b);
       },
       true},
      {"LeftByAnEarlierRun", [](const fs::path& b, const fs::path&) { std::ofstream(b) << "old"; },
       true},
      {"Fifo", [](const fs::path& b, const fs::path&) { ASSERT_EQ(::mkfifo(b.c_str(), 0600), 0); },
       true},
      {"EmptyDirectory", [](const fs::path& b, const fs::path&) { fs::create_directory(b); },
       false},
      {"FullDirectory",
       [](const fs::path& b, const fs::path&) {
         fs::create_directory(b);
         std::ofstream(b / "inside") << "keep me";
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    FakeResources resources = with_media();
    BufferFiles buffers(resources, dir.path());
    c.plant(buffers.audio_path(), dir.path());
    auto target = dir.path() / "target";
    const std::string target_before = fs::is_regular_file(target) ? read_file(target) : "";

    EXPECT_EQ(buffers.write_music(), c.written);
    if (c.written) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(buffers.audio_path())));
      EXPECT_EQ(read_file(buffers.audio_path()), resource(resources, "WAV", 201));
      EXPECT_TRUE(buffers.remove_each());
      EXPECT_FALSE(fs::exists(fs::symlink_status(buffers.audio_path())));
    } else {
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(buffers.audio_path())));
      EXPECT_FALSE(buffers.remove_each());
      EXPECT_FALSE(buffers.remove_both());
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(buffers.audio_path())));
    }
    // The link's target is as it was, or still not there.
    EXPECT_EQ(fs::exists(target), std::string(c.name).find("LinkTo") != std::string::npos);
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(read_file(target), target_before);
    }
    if (fs::is_directory(target)) {
      EXPECT_EQ(read_file(target / "inside"), "keep me");
    }
    if (std::string(c.name) == "FullDirectory") {
      EXPECT_EQ(read_file(buffers.audio_path() / "inside"), "keep me");
    }
  }
}

// Two copies of the game started in one directory, as a player would meet
// them: the second copy says what it cannot do (each box closed at once),
// ends all the same, and the first copy's files are the same files with the
// same bytes throughout.
TEST(TwoCopies, TheSecondSaysSoAndLeavesTheFirstCopysFilesAlone) {
  TempDir dir;
  GameCopy first(dir.path());
  first.start();
  first.tick(16);
  const Seen video = seen(first.runner.clip_buffer_path());
  const Seen audio = seen(first.runner.music_buffer_path());
  ASSERT_NE(video.inode, 0u);
  ASSERT_NE(audio.inode, 0u);
  {
    GameCopy second(dir.path());
    second.window.close_boxes_at_once = true;
    second.start();
    ASSERT_EQ(second.window.boxes.size(), 1u);
    EXPECT_EQ(second.window.boxes[0].text, "Problem with audio buffer");
    EXPECT_EQ(second.music.url, "");
    second.tick(16);
    ASSERT_EQ(second.window.boxes.size(), 2u);
    EXPECT_EQ(second.window.boxes[1].text, "Problem with movie buffer");
    EXPECT_EQ(second.video.url, "");
    EXPECT_EQ(seen(first.runner.clip_buffer_path()), video);
    EXPECT_EQ(seen(first.runner.music_buffer_path()), audio);
    second.command(input::Command::Exit);
    ASSERT_EQ(second.window.boxes.size(), 3u);
    EXPECT_EQ(second.window.boxes[2].text, kBuffersHeld);
    EXPECT_TRUE(second.game().ended());
    EXPECT_TRUE(second.window.quit_called);
  }
  EXPECT_EQ(seen(first.runner.clip_buffer_path()), video);
  EXPECT_EQ(seen(first.runner.music_buffer_path()), audio);
  EXPECT_EQ(first.video.url, first.runner.clip_buffer_path().string());  // still playing on
  first.command(input::Command::Exit);
  EXPECT_TRUE(first.window.boxes.empty());
  EXPECT_FALSE(fs::exists(first.runner.clip_buffer_path()));
  EXPECT_FALSE(fs::exists(first.runner.music_buffer_path()));
}

// A signal or the session's end: whatever box (or the full-screen window) is
// up when it comes, the program ends at once, opens no other box, and
// removes every buffer that can be removed, even when the video buffer
// cannot be.
TEST(EndingAtOnce, WhileEveryBoxIsUpNothingWaitsAndNothingRemovableIsLeft) {
  struct Case {
    const char* name;
    const char* blocked;  // a directory planted at this buffer's path, or null
    std::function<void(GameCopy&)> open_box;
    const char* box;  // the box up when the signal comes; null for none
  };
  const Case cases[] = {
      {"AudioBoxAtTheStart", "a_temp.wma", [](GameCopy&) {}, "Problem with audio buffer"},
      {"MovieBoxAtTheFirstClip", "v_temp.wmv", [](GameCopy& c) { c.tick(16); },
       "Problem with movie buffer"},
      {"ExitBox", nullptr,
       [](GameCopy& c) {
         c.tick(16);
         fs::remove(c.runner.clip_buffer_path());
         fs::create_directory(c.runner.clip_buffer_path());
         c.command(input::Command::Exit);
       },
       kBuffersHeld},
      {"FullScreenWindow", nullptr,
       [](GameCopy& c) {
         c.tick(16);
         c.command(input::Command::FullScreen);
       },
       nullptr},
      {"GameOverBox", nullptr,
       [](GameCopy& c) {
         c.tick(16);
         c.deal_with({0, 150, 0}, 0);
       },
       "You LOSE! GAME OVER."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.blocked) fs::create_directory(dir.path() / c.blocked);
    GameCopy copy(dir.path());
    copy.start();
    c.open_box(copy);
    ASSERT_TRUE(copy.game().waiting());
    copy.send(input::EndNow{});
    // Nothing is asked of the players after the end let go of them.
    EXPECT_EQ(copy.video.calls.back(), "url:");
    EXPECT_EQ(copy.music.calls.back(), "url:");
    copy.tick(20);                       // nothing runs after the end
    copy.command(input::Command::Exit);  // nor does a late Exit
    copy.close_box();                    // nor the box's closing
    ASSERT_EQ(copy.window.boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(copy.window.boxes[0].text, c.box);
    }
    EXPECT_TRUE(copy.game().ended());
    EXPECT_TRUE(copy.window.quit_called);
    EXPECT_EQ(copy.video.url, "");
    EXPECT_EQ(copy.music.url, "");
    EXPECT_EQ(copy.fullscreen.shown, c.box ? 0 : 1);
    EXPECT_FALSE(removable_left(copy.runner.clip_buffer_path()));
    EXPECT_FALSE(removable_left(copy.runner.music_buffer_path()));
    bool held = c.blocked || std::string(c.name) == "ExitBox";
    EXPECT_EQ(copy.window.reports,
              held ? std::vector<std::string>{kBuffersHeld} : std::vector<std::string>{});
  }
}

TEST(EndingAtOnce, AFailureOnTheVideoBufferStillRemovesTheMusic) {
  TempDir dir;
  GameCopy copy(dir.path());
  copy.start();
  copy.tick(16);
  fs::remove(copy.runner.clip_buffer_path());
  fs::create_directory(copy.runner.clip_buffer_path());
  copy.send(input::EndNow{});
  EXPECT_TRUE(copy.window.boxes.empty());
  EXPECT_EQ(copy.window.reports, std::vector<std::string>{kBuffersHeld});
  EXPECT_FALSE(fs::exists(copy.runner.music_buffer_path()));
  EXPECT_TRUE(fs::is_directory(copy.runner.clip_buffer_path()));
  EXPECT_TRUE(copy.window.quit_called);
}

// The process ends under the game (its display is gone): the buffer files
// go quietly, each that can, and nothing else is asked of anyone.
TEST(EndingAtOnce, TheProcessEndingUnderTheGameRemovesOnlyTheBuffers) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "video buffer held" : "both free");
    TempDir dir;
    GameCopy copy(dir.path());
    copy.start();
    copy.tick(16);
    if (held) {
      fs::remove(copy.runner.clip_buffer_path());
      fs::create_directory(copy.runner.clip_buffer_path());
    }
    copy.send(input::ProcessEnding{});
    EXPECT_TRUE(copy.game().ended());
    EXPECT_FALSE(copy.window.quit_called);
    EXPECT_TRUE(copy.window.boxes.empty());
    EXPECT_FALSE(removable_left(copy.runner.clip_buffer_path()));
    EXPECT_FALSE(fs::exists(copy.runner.music_buffer_path()));
    EXPECT_EQ(copy.window.reports,
              held ? std::vector<std::string>{kBuffersHeld} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace lumora::testing
