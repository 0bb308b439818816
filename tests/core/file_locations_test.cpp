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

// Returns a lookup over its own copy of the map, so the table row may go away first. A name
// missing from the map reads as unset (nullopt), while a name mapped to "" comes back as an empty
// string; the EmptyVariablesCountAsUnset row expects choose_file_locations to treat both alike.
// The map's std::less<> lets find take the string_view directly.
Environment environment_of(const Variables& vars) {
  return [vars](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

using States = std::map<std::string, DirectoryState>;

// One row of the table: what the machine looks like (a writable executable directory, the
// environment, directory states, a refused private directory) and the three directories the choice
// must give for it.
struct Placement {
  const char* name;
  bool exe_dir_writable;
  Variables env;
  const char* settings_dir;
  const char* buffer_dir;
  const char* statistics_dir;
  // Every directory not named here is there and can be written.
  States states = {};
  bool private_dir_refused = false;  // taken by another user, or a link
};

// A file system as the placement table describes it; the player's user id
// is 1000.
DirectoryChecks checks_of(const Placement& p) {
  // state_of matches the path's exact string, so a table key must be written as
  // choose_file_locations forms the path, e.g. "/run/user/1000" with no trailing slash; any other
  // path reports Writable.
  DirectoryChecks checks;
  checks.state_of = [states = p.states](const std::filesystem::path& dir) {
    auto it = states.find(dir.string());
    return it == states.end() ? DirectoryState::Writable : it->second;
  };
  // The private directory can always be made unless the row sets private_dir_refused.
  checks.make_private = [refused = p.private_dir_refused](const std::filesystem::path&) {
    return !refused;
  };
  // The private temporary directory is named after this id, which is why the expected paths read
  // "/tmp/lumora-1000" or "<TMPDIR>/lumora-1000".
  checks.user = 1000;
  return checks;
}

// Makes a failing parameter print as its row name instead of the struct's raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class FilePlacement : public ::testing::TestWithParam<Placement> {};

// Every row uses "/opt/lumora" as the executable's directory, which is where settings and
// statistics stay when no usable HOME or base variable is set.
TEST_P(FilePlacement, Gives) {
  const Placement& p = GetParam();
  FileLocations where =
      choose_file_locations("/opt/lumora", p.exe_dir_writable, environment_of(p.env), checks_of(p));
  EXPECT_EQ(where.settings_dir, p.settings_dir);
  EXPECT_EQ(where.buffer_dir, p.buffer_dir);
  EXPECT_EQ(where.statistics_dir, p.statistics_dir);
}

// Every base variable is set and absolute, so the rows that use it show which variable wins when
// each one could serve.
const Variables kFullSession = {{"HOME", "/home/ann"},
                                {"XDG_CONFIG_HOME", "/home/ann/conf"},
                                {"XDG_RUNTIME_DIR", "/run/user/1000"},
                                {"XDG_CACHE_HOME", "/var/cache/ann"},
                                {"XDG_DATA_HOME", "/home/ann/data"}};

// Example: ACacheDirThatCannotBeMadeDoesNot has "/home/ann/.cache" missing and "/home/ann" not
// writable, so the cache cannot be made and the buffers go to "/tmp/lumora-1000". In
// NowhereServesLeavesTheRuntimeDir the runtime directory is missing, the cache is not writable and
// the private directory is refused, so the buffer directory falls back to the runtime choice.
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
    {"ReadOnlyWithoutHomeKeepsSettingsBesideTheExe",
     false,
     {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
     "/opt/lumora",
     "/run/user/1000/lumora",
     "/opt/lumora"},
    {"WithoutHomeTheBaseVariablesStillCount",
     false,
     {{"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "/k"}},
     "/c/lumora",
     "/k/lumora",
     "/d/lumora"},

    // The buffers' directory when the runtime directory cannot serve.
    {"RuntimeDirMissingUsesTheCache", false, kFullSession, "/home/ann/conf/lumora",
     "/var/cache/ann/lumora", "/home/ann/data/lumora",
     States{{"/run/user/1000", DirectoryState::Missing}}},
    {"RuntimeDirAFileUsesTheCache", false, kFullSession, "/home/ann/conf/lumora",
     "/var/cache/ann/lumora", "/home/ann/data/lumora",
     States{{"/run/user/1000", DirectoryState::NotADirectory}}},
    {"RuntimeDirNotWritableUsesTheCache", false, kFullSession, "/home/ann/conf/lumora",
     "/var/cache/ann/lumora", "/home/ann/data/lumora",
     States{{"/run/user/1000", DirectoryState::NotWritable}}},
    {"ACacheDirToBeMadeServes",
     false,
     {{"HOME", "/home/ann"}},
     "/home/ann/.config/lumora",
     "/home/ann/.cache/lumora",
     "/home/ann/.local/share/lumora",
     States{{"/home/ann/.cache", DirectoryState::Missing}}},
    {"ACacheDirThatCannotBeMadeDoesNot",
     false,
     {{"HOME", "/home/ann"}},
     "/home/ann/.config/lumora",
     "/tmp/lumora-1000",
     "/home/ann/.local/share/lumora",
     States{{"/home/ann/.cache", DirectoryState::Missing},
            {"/home/ann", DirectoryState::NotWritable}}},
    {"NeitherRuntimeNorCacheUsesThePrivateTempDir", false, kFullSession, "/home/ann/conf/lumora",
     "/tmp/lumora-1000", "/home/ann/data/lumora",
     States{{"/run/user/1000", DirectoryState::NotWritable},
            {"/var/cache/ann", DirectoryState::NotADirectory}}},
    {"ThePrivateTempDirUnderTmpdir",
     false,
     {{"HOME", "/home/ann"}, {"TMPDIR", "/var/tmp/ann"}},
     "/home/ann/.config/lumora",
     "/var/tmp/ann/lumora-1000",
     "/home/ann/.local/share/lumora",
     States{{"/home/ann/.cache", DirectoryState::NotWritable}}},
    {"ARelativeTmpdirIsPassedOver",
     false,
     {{"HOME", "/home/ann"}, {"TMPDIR", "tmp"}},
     "/home/ann/.config/lumora",
     "/tmp/lumora-1000",
     "/home/ann/.local/share/lumora",
     States{{"/home/ann/.cache", DirectoryState::NotWritable}}},
    {"EmptyHomeCountsAsUnset",
     false,
     {{"HOME", ""}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
     "/opt/lumora",
     "/tmp/lumora-1000",
     "/opt/lumora",
     States{{"/run/user/1000", DirectoryState::Missing}}},
    {"RelativeHomeCountsAsUnset",
     false,
     {{"HOME", "home/ann"}},
     "/opt/lumora",
     "/tmp/lumora-1000",
     "/opt/lumora"},
    {"NowhereServesLeavesTheRuntimeDir", false, kFullSession, "/home/ann/conf/lumora",
     "/run/user/1000/lumora", "/home/ann/data/lumora",
     States{{"/run/user/1000", DirectoryState::Missing},
            {"/var/cache/ann", DirectoryState::NotWritable}},
     true},
    {"AWritableExeDirIsUsedWhateverTheRest",
     true,
     {{"HOME", ""}},
     "/opt/lumora",
     "/opt/lumora",
     "/opt/lumora",
     States{{"/run/user/1000", DirectoryState::Missing}},
     true},
};

// Each test is named after its row, so row names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, FilePlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// After the place the buffers go to come the places a file goes to when
// that one cannot take it, in the same order, and last a directory made
// anew beside the private one.
TEST(BufferFallbacks, FollowThePlaceChosen) {
  // Only the states and the refusal flag of this row are read; its empty expected paths are never
  // compared.
  Placement all_serve{"", false, kFullSession, "", "", ""};
  FileLocations where = choose_file_locations("/opt/lumora", false, environment_of(kFullSession),
                                              checks_of(all_serve));
  using Making = FilePlace::Making;
  EXPECT_EQ(where.buffer_dir, "/run/user/1000/lumora");
  // With every directory serving, the fallbacks after the runtime directory are the cache (made
  // with its parents), the private temporary directory, and last a fresh directory from a template
  // ending in XXXXXX. The temporary directory is "/tmp" because kFullSession sets no TMPDIR.
  EXPECT_EQ(where.buffer_fallbacks,
            (std::vector<FilePlace>{{"/var/cache/ann/lumora", Making::WithParents},
                                    {"/tmp/lumora-1000", Making::Private},
                                    {"/tmp/lumora-1000-XXXXXX", Making::Fresh}}));

  // Runtime missing and cache not writable: the buffers go straight to the private directory under
  // TMPDIR, so only the fresh directory is left as a fallback.
  Placement no_runtime_no_cache{"",
                                false,
                                kFullSession,
                                "",
                                "",
                                "",
                                States{{"/run/user/1000", DirectoryState::Missing},
                                       {"/var/cache/ann", DirectoryState::NotWritable}}};
  where = choose_file_locations("/opt/lumora", false,
                                environment_of({{"HOME", "/home/ann"},
                                                {"XDG_RUNTIME_DIR", "/run/user/1000"},
                                                {"XDG_CACHE_HOME", "/var/cache/ann"},
                                                {"TMPDIR", "/var/tmp"}}),
                                checks_of(no_runtime_no_cache));
  EXPECT_EQ(where.buffer_dir, "/var/tmp/lumora-1000");
  EXPECT_EQ(where.buffer_fallbacks,
            (std::vector<FilePlace>{{"/var/tmp/lumora-1000-XXXXXX", Making::Fresh}}));

  // When the executable's directory is writable, everything stays beside it and nothing needs a
  // fallback.
  EXPECT_TRUE(
      choose_file_locations("/opt/lumora", true, environment_of(kFullSession), checks_of(all_serve))
          .buffer_fallbacks.empty());
}

// Keeps the permission bits together with the setuid, setgid and sticky bits, so a comparison with
// 0700 checks the exact mode. If stat fails the test fails and the zeroed struct gives 0.
mode_t mode_of(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(MakeDirectories, NewDirectoriesAreThePlayersAlone) {
  TempDir dir;
  const auto buffers = dir.path() / "cache" / "lumora";
  // The empty last component leaves a trailing separator on the path; both new levels must still
  // be made, each with mode 0700.
  ASSERT_TRUE(make_directories(buffers / ""));
  EXPECT_EQ(mode_of(dir.path() / "cache"), 0700u);
  EXPECT_EQ(mode_of(buffers), 0700u);
}

TEST(MakeDirectories, LeavesADirectoryThatIsThereAsItIs) {
  TempDir dir;
  // Sets 0755 first so the test can see whether make_directories touched an existing directory's
  // mode.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  EXPECT_TRUE(make_directories(dir.path()));
  EXPECT_EQ(mode_of(dir.path()), 0755u);
}

TEST(MakeDirectories, FailsWhereAFileStandsInTheWay) {
  TempDir dir;
  std::ofstream(dir.path() / "lumora") << "x";
  // Both the file itself and a path beneath it must fail, rather than the file being replaced.
  EXPECT_FALSE(make_directories(dir.path() / "lumora"));
  EXPECT_FALSE(make_directories(dir.path() / "lumora" / "inner"));
}

// The private directory under the system's temporary directory: made for
// the player alone, and refused when it is a link or another user's.
TEST(MakePrivateDirectory, MadeForThePlayerAloneAndOnlyThePlayersOwnServes) {
  TempDir dir;
  const auto mine = dir.path() / "lumora-mine";
  ASSERT_TRUE(make_private_directory(mine));
  EXPECT_EQ(mode_of(mine), 0700u);
  EXPECT_TRUE(make_private_directory(mine));  // found again

  // An existing directory of the player's that is open to others is closed back to 0700, not
  // refused.
  ASSERT_EQ(::chmod(mine.c_str(), 0777), 0);
  EXPECT_TRUE(make_private_directory(mine));
  EXPECT_EQ(mode_of(mine), 0700u);  // closed to the others

  const auto link = dir.path() / "lumora-link";
  std::filesystem::create_symlink(mine, link);
  // A link is refused even when it points at the player's own private directory.
  EXPECT_FALSE(make_private_directory(link));

  std::ofstream(dir.path() / "lumora-file") << "x";
  EXPECT_FALSE(make_private_directory(dir.path() / "lumora-file"));
  // Unlike make_directories, a missing parent is not created.
  EXPECT_FALSE(make_private_directory(dir.path() / "missing" / "lumora"));

  if (::geteuid() == 0) {  // only root can give a directory away
    const auto theirs = dir.path() / "lumora-theirs";
    ASSERT_EQ(::mkdir(theirs.c_str(), 0700), 0);
    // Handing the directory to another user and group needs root, hence the geteuid guard.
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(make_private_directory(theirs));
  }
}

// The real checks on real directories: a runtime directory that is a file,
// and one that is missing, send the buffers to the cache.
TEST(SystemDirectoryChecks, RuntimeDirectoryThatCannotServe) {
  TempDir dir;
  std::ofstream(dir.path() / "runtime-file") << "x";
  for (const char* runtime : {"runtime-file", "runtime-missing"}) {
    Variables env{{"HOME", dir.path().string()},
                  {"XDG_RUNTIME_DIR", (dir.path() / runtime).string()}};
    // No checks are passed, so the real file system decides. HOME is the temporary directory and
    // XDG_CACHE_HOME is unset, so the cache is HOME/.cache/lumora.
    FileLocations where = choose_file_locations("/opt/lumora", false, environment_of(env));
    EXPECT_EQ(where.buffer_dir, dir.path() / ".cache" / "lumora") << runtime;
  }
}

TEST(DirectoryIsWritable, TellsAWritableDirectoryFromAReadOnlyOne) {
  TempDir dir;
  EXPECT_TRUE(directory_is_writable(dir.path()));
  EXPECT_FALSE(directory_is_writable(dir.path() / "missing"));
  if (::geteuid() != 0) {  // root may write anywhere
    // With write permission gone, the check must fail for the owner. The mode is restored to 0700
    // afterwards so TempDir can remove the directory.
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
  // Settings and buffers get separate directories, and neither exists yet.
  GameCopy installed(config, runtime);
  installed.start();
  // After twenty ticks both players point at buffer files written in the runtime directory, which
  // was made with mode 0700 on the way.
  installed.tick(20);
  EXPECT_EQ(installed.video.url, (runtime / "v_temp.wmv").string());
  EXPECT_EQ(installed.music.url, (runtime / "a_temp.wma").string());
  EXPECT_TRUE(std::filesystem::exists(runtime / "v_temp.wmv"));
  EXPECT_TRUE(std::filesystem::exists(runtime / "a_temp.wma"));
  EXPECT_EQ(mode_of(runtime), 0700u);
  EXPECT_FALSE(std::filesystem::exists(config));  // nothing to keep until a toggle

  // A toggle writes the settings file, and only into the settings directory: three CRLF-ended
  // lines, the first now True.
  installed.command(input::Command::Silent);
  std::ifstream in(config / kSettingsFile, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(text, "True\r\nFalse\r\nFalse\r\n");
  EXPECT_EQ(mode_of(config), 0700u);
  EXPECT_FALSE(std::filesystem::exists(runtime / kSettingsFile));

  // Exit ends the game without a box and removes the buffers but keeps their directory, which is
  // left empty.
  installed.command(input::Command::Exit);
  EXPECT_TRUE(installed.game().ended());
  EXPECT_TRUE(installed.window.boxes.empty());
  EXPECT_TRUE(std::filesystem::is_empty(runtime));
}

}  // namespace
}  // namespace lumora::testing
