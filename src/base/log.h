// The game's few lines on standard error, for whoever started it from a
// terminal or reads the session's log.
#pragma once

#include <string_view>

namespace lumora {

// Writes "lumora: " and the message, the first time only that `key` is
// logged in this process.
void log_once(std::string_view key, std::string_view message);

}  // namespace lumora
