// How the player has done over every run: a few counts kept in their own
// small file, `statistics.cfg`, one `key=value` line each. Every running
// copy of the game adds its own counts to the file, so copies that share it
// never lose each other's games.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/game_listener.h"

namespace lumora {

inline constexpr const char* kStatisticsFile = "statistics.cfg";

struct Statistics {
  long long games_played = 0;  // games in which a hand was dealt
  long long games_won = 0;
  long long games_lost = 0;
  long long highest_level = 0;  // as the level label reads it; 9 once a game is won
  long long hands_played = 0;
  long long hands_won = 0;  // by her fold or at the showdown
  long long showdowns_won = 0;
  long long biggest_pot_won = 0;
  friend bool operator==(const Statistics&, const Statistics&) = default;
};

std::string format_statistics(const Statistics& s);

// Reads what it can: a line `key=value` with a known key and a whole number
// from 0 up sets that count (a number too big to hold counts as the largest
// there is); blanks around either part do not count, nor does a byte-order
// mark, and lines may end in LF, CRLF or CR. Every count the text does not
// give so is 0: unknown keys, comments (#), broken lines and negative
// numbers are passed over.
Statistics parse_statistics(std::string_view text);

// Two sets of counts together: the counts added, stopping at their largest
// value instead of going round; the highest level and the biggest pot the
// larger of the two.
Statistics combine(const Statistics& a, const Statistics& b);

// The counts in a file; all 0 when there is no file or it cannot be read.
// Never waits: see read_small_file.
Statistics read_statistics_file(const std::filesystem::path& path);

// Writes the whole file as `write_whole_file` does; creates the directory
// when it is missing. False on any failure.
bool write_statistics_file(const std::filesystem::path& path, const Statistics& s);

// Adds `added` to what the file holds now, under the file's lock: read, add,
// write whole. A file that is there but cannot be read (no right to read it,
// not a regular file, a link, more than a statistics file can hold, a line
// that is not blank, a comment, a count or `key=value` of another key) is
// left as it is and the call fails, as it does when another program holds the
// lock for longer than `wait` (with no wait, the lock is tried once and the
// call never sleeps). On success `now` is what the file holds afterwards.
bool add_to_statistics_file(const std::filesystem::path& path, const Statistics& added,
                            Statistics& now, std::chrono::milliseconds wait = {});
// Sets every count in the file back to 0, under its lock, as above.
bool clear_statistics_file(const std::filesystem::path& path, std::chrono::milliseconds wait = {});

// Counts what the game reports, and adds it to the file when asked after
// something has changed. Games won and levels reached with the help of the
// hidden mode do not count: a level shown while it is on, and a game won
// after such a level, are passed over.
class StatisticsRecorder : public GameListener {
 public:
  // Starts from what the file holds, and removes what a write cut off left.
  explicit StatisticsRecorder(std::filesystem::path file);

  // What the player sees: the file as last read or written, and this copy's
  // counts since.
  const Statistics& counts() const { return counts_; }
  const std::filesystem::path& file() const { return file_; }
  // Counts from now on in another file, starting from what it holds.
  void use_file(std::filesystem::path file);
  // Every count back to 0, in the file too.
  void reset();
  // Adds this copy's counts since its last write to the file, if there are
  // any. Called after every event, so it never waits: while another
  // program holds the file's lock the counts stay here, and the next call
  // tries again with everything not yet written. True when nothing is left
  // unwritten.
  bool save_if_changed(std::chrono::milliseconds wait = {});
  // The last write, at the program's end: the lock is waited for, but no
  // longer than kExitWait (well inside the second a signal leaves the
  // program to end in); if the counts still cannot be written, one line on
  // standard error says how many hands are not counted.
  static constexpr std::chrono::milliseconds kExitWait{500};
  bool save_before_exit();

  void game_started() override;
  void hand_dealt() override;
  void hand_won(int pot, bool at_showdown) override;
  void hand_lost(int pot, bool at_showdown) override;
  void level_shown(int n) override;
  void game_won() override;
  void game_lost() override;
  void hidden_mode_switched(bool on) override;

 private:
  // One count more, in what is shown and in what is not yet written.
  void count(long long Statistics::*field);
  void at_least(long long Statistics::*field, long long value);

  std::filesystem::path file_;
  Statistics counts_;
  Statistics unwritten_;  // counted since the last write
  bool changed_ = false;
  bool reset_unwritten_ = false;  // the file is to be cleared before the next addition
  bool game_counted_ = true;      // no game in progress yet
  bool hidden_mode_ = false;
  bool game_helped_ = false;  // a level of this game was reached in the hidden mode
};

}  // namespace lumora
