// The statistics: what is counted over scripted games, the file read back
// whatever state it is in, written whole, and where it lives.
#include "shell/statistics.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string_view>

#include "hand_test_support.h"
#include "odd_files.h"
#include "shell/whole_file.h"

namespace lumora::testing {
namespace {

using namespace std::string_view_literals;

std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// --- Counting ---------------------------------------------------------------

class Counting : public HandTest {
 protected:
  Counting() { runner.set_listener(&recorder); }
  const Statistics& counts() const { return recorder.counts(); }
  // Plays on until the phase, answering every question: folds when
  // `fold_all`, else bets 5, calls and changes no card. She never folds to
  // a bet under 20, so the hand then ends in a showdown.
  void answer_until(Phase phase, bool fold_all) {
    for (int i = 0; i < 1000 && game().phase() != phase; ++i) {
      tick();
      if (game().panel_mode() == PanelMode::BetStayFold) fold_all ? fold() : bet(5);
      if (game().panel_mode() == PanelMode::CallRaiseFold) fold_all ? fold() : call();
      if (game().panel_mode() == PanelMode::Ok) ok();
    }
    ASSERT_EQ(game().phase(), phase);
  }

  StatisticsRecorder recorder{dir.path() / kStatisticsFile};
};

// Her fold to a big bet, then a showdown won: two hands won, one of them at
// a showdown, and the bigger pot kept.
TEST_F(Counting, HandsWonByHerFoldAndAtTheShowdown) {
  start_hand(true, "7D 5S 4H 3C 2C", "QH QD 8S 6C 3D");
  EXPECT_EQ(counts().games_played, 1);
  EXPECT_EQ(counts().hands_played, 1);
  EXPECT_EQ(counts().highest_level, 1);
  tick();
  bet(25);
  random.push({0.9});  // a weak hand against 25: the coin says fold
  tick();
  ASSERT_EQ(message(), "I Fold");
  EXPECT_EQ(counts().hands_won, 1);
  EXPECT_EQ(counts().showdowns_won, 0);
  EXPECT_EQ(counts().biggest_pot_won, 35);

  // The next hand: she stays on nothing, the player bets and calls
  // through, and four of a kind wins the showdown whatever she draws.
  script_deal("KD JS 8H 5C 3H", "QH QS QD QC 4H");
  tick_until("FirstRound.OpponentOpens");
  EXPECT_EQ(counts().hands_played, 2);
  random.strict = false;
  answer_until(Phase::Showdown, false);
  EXPECT_EQ(counts().hands_won, 1);
  answer_until(Phase::AwardPot, false);
  int pot = game().money().pot;
  tick();
  ASSERT_EQ(message(), "You win!");
  EXPECT_EQ(counts().hands_won, 2);
  EXPECT_EQ(counts().showdowns_won, 1);
  EXPECT_EQ(counts().games_played, 1);
  EXPECT_EQ(counts().biggest_pot_won, std::max(35, pot));
}

// The hidden mode climbs a level at every deal: the game is won at the
// ninth label, in as many hands as it took, and neither the win nor the
// levels count; the hands were played and count.
TEST_F(Counting, AGameWonInTheHiddenModeIsNotCounted) {
  start();
  enter_hidden_mode();
  answer_until(Phase::GameWon, true);
  EXPECT_EQ(message(), "You win the game!");
  Statistics s = counts();
  EXPECT_EQ(s.games_played, 1);
  EXPECT_EQ(s.games_won, 0);
  EXPECT_EQ(s.games_lost, 0);
  EXPECT_EQ(s.highest_level, 1);
  EXPECT_EQ(s.hands_played, 7);  // the deals that showed levels 2 to 8; the ninth wins
  recorder.save_if_changed();
  EXPECT_EQ(read_statistics_file(recorder.file()), s);
}

// Levels climbed with the money as it stands count, and so does the win.
TEST_F(Counting, AGameWonWithoutTheHiddenMode) {
  start();
  tick(16);
  for (int level = 2; level <= 9; ++level) {
    deal_with({game().money().player, 0, 0}, game().level());
    EXPECT_EQ(counts().highest_level, level);
  }
  ASSERT_EQ(game().phase(), Phase::GameWon);
  EXPECT_EQ(counts().games_won, 1);
}

// The hidden mode on for one level and off again: the rest of the levels
// count, but the game they win was helped and does not.
TEST_F(Counting, AGameHelpedByTheHiddenModeForOneLevelIsNotCountedAsWon) {
  start();
  tick(16);
  enter_hidden_mode();
  deal_with({game().money().player, game().money().opponent, 0}, game().level());
  EXPECT_EQ(game().table().level, 2);
  EXPECT_EQ(counts().highest_level, 1);
  enter_hidden_mode();  // off again
  for (int level = 3; level <= 9; ++level) {
    deal_with({game().money().player, 0, 0}, game().level());
  }
  ASSERT_EQ(game().phase(), Phase::GameWon);
  EXPECT_EQ(counts().highest_level, 9);
  EXPECT_EQ(counts().games_won, 0);
  // The next game, without the hidden mode, counts again.
  command(input::Command::Restart);
  tick(4);
  for (int level = 2; level <= 9; ++level) {
    deal_with({game().money().player, 0, 0}, game().level());
  }
  EXPECT_EQ(counts().games_won, 1);
}

// The game is lost at the settlement; the new one deals when its box closes.
TEST_F(Counting, ALostGameAndTheNextOne) {
  start();
  tick(16);
  EXPECT_EQ(counts().games_played, 1);
  deal_with({0, 200, 0}, 0);  // she holds more than a level: the money is settled
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "You LOSE! GAME OVER.");
  EXPECT_EQ(counts().games_lost, 1);
  close_box();
  EXPECT_EQ(counts().games_played, 2);
  EXPECT_EQ(counts().games_won, 0);
  EXPECT_EQ(counts().hands_played, 2);
}

TEST_F(Counting, ALevelReachedAndARestartBeforeAnyDeal) {
  start();
  tick(16);
  deal_with({95, 0, 0}, 0);
  EXPECT_EQ(level_text(table().level), "Level: 2");
  EXPECT_EQ(counts().highest_level, 2);
  command(input::Command::Restart);
  command(input::Command::Restart);
  EXPECT_EQ(counts().games_played, 1);   // no card was dealt in either
  EXPECT_EQ(counts().highest_level, 2);  // the highest stays
}

TEST_F(Counting, WritesOnlyWhenSomethingChangedAndResetClearsTheFile) {
  start();
  recorder.save_if_changed();
  EXPECT_FALSE(std::filesystem::exists(recorder.file()));  // nothing counted yet
  tick(16);                                                // "Level: 1" shows
  recorder.save_if_changed();
  EXPECT_EQ(read_statistics_file(recorder.file()).highest_level, 1);
  recorder.reset();
  EXPECT_EQ(recorder.counts(), Statistics{});
  EXPECT_EQ(read_statistics_file(recorder.file()), Statistics{});
  // A new recorder on the same file starts from what it holds.
  play_to_deal();
  tick();
  recorder.save_if_changed();
  StatisticsRecorder again(recorder.file());
  EXPECT_EQ(again.counts().hands_played, 1);
}

// --- The file ---------------------------------------------------------------

TEST(StatisticsFile, RoundTrip) {
  Statistics s{7, 3, 4, 9, 120, 61, 30, 245};
  EXPECT_EQ(format_statistics(s),
            "games_played=7\ngames_won=3\ngames_lost=4\nhighest_level=9\nhands_played=120\n"
            "hands_won=61\nshowdowns_won=30\nbiggest_pot_won=245\n");
  EXPECT_EQ(parse_statistics(format_statistics(s)), s);
}

struct Damaged {
  const char* name;
  std::string text;
  Statistics expected;
};

void PrintTo(const Damaged& d, std::ostream* os) {
  *os << d.name;
}

class StatisticsDamaged : public ::testing::TestWithParam<Damaged> {};

TEST_P(StatisticsDamaged, CountsWhatCanBeRead) {
  const Damaged& d = GetParam();
  EXPECT_EQ(parse_statistics(d.text), d.expected);
  TempDir dir;
  write_text(dir.path() / kStatisticsFile, d.text);
  EXPECT_EQ(read_statistics_file(dir.path() / kStatisticsFile), d.expected);
}

Statistics games(long long played) {
  Statistics s;
  s.games_played = played;
  return s;
}

const Damaged kDamaged[] = {
    {"Empty", "", {}},
    {"Garbage", "this is not a statistics file\n", {}},
    {"Binary", std::string("\0\xff\x01=\x02\n\0\ngames_played=3"sv), games(3)},
    {"CrLfAndBlanks", "  games_played = 5 \r\nhands_won=2\r\n",
     [] {
       Statistics s = games(5);
       s.hands_won = 2;
       return s;
     }()},
    {"NoEndOfLine", "games_played=4", games(4)},
    {"CutInTheMiddle", "games_played=4\ngames_w", games(4)},
    {"Negative", "games_played=-4\n", {}},
    {"NotANumber", "games_played=four\ngames_played=4x\n", {}},
    {"TooBigCountsAsTheLargest", "games_played=99999999999999999999999\n", games(LLONG_MAX)},
    {"TooSmall", "games_played=-99999999999999999999999\n", {}},
    {"NoValue", "games_played=\n", {}},
    {"UnknownKeysAndComments", "# kept by Lumora\nwins=3\n#games_played=9\ngames_played=1\n",
     games(1)},
    {"TheLastOfTwoCounts", "games_played=1\ngames_played=2\n", games(2)},
};
INSTANTIATE_TEST_SUITE_P(Table, StatisticsDamaged, ::testing::ValuesIn(kDamaged));

TEST(StatisticsFile, MissingCountsAsZero) {
  TempDir dir;
  EXPECT_EQ(read_statistics_file(dir.path() / kStatisticsFile), Statistics{});
  EXPECT_EQ(read_statistics_file(dir.path()), Statistics{});  // a directory
}

// The file is written through a temporary file renamed over it: no temporary
// file is left, the directory is made when missing, and a failed write
// leaves the old file as it was.
TEST(StatisticsFile, WrittenWholeOrNotAtAll) {
  TempDir dir;
  auto file = dir.path() / "data" / "lumora" / kStatisticsFile;
  ASSERT_TRUE(write_statistics_file(file, games(2)));
  EXPECT_EQ(read_text(file), format_statistics(games(2)));
  ASSERT_TRUE(write_statistics_file(file, games(3)));
  EXPECT_EQ(read_statistics_file(file), games(3));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file.parent_path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);

