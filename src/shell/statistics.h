// How the player has done over every run: a few counts kept in their own
// small file, `statistics.cfg`, one `key=value` line each.
#pragma once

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
// from 0 up sets that count; blanks around either part do not count. Every
// count the text does not give so is 0: unknown keys, comments (#), broken
// lines and numbers out of range are passed over.
Statistics parse_statistics(std::string_view text);

// The counts in a file; all 0 when there is no file or it cannot be read.
Statistics read_statistics_file(const std::filesystem::path& path);

// Writes the whole file as `write_whole_file` does; creates the directory
// when it is missing. False on any failure.
bool write_statistics_file(const std::filesystem::path& path, const Statistics& s);

// Counts what the game reports, and writes the file when asked after
// something has changed.
class StatisticsRecorder : public GameListener {
 public:
  // Starts from what the file holds, and removes what a write cut off left.
  explicit StatisticsRecorder(std::filesystem::path file);

  const Statistics& counts() const { return counts_; }
  const std::filesystem::path& file() const { return file_; }
  // Counts from now on in another file, starting from what it holds.
  void use_file(std::filesystem::path file);
  // Every count back to 0, in the file too.
  void reset();
  // Writes the file if a count changed since the last write; a failed write
  // is tried again at the next change.
  void save_if_changed();

  void game_started() override;
  void hand_dealt() override;
  void hand_won(int pot, bool at_showdown) override;
  void hand_lost(int pot, bool at_showdown) override;
  void level_shown(int n) override;
  void game_won() override;
  void game_lost() override;

 private:
  std::filesystem::path file_;
  Statistics counts_;
  bool changed_ = false;
  bool game_counted_ = true;  // no game in progress yet
};

}  // namespace lumora
