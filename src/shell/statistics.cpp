#include "shell/statistics.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <functional>
#include <thread>
#include <utility>

#include "base/directories.h"
#include "base/file_io.h"
#include "base/log.h"
#include "shell/whole_file.h"

namespace lumora {

namespace {

// The file is a few hundred bytes; a file longer than this is not one the
// game wrote, and is left alone.
constexpr std::size_t kMostRead = 64 * 1024;

using Field = long long Statistics::*;
constexpr std::array<std::pair<std::string_view, Field>, 8> kFields{{
    {"games_played", &Statistics::games_played},
    {"games_won", &Statistics::games_won},
    {"games_lost", &Statistics::games_lost},
    {"highest_level", &Statistics::highest_level},
    {"hands_played", &Statistics::hands_played},
    {"hands_won", &Statistics::hands_won},
    {"showdowns_won", &Statistics::showdowns_won},
    {"biggest_pot_won", &Statistics::biggest_pot_won},
}};

// The two that keep the larger value rather than a sum.
bool is_highest(Field f) {
  return f == &Statistics::highest_level || f == &Statistics::biggest_pot_won;
}

long long add_saturating(long long a, long long b) {
  long long sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? LLONG_MAX : sum;
}

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A whole number from 0 up; one too big to hold counts as the largest there
// is. False for anything else.
bool read_count(std::string_view value, long long& n) {
  if (value.empty() || value.front() == '-') return false;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (end != value.data() + value.size()) return false;
  if (ec == std::errc::result_out_of_range) n = LLONG_MAX;
  return ec == std::errc() || ec == std::errc::result_out_of_range;
}

// What one line of the file says: nothing (a blank line or a comment), a
// count of a known key, a line of another key, or something the game
// cannot make sense of (no `=`, or a known key without a whole number).
enum class Line { Nothing, Count, OtherKey, Broken };

Line read_line(std::string_view line, Statistics& s) {
  line = trim(line);
  if (line.empty() || line.starts_with('#')) return Line::Nothing;
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return Line::Broken;
  std::string_view key = trim(line.substr(0, eq));
  std::string_view value = trim(line.substr(eq + 1));
  for (const auto& [name, field] : kFields) {
    if (name != key) continue;
    long long n = 0;
    if (!read_count(value, n)) return Line::Broken;
    s.*field = n;
    return Line::Count;
  }
  return key.empty() ? Line::Broken : Line::OtherKey;
}

// Reads every line of the text, whatever ends its lines (LF, CRLF, or CR
// alone, as some editors and old copying tools leave them), after a UTF-8
// byte-order mark if there is one. True when no line was Broken.
bool read_counts(std::string_view text, Statistics& s) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool understood = true;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    understood = read_line(text.substr(0, end), s) != Line::Broken && understood;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return understood;
}

void log_unreadable(const std::filesystem::path& path, const std::string& problem) {
  log_once(path.string(), path.string() + " cannot be read (" + problem +
                              "); it is left as it is and this run's counts are kept for "
                              "this run only");
}

// Opens the file (made empty when missing) and locks it, so that no other
// copy of the game reads or writes it until the descriptor is closed. A
// write replaces the file by a rename, so once the lock is had the name must
// still be the file that was locked; if it is not, the newer file is taken.
// While another program holds the lock, it is tried again for as long as
// `wait` allows (with no wait, once). -1 when it cannot be done in time.
int open_locked(const std::filesystem::path& path, std::chrono::milliseconds wait, bool create) {
  make_directories(path.parent_path());
  using Clock = std::chrono::steady_clock;
  const auto give_up = Clock::now() + wait;
  // A file replaced between the open and the lock was let go by its
  // writer: the new one is tried at once, a few times at least and for as
  // long as the wait allows.
  for (int replaced = 0;; ++replaced) {
    std::string problem;
    int fd = open_regular_file(path, create, problem);
    if (fd < 0) {
      if (errno != ENOENT) log_unreadable(path, problem);
      return -1;
    }
    bool locked = false;
    while (!(locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0) &&
           (errno == EWOULDBLOCK || errno == EINTR) && Clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    struct stat opened, named;
    if (locked && ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        same_file(opened, named)) {
      return fd;
    }
    ::close(fd);
    if (!locked || (replaced >= 3 && Clock::now() >= give_up)) return -1;
  }
}

// Reads the locked file, changes its counts and writes it whole. A file
// that is not there yet is made whole at once: a write cut off then leaves
// no empty file behind. Only where that cannot be done (a file system
// without links) is it made empty first, to be locked. Whatever another
// copy's write has in hand meanwhile (the first file, the temporary file)
// is waited for as the lock is, for as long as `wait` allows.
bool update_file(const std::filesystem::path& path,
                 const std::function<Statistics(const Statistics&)>& change, Statistics& now,
                 std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  const auto give_up = Clock::now() + wait;
  auto time_left = [&] {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()));
  };
  for (bool linkless = false;; std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
    int fd = open_locked(path, time_left(), linkless);
    if (fd < 0 && errno == ENOENT) {
      const Statistics first = change(Statistics{});
      if (create_whole_file(path, format_statistics(first))) {
        now = first;
        return true;
      }
      // Another copy made it meanwhile, or is making it; or links cannot
      // be made here.
      linkless = errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL;
      if (time_left().count() == 0 && !linkless) return false;
      continue;
    }
    if (fd < 0) return false;
    std::string text;
    bool whole = true;
    bool ok = read_up_to(fd, kMostRead, text, whole);
    if (ok && !whole) log_unreadable(path, "longer than a statistics file");
    ok = ok && whole;
    // Written over, a file the game cannot make sense of would lose
    // whatever counts it holds in a form the game does not read.
    Statistics held;
    if (ok && !read_counts(text, held)) {
      log_unreadable(path, "not all of it reads as counts");
      ::close(fd);
      return false;
    }
    bool written = false;
    if (ok) {
      const Statistics changed = change(held);
      written = write_whole_file(path, format_statistics(changed));
      if (written) now = changed;
    }
    ::close(fd);
    if (written || !ok || time_left().count() == 0) return written;
  }
}

}  // namespace