  // A directory where the file should be cannot be replaced.
  auto blocked = dir.path() / "blocked";
  std::filesystem::create_directories(blocked / kStatisticsFile / "inside");
  EXPECT_FALSE(write_statistics_file(blocked / kStatisticsFile, games(1)));
  EXPECT_TRUE(std::filesystem::is_directory(blocked / kStatisticsFile));
  // A file where the directory should be.
  write_text(dir.path() / "plain", "x");
  EXPECT_FALSE(write_statistics_file(dir.path() / "plain" / kStatisticsFile, games(1)));
  EXPECT_EQ(read_text(file), format_statistics(games(3)));
}

// What a write cut off by a kill left behind goes when the counting starts
// again; the counts are the file's.
TEST(StatisticsFile, AWriteCutOffLeavesNothingAfterTheNextStart) {
  TempDir dir;
  auto file = dir.path() / kStatisticsFile;
  ASSERT_TRUE(write_statistics_file(file, games(4)));
  write_text(temp_path_for(file), "games_played=");  // half of the next write
  StatisticsRecorder recorder(file);
  EXPECT_EQ(recorder.counts(), games(4));
  EXPECT_FALSE(std::filesystem::exists(temp_path_for(file)));
}

// The first write of a file that is not there yet, cut off after each of its
// steps (the child process ends there, as a kill or a full disk would end
// it): the file is not there, or is there whole; never empty. The next
// start leaves no temporary file, and the write after it works.
TEST(StatisticsFile, AFirstWriteCutOffLeavesNoFileOrAWholeOne) {
  const WriteStep steps[] = {WriteStep::StaleRemoved, WriteStep::Created, WriteStep::Locked,
                             WriteStep::Written,      WriteStep::Synced,  WriteStep::Renamed,
                             WriteStep::Closed};
  const std::string text = format_statistics(games(1));
  for (WriteStep cut : steps) {
    SCOPED_TRACE(::testing::Message() << "cut after step " << int(cut));
    TempDir dir;
    auto file = dir.path() / kStatisticsFile;
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      create_whole_file(file, text, [cut](WriteStep done) {
        if (done == cut) ::_exit(0);
      });
      ::_exit(1);  // the step never came
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (cut >= WriteStep::Renamed) {
      EXPECT_EQ(read_text(file), text);
    } else {
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    }
    StatisticsRecorder next(file);  // the next start
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp_path_for(file))));
    next.game_started();
    next.hand_dealt();
    EXPECT_TRUE(next.save_if_changed());
    EXPECT_EQ(read_statistics_file(file).games_played, cut >= WriteStep::Renamed ? 2 : 1);
  }
}

