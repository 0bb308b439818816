// The hidden key sequence: characters typed in a row that switch the hidden
// mode on or off.
#pragma once

#include <string>

namespace lumora {

// Adds a typed character to `typed`. True when it completes the sequence;
// then, or when the character cannot continue the sequence, `typed` starts
// again from nothing. Case counts.
bool completes_hidden_sequence(std::string& typed, char c);

}  // namespace lumora
