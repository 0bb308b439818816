// Any bytes as the settings file: the reader never reads past its input,
// never gives more than three values, and reads back exactly what the
// writer writes for the values it found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  lumora::ReadValues read = lumora::parse_settings(text);
  if (read.count < 0 || read.count > 3) std::abort();

  lumora::Settings s{read.values[0], read.values[1], read.values[2]};
  lumora::ReadValues again = lumora::parse_settings(lumora::format_settings(s));
  if (again.count != 3 || again.values != read.values) std::abort();
  return 0;
}
