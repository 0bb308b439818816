/*
 * Turns the three menu choices into settings text and back, and reads or writes the file.
 * Formatting always gives three CR LF lines; parsing takes looser text and reports how many
 * leading values it read. Both file calls go through read_small_file with a size cap, and a file
 * that is there but cannot be read is logged and never written over.
 */
#include "shell/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/file_io.h"
#include "base/log.h"

namespace lumora {

namespace {

// A settings file is 21 to 24 bytes; nothing past this much is read.
constexpr std::size_t kMostRead = 64 * 1024;

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<bool> read_value(std::string_view token) {
  token = trim(token);
  // A token that is blank after trimming, as between two commas, reads as false rather than
  // stopping the reading.
  if (token.empty() || equals_ignoring_case(token, "False")) return false;
  if (equals_ignoring_case(token, "True")) return true;
  double number = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
  // The number must fill the whole token: "2" and "0.5" read as true, "0" as false, and "2x" stops
  // the reading.
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return number != 0;
}

}  // namespace

std::string format_settings(const Settings& s) {
  std::string text;
  for (bool v : {s.silent, s.auto_full_screen, s.exit_full_screen_at_end}) {
    text += v ? "True\r\n" : "False\r\n";
  }
  return text;
}

ReadValues parse_settings(std::string_view text) {
  ReadValues out;
  std::size_t pos = 0;
  while (out.count < 3 && pos < text.size()) {
    std::size_t end = text.find_first_of(",\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    auto value = read_value(text.substr(pos, end - pos));
    // Parsing stops at the first value it cannot read; the values before it, at most three, are
    // kept with their count.
    if (!value) break;
    out.values[out.count++] = *value;
    pos = end;
    // A CR LF pair is stepped over as one line end; otherwise "True\r\nFalse" would read the empty
    // token between CR and LF as an extra false.
    if (pos < text.size() && text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      ++pos;
    }
    ++pos;
  }
  return out;
}

namespace {

// A file the game cannot read may hold the player's choices: it is left as
// it is, and the choices made in this run last until its end.
void log_unreadable(const std::filesystem::path& path, const SmallFile& file) {
  log_once(path.string(), path.string() + " cannot be read (" + file.problem +
                              "); it is left as it is and the settings last for this run only");
}

}  // namespace

std::optional<ReadValues> read_settings_file(const std::filesystem::path& path) {
  SmallFile file = read_small_file(path, kMostRead);
  if (file.state == SmallFile::State::Unreadable) log_unreadable(path, file);
  if (file.state != SmallFile::State::Read) return std::nullopt;
  return parse_settings(file.text);
}

bool write_settings_file(const std::filesystem::path& path, const Settings& s,
                         const std::function<void(SettingsWriteStep)>& after_step) {
  // The old file is read only to refuse replacing one that is there but cannot be read; a missing
  // file is simply written.
  SmallFile old = read_small_file(path, kMostRead);
  if (old.state == SmallFile::State::Unreadable) {
    log_unreadable(path, old);
    return false;
  }
  return write_whole_file(path, format_settings(s), after_step);
}

}  // namespace lumora
