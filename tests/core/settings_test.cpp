// The settings file: what its contents give, and how it is written.
#include "shell/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "fakes.h"
#include "odd_files.h"

namespace lumora::testing {
namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Contents {
  const char* name;
  std::string text;
  bool silent, auto_full, exit_full;
};

void PrintTo(const Contents& c, std::ostream* os) {
  *os << c.name;
}

class SettingsFile : public GameTest, public ::testing::WithParamInterface<Contents> {};

TEST_P(SettingsFile, LoadGives) {
  const Contents& c = GetParam();
  write_file(dir.path() / kSettingsFile, c.text);
  start();
  EXPECT_EQ(table().menu.silent, c.silent);
  EXPECT_EQ(table().silent_stroke_visible, c.silent);
  EXPECT_EQ(music.muted, c.silent);
  EXPECT_EQ(table().menu.auto_full_screen, c.auto_full);
  EXPECT_EQ(table().menu.exit_full_screen_at_end, c.exit_full);
}

const Contents kContents[] = {
    {"AllOff", "False\r\nFalse\r\nFalse\r\n", false, false, false},
    {"TrueFalseTrue", "True\r\nFalse\r\nTrue\r\n", true, false, true},
    {"OnlyTheFirstLine", "True\r\n", true, false, false},
    {"AnyCaseAndBlanks", "  tRUE \r\n\tfalse\r\n TRUE\r\n", true, false, true},
    {"Numbers", "-1\r\n0\r\n2.5\r\n", true, false, true},
    {"CommasEndValues", "True,True\r\nTrue\r\n", true, true, true},
    {"LinuxLineEnds", "True\nTrue\nFalse\n", true, true, false},
    {"EmptyLinesAreFalse", "True\r\n\r\nTrue\r\n", true, false, true},
    {"NoFinalLineEnd", "False\r\nTrue\r\nTrue", false, true, true},
    {"TwoValuesOnly", "False\r\nTrue\r\n", false, true, false},
    {"StopsAtTheThird", "True\r\nTrue\r\nno\r\n", true, true, false},
    {"FirstNotABoolean", "Yes\r\nTrue\r\nTrue\r\n", false, false, false},
    {"StopsAtTheBadValue", "True\r\nmaybe\r\nTrue\r\n", true, false, false},
    {"EmptyFile", "", false, false, false},
    {"Garbage", "\x01\x02\xff\xfe garbage \x7f", false, false, false},
    {"Binary", std::string("True\0\r\nTrue\r\n", 12), false, false, false},
    {"Huge", "True\r\nTrue\r\nTrue\r\n" + std::string(3 << 20, 'x'), true, true, true},
    {"HugeBlanksFirst", std::string(1 << 20, ' ') + "True\r\n", false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Table, SettingsFile, ::testing::ValuesIn(kContents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, NoFileUntilAToggleAndThenAllThreeAreWritten) {
  start();
  tick(20);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kSettingsFile));
  command(input::Command::Silent);
  EXPECT_EQ(read_file(dir.path() / kSettingsFile), "True\r\nFalse\r\nFalse\r\n");
  command(input::Command::ExitFullScreenAtEnd);
  command(input::Command::Silent);
  EXPECT_EQ(read_file(dir.path() / kSettingsFile), "False\r\nFalse\r\nTrue\r\n");
  command(input::Command::ExitFullScreenAtEnd);
  EXPECT_EQ(read_file(dir.path() / kSettingsFile), "False\r\nFalse\r\nFalse\r\n");
  EXPECT_EQ(std::filesystem::file_size(dir.path() / kSettingsFile), 21u);
  command(input::Command::AutoFullScreen);
  EXPECT_EQ(read_file(dir.path() / kSettingsFile), "False\r\nTrue\r\nFalse\r\n");
  // Nothing else is left in the directory but the buffers.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    std::string name = e.path().filename().string();
    EXPECT_TRUE(name == kSettingsFile || name == "v_temp.wmv" || name == "a_temp.wma") << name;
  }
}

