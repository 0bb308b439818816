// The game's one source of chance: a uniform number in [0, 1) per draw.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <vector>

namespace lumora {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // The next uniform number in [0, 1).
  virtual double next() = 0;
  // Restart the sequence from a seed taken from the time of day.
  virtual void seed(double seconds_since_midnight) = 0;
};

// The game's chance as a value, held inside the game: a copy draws the very
// numbers the original would from where it was copied, with nothing to
// re-point. The game plays with a 64-bit Mersenne twister whose top 53 bits
// make each number, so every value in [0, 1) has the same chance; a play
// forward on a copy can switch to a quick generator of its own
// (`restart_quick`). Numbers given in advance (`push`) come first: tests
// that need an exact deal, tools that replay; with `strict`, running out of
// them is a fault. While `recording`, every number handed out is kept in
// `drawn` and every seed in `seeds`. (A copy allocates nothing while no
// number is given in advance or kept.)
class Chance final : public RandomSource {
 public:
  double next() override {
    double u;
    if (scripted_ < script_.size()) {
      u = script_[scripted_++];
    } else {
      if (strict) throw std::logic_error("the numbers given in advance ran out");
      u = quick_ ? quick() : static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }
    if (recording) drawn.push_back(u);
    return u;
  }
  void seed(double seconds_since_midnight) override {
    if (recording) seeds.push_back(seconds_since_midnight);
    quick_ = false;
    // Whole microseconds of the day: two seeds a microsecond apart differ.
    engine_.seed(static_cast<std::uint64_t>(seconds_since_midnight * 1e6));
  }
  // From now on, numbers of the quick generator from `state`.
  void restart_quick(std::uint64_t state) {
    quick_ = true;
    quick_state_ = state;
  }
  // Numbers given in advance, handed out before the generator's.
  void push(double u) { script_.push_back(u); }
  void push(std::initializer_list<double> us) {
    for (double u : us) script_.push_back(u);
  }
  std::size_t scripted_left() const { return script_.size() - scripted_; }

  bool strict = false;  // running out of the script is a fault (of a test)
  bool recording = false;
  std::vector<double> drawn;
  std::vector<double> seeds;

  // Equal chances hand out the same numbers from here on, and have kept the same.
  friend bool operator==(const Chance& a, const Chance& b) {
    return a.script_ == b.script_ && a.scripted_ == b.scripted_ && a.strict == b.strict &&
           a.recording == b.recording && a.drawn == b.drawn && a.seeds == b.seeds &&
           a.engine_ == b.engine_ && a.quick_ == b.quick_ && a.quick_state_ == b.quick_state_;
  }

 private:
  // SplitMix64: small and fast, for the many plays forward of the coach.
  double quick() {
    std::uint64_t z = (quick_state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }

  std::vector<double> script_;
  std::size_t scripted_ = 0;  // how many of them were handed out
  std::mt19937_64 engine_{0};
  bool quick_ = false;
  std::uint64_t quick_state_ = 0;
};

}  // namespace lumora
