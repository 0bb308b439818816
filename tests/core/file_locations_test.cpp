// Where the settings, buffer and statistics files go, for a game run from a
// directory it can write and for one installed where it cannot.
#include "shell/file_locations.h"

#include <sys/stat.h>

#include <fstream>
#include <map>

#include "base/directories.h"
#include "fakes.h"
#include "game/game.h"
#include "shell/settings.h"

namespace lumora::testing {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

Environment environment_of(const Variables& vars) {
  return [vars](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

struct Placement {
  const char* name;
  bool exe_dir_writable;
  Variables env;
  const char* settings_dir;
  const char* buffer_dir;
  const char* statistics_dir;
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class FilePlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(FilePlacement, Gives) {
  const Placement& p = GetParam();
  FileLocations where =
      choose_file_locations("/opt/lumora", p.exe_dir_writable, environment_of(p.env));
  EXPECT_EQ(where.settings_dir, p.settings_dir);
  EXPECT_EQ(where.buffer_dir, p.buffer_dir);
  EXPECT_EQ(where.statistics_dir, p.statistics_dir);
}

const Variables kFullSession = {{"HOME", "/home/ann"},
                                {"XDG_CONFIG_HOME", "/home/ann/conf"},
                                {"XDG_RUNTIME_DIR", "/run/user/1000"},
                                {"XDG_CACHE_HOME", "/var/cache/ann"},
                                {"XDG_DATA_HOME", "/home/ann/data"}};

const Placement kPlacements[] = {
    {"WritableExeDirKeepsAllBesideIt", true, kFullSession, "/opt/lumora", "/opt/lumora",
     "/opt/lumora"},
    {"ReadOnlyWithConfigAndRuntimeDirs",
     false,
     {{"HOME", "/home/ann"},
      {"XDG_CONFIG_HOME", "/home/ann/conf"},
      {"XDG_RUNTIME_DIR", "/run/user/1000"}},
     "/home/ann/conf/lumora",
     "/run/user/1000/lumora",
     "/home/ann/.local/share/lumora"},
    {"ReadOnlyWithEveryVariable", false, kFullSession, "/home/ann/conf/lumora",
     "/run/user/1000/lumora", "/home/ann/data/lumora"},
    {"ReadOnlyWithoutRuntimeDirUsesTheCache",
     false,
     {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/home/ann/conf"}, {"XDG_CACHE_HOME", "/tmp/c"}},
     "/home/ann/conf/lumora",
     "/tmp/c/lumora",
     "/home/ann/.local/share/lumora"},
    {"ReadOnlyWithOnlyHomeUsesItsDefaults",
     false,
     {{"HOME", "/home/ann"}},
     "/home/ann/.config/lumora",
     "/home/ann/.cache/lumora",
     "/home/ann/.local/share/lumora"},
    {"EmptyVariablesCountAsUnset",
     false,
     {{"HOME", "/home/ann"},
      {"XDG_CONFIG_HOME", ""},
      {"XDG_RUNTIME_DIR", ""},
      {"XDG_CACHE_HOME", ""},
      {"XDG_DATA_HOME", ""}},
     "/home/ann/.config/lumora",
     "/home/ann/.cache/lumora",
     "/home/ann/.local/share/lumora"},
    {"RelativeVariablesArePassedOver",
     false,
     {{"HOME", "/home/ann"},
      {"XDG_CONFIG_HOME", "conf"},
      {"XDG_RUNTIME_DIR", "run"},
      {"XDG_CACHE_HOME", "./cache"},
      {"XDG_DATA_HOME", "data"}},
     "/home/ann/.config/lumora",
     "/home/ann/.cache/lumora",
     "/home/ann/.local/share/lumora"},
    {"ReadOnlyWithoutHomeStaysBesideTheExe",
     false,
     {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
     "/opt/lumora",
     "/opt/lumora",
     "/opt/lumora"},
};

INSTANTIATE_TEST_SUITE_P(Table, FilePlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

mode_t mode_of(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(MakeDirectories, NewDirectoriesAreThePlayersAlone) {
  TempDir dir;
  const auto buffers = dir.path() / "cache" / "lumora";
  ASSERT_TRUE(make_directories(buffers / ""));
  EXPECT_EQ(mode_of(dir.path() / "cache"), 0700u);
  EXPECT_EQ(mode_of(buffers), 0700u);
}

TEST(MakeDirectories, LeavesADirectoryThatIsThereAsItIs) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  EXPECT_TRUE(make_directories(dir.path()));
  EXPECT_EQ(mode_of(dir.path()), 0755u);
}

TEST(MakeDirectories, FailsWhereAFileStandsInTheWay) {
  TempDir dir;
  std::ofstream(dir.path() / "lumora") << "x";
  EXPECT_FALSE(make_directories(dir.path() / "lumora"));
  EXPECT_FALSE(make_directories(dir.path() / "lumora" / "inner"));
}

TEST(DirectoryIsWritable, TellsAWritableDirectoryFromAReadOnlyOne) {
  TempDir dir;
  EXPECT_TRUE(directory_is_writable(dir.path()));
  EXPECT_FALSE(directory_is_writable(dir.path() / "missing"));
  if (::geteuid() != 0) {  // root may write anywhere
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(directory_is_writable(dir.path()));
    ::chmod(dir.path().c_str(), 0700);
  }
}

// An installed game: the settings and the buffers each in a directory of its
// own that is not there yet, as on a first run.
TEST(InstalledGame, KeepsSettingsAndBuffersApart) {
  TempDir dir;
  const auto config = dir.path() / "config" / "lumora";
  const auto runtime = dir.path() / "run" / "lumora";
  GameCopy installed(config, runtime);
  installed.start();
  installed.tick(20);
  EXPECT_EQ(installed.video.url, (runtime / "v_temp.wmv").string());
  EXPECT_EQ(installed.music.url, (runtime / "a_temp.wma").string());
  EXPECT_TRUE(std::filesystem::exists(runtime / "v_temp.wmv"));
  EXPECT_TRUE(std::filesystem::exists(runtime / "a_temp.wma"));
  EXPECT_EQ(mode_of(runtime), 0700u);
  EXPECT_FALSE(std::filesystem::exists(config));  // nothing to keep until a toggle

  installed.command(input::Command::Silent);
  std::ifstream in(config / kSettingsFile, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(text, "True\r\nFalse\r\nFalse\r\n");
  EXPECT_EQ(mode_of(config), 0700u);
  EXPECT_FALSE(std::filesystem::exists(runtime / kSettingsFile));

  installed.command(input::Command::Exit);
  EXPECT_TRUE(installed.game().ended());
  EXPECT_TRUE(installed.window.boxes.empty());
  EXPECT_TRUE(std::filesystem::is_empty(runtime));
}

}  // namespace
}  // namespace lumora::testing