// A file that came to be while the first write was being made stays: the
// first write fails, and the counts go into it under its lock.
TEST(StatisticsFile, AFirstWriteNeverReplacesAFileThatCameMeanwhile) {
  TempDir dir;
  auto file = dir.path() / kStatisticsFile;
  EXPECT_FALSE(create_whole_file(file, format_statistics(games(1)), [&](WriteStep done) {
    if (done == WriteStep::Synced) write_text(file, format_statistics(games(5)));
  }));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(read_statistics_file(file), games(5));
  EXPECT_FALSE(std::filesystem::exists(temp_path_for(file)));
}

// --- Whatever stands at its name --------------------------------------------

// Something that is not a file the game can read is never waited on and
// never replaced: the counts of the run are kept for the run, from 0.
class StatisticsOddThing : public ::testing::TestWithParam<OddThing> {};

TEST_P(StatisticsOddThing, IsNeitherWaitedOnNorReplaced) {
  TempDir dir;
  auto file = dir.path() / kStatisticsFile;
  make_odd_thing(GetParam(), file, dir.path() / "elsewhere.cfg", "games_played=7\n");
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = fingerprint(file);
  auto run = [&] {
    StatisticsRecorder recorder(file);
    EXPECT_EQ(recorder.counts(), Statistics{});
    recorder.game_started();
    recorder.hand_dealt();
    recorder.save_if_changed();
    recorder.hand_dealt();
    recorder.save_if_changed();
    EXPECT_EQ(recorder.counts(), (Statistics{.games_played = 1, .hands_played = 2}));
  };
  EXPECT_TRUE(in_child_as_a_player(dir.path(), 10, run));
  EXPECT_EQ(fingerprint(file), before);
}

