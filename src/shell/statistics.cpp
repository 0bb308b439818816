#include "shell/statistics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <utility>

#include "base/directories.h"
#include "shell/whole_file.h"

namespace lumora {

namespace {

// The file is a few hundred bytes; nothing past this much is read.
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

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

void read_line(std::string_view line, Statistics& s) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  std::string_view key = trim(line.substr(0, eq));
  std::string_view value = trim(line.substr(eq + 1));
  long long n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < 0) return;
  for (const auto& [name, field] : kFields) {
    if (name == key) s.*field = n;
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
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!trim(line).starts_with('#')) read_line(line, s);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return s;
}

Statistics read_statistics_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(kMostRead, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return parse_statistics(text);
}

bool write_statistics_file(const std::filesystem::path& path, const Statistics& s) {
  make_directories(path.parent_path());
  return write_whole_file(path, format_statistics(s));
}

StatisticsRecorder::StatisticsRecorder(std::filesystem::path file)
    : file_(std::move(file)), counts_(read_statistics_file(file_)) {
  remove_stale_temp(file_);
}

void StatisticsRecorder::use_file(std::filesystem::path file) {
  file_ = std::move(file);
  counts_ = read_statistics_file(file_);
  remove_stale_temp(file_);
  changed_ = false;
}

void StatisticsRecorder::reset() {
  counts_ = {};
  changed_ = true;
  save_if_changed();
}

void StatisticsRecorder::save_if_changed() {
  if (!changed_) return;
  changed_ = false;
  write_statistics_file(file_, counts_);
}

// A game counts as played from its first deal, so a game restarted before
// any card was dealt is not counted.
void StatisticsRecorder::game_started() {
  game_counted_ = false;
}

void StatisticsRecorder::hand_dealt() {
  if (!game_counted_) {
    game_counted_ = true;
    ++counts_.games_played;
  }
  ++counts_.hands_played;
  changed_ = true;
}

void StatisticsRecorder::hand_won(int pot, bool at_showdown) {
  ++counts_.hands_won;
  if (at_showdown) ++counts_.showdowns_won;
  counts_.biggest_pot_won = std::max<long long>(counts_.biggest_pot_won, pot);
  changed_ = true;
}

void StatisticsRecorder::hand_lost(int, bool) {}

void StatisticsRecorder::level_shown(int n) {
  if (n <= counts_.highest_level) return;
  counts_.highest_level = n;
  changed_ = true;
}

void StatisticsRecorder::game_won() {
  ++counts_.games_won;
  changed_ = true;
}

void StatisticsRecorder::game_lost() {
  ++counts_.games_lost;
  changed_ = true;
}

}  // namespace lumora
