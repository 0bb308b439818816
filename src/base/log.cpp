/*
 * Logs each key's message to standard error only once per process.
 */
#include "base/log.h"

#include <cstdio>
#include <set>
#include <string>

namespace lumora {

void log_once(std::string_view key, std::string_view message) {
  // std::less<> lets a string_view key be looked up without making a string.
  static std::set<std::string, std::less<>> logged;
  if (logged.contains(key)) return;
  logged.emplace(key);
  std::fprintf(stderr, "lumora: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
}

}  // namespace lumora