std::string format_statistics(const Statistics& s) {
  std::string text;
  for (const auto& [name, field] : kFields) {
    text += name;
    text += '=';
    text += std::to_string(s.*field);
    text += '\n';
  }
  return text;
}

Statistics parse_statistics(std::string_view text) {
  Statistics s;
  read_counts(text, s);
  return s;
}

Statistics combine(const Statistics& a, const Statistics& b) {
  Statistics out;
  for (const auto& [name, field] : kFields) {
    out.*field =
        is_highest(field) ? std::max(a.*field, b.*field) : add_saturating(a.*field, b.*field);
  }
  return out;
}

Statistics read_statistics_file(const std::filesystem::path& path) {
  SmallFile file = read_small_file(path, kMostRead);
  if (file.state == SmallFile::State::Read && !file.whole) {
    file.state = SmallFile::State::Unreadable;
    file.problem = "longer than a statistics file";
  }
  if (file.state == SmallFile::State::Unreadable) log_unreadable(path, file.problem);
  if (file.state != SmallFile::State::Read) return {};
  return parse_statistics(file.text);
}

bool write_statistics_file(const std::filesystem::path& path, const Statistics& s) {
  make_directories(path.parent_path());
  return write_whole_file(path, format_statistics(s));
}

bool add_to_statistics_file(const std::filesystem::path& path, const Statistics& added,
                            Statistics& now, std::chrono::milliseconds wait) {
  return update_file(
      path, [&](const Statistics& held) { return combine(held, added); }, now, wait);
}

bool clear_statistics_file(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  Statistics now;
  return update_file(
      path, [](const Statistics&) { return Statistics{}; }, now, wait);
}

StatisticsRecorder::StatisticsRecorder(std::filesystem::path file)
    : file_(std::move(file)), counts_(read_statistics_file(file_)) {
  remove_stale_temp(file_);
}

void StatisticsRecorder::use_file(std::filesystem::path file) {
  file_ = std::move(file);
  counts_ = read_statistics_file(file_);
  remove_stale_temp(file_);
  unwritten_ = {};
  changed_ = false;
  reset_unwritten_ = false;
}

void StatisticsRecorder::reset() {
  counts_ = {};
  unwritten_ = {};
  reset_unwritten_ = true;
  changed_ = true;
  save_if_changed();
}

// What the file holds afterwards is shown: the other copies' counts come in
// with every write.
bool StatisticsRecorder::save_if_changed(std::chrono::milliseconds wait) {
  if (!changed_) return true;
  if (reset_unwritten_) {
    if (!clear_statistics_file(file_, wait)) return false;
    reset_unwritten_ = false;
  }
  Statistics now;
  if (!add_to_statistics_file(file_, unwritten_, now, wait)) return false;
  counts_ = now;
  unwritten_ = {};
  changed_ = false;
  return true;
}

bool StatisticsRecorder::save_before_exit() {
  if (save_if_changed(kExitWait)) return true;
  log_once("statistics at exit " + file_.string(),
           "the counts of this run could not be written to " + file_.string() +
               " (another program held it for longer than " + std::to_string(kExitWait.count()) +
               " ms, or it cannot be written); " + std::to_string(unwritten_.hands_played) +
               " hands of this run are not counted");
  return false;
}

void StatisticsRecorder::count(Field field) {
  counts_.*field = add_saturating(counts_.*field, 1);
  unwritten_.*field = add_saturating(unwritten_.*field, 1);
  changed_ = true;
}

void StatisticsRecorder::at_least(Field field, long long value) {
  if (value > unwritten_.*field) unwritten_.*field = value;
  if (value <= counts_.*field) return;
  counts_.*field = value;
  changed_ = true;
}

// A game counts as played from its first deal, so a game restarted before
// any card was dealt is not counted.
void StatisticsRecorder::game_started() {
  game_counted_ = false;
  game_helped_ = false;
}

void StatisticsRecorder::hand_dealt() {
  if (!game_counted_) {
    game_counted_ = true;
    count(&Statistics::games_played);
  }
  count(&Statistics::hands_played);
}

void StatisticsRecorder::hand_won(int pot, bool at_showdown) {
  count(&Statistics::hands_won);
  if (at_showdown) count(&Statistics::showdowns_won);
  at_least(&Statistics::biggest_pot_won, pot);
}

void StatisticsRecorder::hand_lost(int, bool) {}

// The first level of a game is shown whatever the mode; every later one is
// won, and in the hidden mode it is given.
void StatisticsRecorder::level_shown(int n) {
  if (hidden_mode_ && n > 1) {
    game_helped_ = true;
    return;
  }
  at_least(&Statistics::highest_level, n);
}

void StatisticsRecorder::game_won() {
  if (hidden_mode_ || game_helped_) return;
  count(&Statistics::games_won);
}

void StatisticsRecorder::game_lost() {
  count(&Statistics::games_lost);
}

void StatisticsRecorder::hidden_mode_switched(bool on) {
  hidden_mode_ = on;
}

}  // namespace lumora
