// The time of day, as the game reads it: for the seed of a new game's deck
// and for the two-second hold after the hidden key sequence.
#pragma once

namespace lumora {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight, with fractions.
  virtual double seconds_since_midnight() = 0;
};

}  // namespace lumora