TEST(SettingsWrite, AFailedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  auto path = dir.path() / kSettingsFile;
  ASSERT_TRUE(write_settings_file(path, {true, false, true}));
  // A directory that cannot be written to: the temporary file cannot be made.
  std::filesystem::permissions(
      dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  bool written = write_settings_file(path, {false, false, false});
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  if (getuid() != 0) {
    EXPECT_FALSE(written);  // root may write anyway
  }
  EXPECT_EQ(read_file(path), written ? "False\r\nFalse\r\nFalse\r\n" : "True\r\nFalse\r\nTrue\r\n");

  // Where the rename cannot happen (a directory in the file's place), the
  // write fails and leaves no temporary file behind.
  auto blocked = dir.path() / "blocked.cfg";
  std::filesystem::create_directories(blocked / "x");
  EXPECT_FALSE(write_settings_file(blocked, {true, true, true}));
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries, (void)e;
  EXPECT_EQ(entries, 2);
}

// A write cut off after each of its steps (the child process ends there, as
// a kill would end it), from every old content to every new one: the file
// is always one of the eight whole contents, the old one until the rename
// and the new one from it on, and the next start leaves no temporary file.
TEST(SettingsWrite, CutOffAfterEveryStepTheFileIsWholeAndTheNextStartTidiesUp) {
  const SettingsWriteStep steps[] = {SettingsWriteStep::StaleRemoved, SettingsWriteStep::Created,
                                     SettingsWriteStep::Locked,       SettingsWriteStep::Written,
                                     SettingsWriteStep::Synced,       SettingsWriteStep::Renamed,
                                     SettingsWriteStep::Closed};
  std::vector<Settings> all;
  for (int bits = 0; bits < 8; ++bits)
    all.push_back({bool(bits & 1), bool(bits & 2), bool(bits & 4)});
  for (SettingsWriteStep cut : steps) {
    for (int from = 0; from < 8; ++from) {
      const Settings& old_values = all[from];
      const Settings& new_values = all[7 - from];
      SCOPED_TRACE(::testing::Message() << "cut after step " << int(cut) << ", from " << from);
      TempDir dir;
      auto path = dir.path() / kSettingsFile;
      ASSERT_TRUE(write_settings_file(path, old_values));
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        write_settings_file(path, new_values, [cut](SettingsWriteStep done) {
          if (done == cut) ::_exit(0);
        });
        ::_exit(1);  // the step never came
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      bool renamed = cut >= SettingsWriteStep::Renamed;
      EXPECT_EQ(read_file(path), format_settings(renamed ? new_values : old_values));

      GameCopy next(dir.path());  // the next start
      next.start();
      EXPECT_EQ(next.table().menu.silent, renamed ? new_values.silent : old_values.silent);
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp_path_for(path))));
      // And the write after it works.
      EXPECT_TRUE(write_settings_file(path, old_values));
      EXPECT_EQ(read_file(path), format_settings(old_values));
    }
  }
}

// What may stand at the temporary file's name: a stale file or a link goes
// (the link's target untouched); a file that another copy is writing right
// now (it holds its lock) stays, and the write fails; a directory stays, and
// the write goes by another temporary name.
TEST(SettingsWrite, WhatStandsAtTheTemporaryName) {
  TempDir dir;
  auto path = dir.path() / kSettingsFile;
  auto temp = temp_path_for(path);
  EXPECT_EQ(temp.filename(), "vpsetting.cfg.tmp");

  write_file(temp, "Tr");  // half written
  EXPECT_TRUE(write_settings_file(path, {true, true, false}));
  EXPECT_EQ(read_file(path), "True\r\nTrue\r\nFalse\r\n");
  EXPECT_FALSE(std::filesystem::exists(temp));

  write_file(dir.path() / "target", "keep me");
  std::filesystem::create_symlink(dir.path() / "target", temp);
  EXPECT_TRUE(write_settings_file(path, {false, true, false}));
  EXPECT_EQ(read_file(dir.path() / "target"), "keep me");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));

  write_file(temp, "False");
  int writer = ::open(temp.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(write_settings_file(path, {true, true, true}));
  EXPECT_FALSE(remove_stale_temp(path));
  EXPECT_EQ(read_file(temp), "False");
  ::close(writer);
  EXPECT_TRUE(remove_stale_temp(path));

  std::filesystem::create_directories(temp / "inside");
  EXPECT_TRUE(write_settings_file(path, {true, true, true}));
  EXPECT_TRUE(std::filesystem::is_directory(temp / "inside"));
  EXPECT_EQ(read_file(path), "True\r\nTrue\r\nTrue\r\n");
  // A write cut off there is tidied as the first name's is.
  write_file(dir.path() / "vpsetting.cfg.tmp1", "Tr");
  EXPECT_TRUE(remove_stale_temp(path));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "vpsetting.cfg.tmp1"));
  // With directories at every temporary name, the write fails.
  for (const char* name : {"vpsetting.cfg.tmp1", "vpsetting.cfg.tmp2"}) {
    std::filesystem::create_directory(dir.path() / name);
  }
  EXPECT_FALSE(write_settings_file(path, {false, false, false}));
  EXPECT_EQ(read_file(path), "True\r\nTrue\r\nTrue\r\n");
}

// Something that is not a file the game can read is never waited on at the
// start and never replaced by a toggle: the choices of the run last for the
// run.
class SettingsOddThing : public ::testing::TestWithParam<OddThing> {};

TEST_P(SettingsOddThing, IsNeitherWaitedOnNorReplaced) {
  TempDir dir;
  auto path = dir.path() / kSettingsFile;
  make_odd_thing(GetParam(), path, dir.path() / "elsewhere.cfg", "True\r\nTrue\r\nTrue\r\n");
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = fingerprint(path);
  auto run = [&] {
    GameCopy copy(dir.path());
    copy.start();
    EXPECT_FALSE(copy.table().menu.silent);
    EXPECT_FALSE(copy.table().menu.auto_full_screen);
    copy.command(input::Command::Silent);
    copy.command(input::Command::AutoFullScreen);
    EXPECT_TRUE(copy.table().menu.silent);
    EXPECT_TRUE(copy.table().menu.auto_full_screen);
    EXPECT_FALSE(write_settings_file(path, {}));
  };
  EXPECT_TRUE(in_child_as_a_player(dir.path(), 10, run));
  EXPECT_EQ(fingerprint(path), before);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsOddThing,
                         ::testing::Values(OddThing::NamedPipe, OddThing::Directory,
                                           OddThing::Socket, OddThing::NoRightToRead,
                                           OddThing::LinkToAFileElsewhere),
                         [](const auto& info) { return std::string(name_of(info.param)); });

}  // namespace
}  // namespace lumora::testing
