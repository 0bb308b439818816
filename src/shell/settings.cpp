#include "shell/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <fstream>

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
  if (token.empty() || equals_ignoring_case(token, "False")) return false;
  if (equals_ignoring_case(token, "True")) return true;
  double number = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return number != 0;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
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
    if (!value) break;
    out.values[out.count++] = *value;
    pos = end;
    if (pos < text.size() && text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      ++pos;
    }
    ++pos;
  }
  return out;
}

std::optional<ReadValues> read_settings_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMostRead, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return parse_settings(text);
}

std::filesystem::path settings_temp_path(const std::filesystem::path& path) {
  return path.parent_path() / (path.filename().string() + ".tmp");
}

// A temporary file is stale unless a write holds its lock; it is removed
// while this copy holds the lock, and only if it is still the file there.
bool remove_stale_settings_temp(const std::filesystem::path& path) {
  std::string temp = settings_temp_path(path).string();
  struct stat st;
  if (::lstat(temp.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) return false;
  if (!S_ISREG(st.st_mode)) return ::unlink(temp.c_str()) == 0 || errno == ENOENT;
  int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || ::unlink(temp.c_str()) == 0;
  bool removed = false;
  struct stat opened;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
      ::lstat(temp.c_str(), &st) == 0 && same_file(opened, st)) {
    removed = ::unlink(temp.c_str()) == 0 || errno == ENOENT;
  }
  ::close(fd);
  return removed;
}

bool write_settings_file(const std::filesystem::path& path, const Settings& s,
                         const std::function<void(SettingsWriteStep)>& after_step) {
  auto step = [&](SettingsWriteStep done) {
    if (after_step) after_step(done);
    return true;
  };
  std::string temp = settings_temp_path(path).string();
  if (!remove_stale_settings_temp(path)) return false;
  step(SettingsWriteStep::StaleRemoved);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  step(SettingsWriteStep::Created);
  // Until it is locked another copy may take the new file for a stale one;
  // then it is no longer the file at that name, and this write gives up.
  struct stat opened, named;
  bool ours = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
              ::lstat(temp.c_str(), &named) == 0 && same_file(opened, named);
  bool ok = ours && step(SettingsWriteStep::Locked) && write_all(fd, format_settings(s)) &&
            step(SettingsWriteStep::Written) && ::fsync(fd) == 0 &&
            step(SettingsWriteStep::Synced) && ::rename(temp.c_str(), path.c_str()) == 0 &&
            step(SettingsWriteStep::Renamed);
  if (!ok && ours) ::unlink(temp.c_str());
  ok = (::close(fd) == 0) && ok;
  step(SettingsWriteStep::Closed);
  return ok;
}

}  // namespace lumora
