#include "app/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace lumora {

void no_session_bus_of_our_own() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    struct stat st {};
    const std::string user_bus = std::string(runtime) + "/bus";
    if (stat(user_bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return;
  }
  // An address of no known kind: connecting fails at once, and nothing is
  // started.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace lumora