INSTANTIATE_TEST_SUITE_P(Table, StatisticsOddThing,
                         ::testing::Values(OddThing::NamedPipe, OddThing::Directory,
                                           OddThing::Socket, OddThing::NoRightToRead,
                                           OddThing::LinkToAFileElsewhere),
                         [](const auto& info) { return std::string(name_of(info.param)); });

// Files that can be opened: what the counting starts from, and what the
// file holds after one hand of this run ("" when it is left as it was).
struct Held {
  const char* name;
  std::string text;
  Statistics start;
  std::string after;
};

void PrintTo(const Held& h, std::ostream* os) {
  *os << h.name;
}

class StatisticsHeld : public ::testing::TestWithParam<Held> {};

TEST_P(StatisticsHeld, OneHandMore) {
  const Held& h = GetParam();
  TempDir dir;
  auto file = dir.path() / kStatisticsFile;
  write_text(file, h.text);
  StatisticsRecorder recorder(file);
  EXPECT_EQ(recorder.counts(), h.start);
  recorder.game_started();
  recorder.hand_dealt();
  recorder.hand_won(40, true);
  recorder.save_if_changed();
  EXPECT_EQ(read_text(file), h.after.empty() ? h.text : h.after);
}

constexpr long long kMost = LLONG_MAX;
const Statistics kAllAtTheMost{kMost, kMost, kMost, kMost, kMost, kMost, kMost, kMost};

