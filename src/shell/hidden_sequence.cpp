/*
 * Adds each typed character to a buffer and matches it against a fixed sequence, clearing the
 * buffer on a match or a mismatch.
 */
#include "shell/hidden_sequence.h"

#include <string_view>

namespace lumora {

namespace {
constexpr std::string_view kHiddenSequence = "tundrapike";
}  // namespace

bool completes_hidden_sequence(std::string& typed, char c) {
  typed += c;
  bool complete = typed == kHiddenSequence;
  if (complete || !kHiddenSequence.starts_with(typed)) typed.clear();
  return complete;
}

}  // namespace lumora
