// The game's one source of chance: a uniform number in [0, 1) per draw.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <stdexcept>

namespace lumora {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // The next uniform number in [0, 1).
  virtual double next() = 0;
  // Restart the sequence from a seed taken from the time of day.
  virtual void seed(double seconds_since_midnight) = 0;
};

// The generator the game plays with: a 64-bit Mersenne twister whose top 53
// bits make each number, so every value in [0, 1) has the same chance.
class GameRandom final : public RandomSource {
 public:
  double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  void seed(double seconds_since_midnight) override {
    // Whole microseconds of the day: two seeds a microsecond apart differ.
    engine_.seed(static_cast<std::uint64_t>(seconds_since_midnight * 1e6));
  }

 private:
  std::mt19937_64 engine_{0};
};

// A sequence given in advance, for tests that need an exact deal or an
// exact decision. Running out of numbers is a fault of the test.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<double> values) : values_(values) {}

  void push(double u) { values_.push_back(u); }
  void push(std::initializer_list<double> us) { values_.insert(values_.end(), us); }
  std::size_t left() const { return values_.size(); }
  int seeds() const { return seeds_; }

  double next() override {
    if (values_.empty()) throw std::logic_error("scripted random sequence exhausted");
    double u = values_.front();
    values_.pop_front();
    return u;
  }
  void seed(double) override { ++seeds_; }

 private:
  std::deque<double> values_;
  int seeds_ = 0;
};

}  // namespace lumora