const Held kHeld[] = {
    // Lines ended any way, a byte-order mark, blanks after a count, a key
    // the game does not know: every count read, and one hand added to it.
    {"CrOnly",
     "games_played=30\rhands_played=30\rhands_won=12\r",
     {30, 0, 0, 0, 30, 12, 0, 0},
     format_statistics({31, 0, 0, 0, 31, 13, 1, 40})},
    {"MixedLineEnds",
     "games_played=30\r\nhands_played=30\rhands_won=12\n",
     {30, 0, 0, 0, 30, 12, 0, 0},
     format_statistics({31, 0, 0, 0, 31, 13, 1, 40})},
    {"ByteOrderMark",
     "\xEF\xBB\xBFgames_played=30\nbiggest_pot_won=90\n",
     {30, 0, 0, 0, 0, 0, 0, 90},
     format_statistics({31, 0, 0, 0, 1, 1, 1, 90})},
    {"TrailingBlanks",
     "games_played=30 \t\nhands_played = 30  \n",
     {30, 0, 0, 0, 30, 0, 0, 0},
     format_statistics({31, 0, 0, 0, 31, 1, 1, 40})},
    {"AnUnknownKey",
     "games_played=30\nfavourite_card=AH\n",
     {30, 0, 0, 0, 0, 0, 0, 0},
     format_statistics({31, 0, 0, 0, 1, 1, 1, 40})},
    // What the game cannot read as counts is never written over: the file
    // may hold counts in a form it does not know.
    {"Garbage", "\x01\x02 not statistics \xff\n", {}, ""},
    {"ACountThatIsNoNumber", "games_played=30\nhands_played=thirty\n", games(30), ""},
    {"ANegativeCount", "games_played=30\nhands_played=-3\n", games(30), ""},
    {"CountsAtTheirLargestStayThere", format_statistics(kAllAtTheMost), kAllAtTheMost,
     format_statistics(kAllAtTheMost)},
    {"CountsOneShortOfTheirLargest",
     format_statistics({kMost - 1, 0, 0, 0, kMost - 1, 0, 0, 0}),
     {kMost - 1, 0, 0, 0, kMost - 1, 0, 0, 0},
     format_statistics({kMost, 0, 0, 0, kMost, 1, 1, 40})},
    {"LongerThanAStatisticsFileIsLeftAlone",
     "games_played=5\n" + std::string(1 << 20, '#'),
     {},
     ""},
};
INSTANTIATE_TEST_SUITE_P(Table, StatisticsHeld, ::testing::ValuesIn(kHeld),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Two copies on one file --------------------------------------------------

TEST(StatisticsCombine, AddsCountsUpToTheLargestAndKeepsTheHigherLevelAndPot) {
  EXPECT_EQ(combine({1, 2, 3, 4, 5, 6, 7, 80}, {10, 20, 30, 3, 50, 60, 70, 90}),
            (Statistics{11, 22, 33, 4, 55, 66, 77, 90}));
  EXPECT_EQ(combine(kAllAtTheMost, kAllAtTheMost), kAllAtTheMost);
  EXPECT_EQ(combine({kMost - 2}, {5}), Statistics{kMost});
}

// Copy A counts five hands and the sixth level; copy B, started before A
// wrote anything, then deals its first hand: the file holds both.
TEST(StatisticsShared, TwoCopiesKeepEachOthersCounts) {
  TempDir dir;
  auto file = dir.path() / kStatisticsFile;
  StatisticsRecorder a(file), b(file);
  a.game_started();
  for (int i = 0; i < 5; ++i) a.hand_dealt();
  a.level_shown(6);
  a.save_if_changed();
  b.game_started();
  b.hand_dealt();
  b.level_shown(3);
  b.save_if_changed();
  const Statistics both{.games_played = 2, .highest_level = 6, .hands_played = 6};
  EXPECT_EQ(read_statistics_file(file), both);
  EXPECT_EQ(b.counts(), both);  // what the player of B now sees
  a.hand_dealt();
  a.save_if_changed();
  EXPECT_EQ(read_statistics_file(file).hands_played, 7);
  // A reset clears the file for both; what either counts afterwards adds up.
  b.reset();
  EXPECT_EQ(read_statistics_file(file), Statistics{});
  a.hand_dealt();
  a.save_if_changed();
  EXPECT_EQ(read_statistics_file(file), Statistics{.hands_played = 1});
}

// The file's lock held as another program holds it (flock belongs to the
// open file, so a descriptor of this process's own will do), until let go.
class LockHeldElsewhere {
 public:
  explicit LockHeldElsewhere(const std::filesystem::path& file)
      : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~LockHeldElsewhere() { let_go(); }
  void let_go() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Another program (a backup, a sync client, a copy stuck on a network
// file system) holds the file's lock: the counts wait in the recorder and
// the call returns at once; once the lock is free the next call writes
// every one of them, and no later call writes them again. A reset waits
// the same way.
TEST(StatisticsShared, ALockHeldElsewhereKeepsTheCountsUntilItIsFree) {
  TempDir dir;
  auto file = dir.path() / kStatisticsFile;
  ASSERT_TRUE(write_statistics_file(file, games(4)));
  StatisticsRecorder recorder(file);
  LockHeldElsewhere held(file);

  recorder.game_started();
  for (int hand = 1; hand <= 3; ++hand) {
    recorder.hand_dealt();
    EXPECT_FALSE(recorder.save_if_changed());
  }
  EXPECT_EQ(recorder.counts().hands_played, 3);
  EXPECT_EQ(read_statistics_file(file), games(4));

  held.let_go();
  EXPECT_TRUE(recorder.save_if_changed());
  EXPECT_TRUE(recorder.save_if_changed());
  const Statistics after{.games_played = 5, .hands_played = 3};
  EXPECT_EQ(read_statistics_file(file), after);
  EXPECT_EQ(recorder.counts(), after);

  // A reset asked for while the lock is held clears the file once it is
  // free, and what is counted meanwhile comes after it.
  LockHeldElsewhere held_again(file);
  recorder.reset();
  recorder.hand_dealt();
  EXPECT_EQ(recorder.counts(), Statistics{.hands_played = 1});
  EXPECT_EQ(read_statistics_file(file), after);
  held_again.let_go();
  EXPECT_TRUE(recorder.save_if_changed());
  EXPECT_EQ(read_statistics_file(file), Statistics{.hands_played = 1});
}

// At the program's end the lock is waited for a moment; when it stays
// held, the file is left as it is and one line says what is not counted.
TEST(StatisticsShared, AtExitALockHeldTooLongIsReportedOnce) {
  TempDir dir;
  auto file = dir.path() / kStatisticsFile;
  ASSERT_TRUE(write_statistics_file(file, games(4)));
  StatisticsRecorder recorder(file);
  LockHeldElsewhere held(file);
  recorder.game_started();
  recorder.hand_dealt();
  recorder.hand_dealt();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(recorder.save_before_exit());
  const std::string said = ::testing::internal::GetCapturedStderr();
  held.let_go();
  EXPECT_EQ(read_statistics_file(file), games(4));
  EXPECT_NE(said.find("could not be written to " + file.string()), std::string::npos) << said;
  EXPECT_NE(said.find("2 hands of this run are not counted"), std::string::npos) << said;
  EXPECT_TRUE(recorder.save_before_exit());
  EXPECT_EQ(read_statistics_file(file), (Statistics{.games_played = 5, .hands_played = 2}));
}

// Two processes adding to the file as fast as they can, each under the
// file's lock: not one count is lost, and the higher level stays.
TEST(StatisticsShared, TwoProcessesWritingAtOnceLoseNothing) {
  TempDir dir;
  auto file = dir.path() / kStatisticsFile;
  constexpr int kWrites = 150;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    std::fflush(nullptr);
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      Statistics one{.highest_level = c == 0 ? 3 : 6, .hands_played = 1};
      Statistics now;
      for (int i = 0; i < kWrites; ++i) {
        if (!add_to_statistics_file(file, one, now, std::chrono::seconds(10))) ::_exit(1);
      }
      ::_exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }
  EXPECT_EQ(read_statistics_file(file), (Statistics{.highest_level = 6, .hands_played = 300}));
  EXPECT_FALSE(std::filesystem::exists(temp_path_for(file)));
}

}  // namespace
}  // namespace lumora::testing
