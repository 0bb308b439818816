// Test doubles of the game's ports, and a fixture that builds a game on them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cards/card_text.h"
#include "game/game.h"

namespace lumora {

// How test failures print the record's enumerations.
inline const char* panel_mode_name(PanelMode m) {
  static const char* const names[] = {"None", "BetStayFold", "CallRaiseFold",
                                      "Ok",   "Stake",       "Answered"};
  return names[static_cast<int>(m)];
}
inline void PrintTo(Phase p, std::ostream* os) {
  *os << phase_name(p);
}
inline void PrintTo(PanelMode m, std::ostream* os) {
  *os << panel_mode_name(m);
}
inline void PrintTo(Action a, std::ostream* os) {
  *os << '"' << action_letter(a) << '"';
}

}  // namespace lumora

namespace lumora::testing {

// A player that remembers its state and every call made to it.
struct FakePlayer : MediaPlayer {
  std::vector<std::string> calls;
  std::string url;
  bool playing = false;
  bool paused = false;
  bool muted = false;
  bool loop = false;
  int volume = 50;

  void set_url(const std::string& path) override {
    calls.push_back("url:" + path);
    url = path;
    playing = !path.empty();
    paused = false;
  }
  void play() override {
    calls.push_back("play");
    if (url.empty()) return;
    playing = true;
    paused = false;
  }
  void pause() override {
    calls.push_back("pause");
    if (playing) paused = true;
  }
  void stop() override {
    calls.push_back("stop");
    playing = false;
    paused = false;
  }
  void set_mute(bool on) override {
    calls.push_back(on ? "mute" : "unmute");
    muted = on;
  }
  void set_volume(int v) override {
    calls.push_back("volume:" + std::to_string(v));
    volume = v;
  }
  void set_loop(bool on) override {
    calls.push_back(on ? "loop" : "noloop");
    loop = on;
  }
  bool sounding() const { return playing && !paused; }
};

struct FakeFullScreen : FullScreen {
  int shown = 0;
  int hidden = 0;
  // What happens while the window is up: a key, the clip's end...
  std::function<void()> while_shown;
  void show_modal() override {
    ++shown;
    if (while_shown) while_shown();
  }
  void hide() override { ++hidden; }
};

struct FakeWindow : Window {
  struct Box {
    std::string text, title;
  };
  std::vector<Box> boxes;
  std::function<void()> while_box_open;
  int repaints = 0;
  int focused = 0;
  bool quit_called = false;
  double tppy = 15;

  void show_and_repaint() override { ++repaints; }
  void repaint_now() override { ++repaints; }
  void focus() override { ++focused; }
  void message_box(const std::string& text, const std::string& title) override {
    boxes.push_back({text, title});
    if (while_box_open) while_box_open();
  }
  double twips_per_pixel_y() const override { return tppy; }
  void quit() override { quit_called = true; }
  std::vector<std::string> reports;  // lines for standard error
  void report(const std::string& text) override { reports.push_back(text); }
};

struct FakeResources : ResourceStore {
  std::map<std::pair<std::string, int>, std::string> items;
  std::optional<std::string_view> load(const std::string& type, int id) override {
    auto it = items.find({type, id});
    if (it == items.end()) return std::nullopt;
    return std::string_view(it->second);
  }
};

struct FakeClock : Clock {
  double now = 36000.0;
  double seconds_since_midnight() override { return now; }
};

// Scripted numbers first, then a seeded generator: a test scripts only the
// draws it cares about. Every number handed out is kept in `drawn`.
struct TestRandom : RandomSource {
  std::deque<double> script;
  std::vector<double> drawn;
  std::mt19937_64 engine{12345};
  bool strict = false;  // no fallback: running out is a failure of the test

  double next() override {
    double u;
    if (!script.empty()) {
      u = script.front();
      script.pop_front();
    } else {
      if (strict) throw std::logic_error("scripted random numbers ran out");
      u = static_cast<double>(engine() >> 11) * 0x1.0p-53;
    }
    drawn.push_back(u);
    return u;
  }
  void seed(double) override {}
  void push(std::initializer_list<double> us) { script.insert(script.end(), us); }
};

// The two numbers that draw a given card.
inline std::vector<double> draws_for(Card c) {
  return {(c.rank + 0.5) / kRanks, (c.suit + 0.5) / kSuits};
}

// The numbers that deal these cards in this order ("AH KS ..." for any count).
inline std::vector<double> draws_for_cards(std::string_view text) {
  std::vector<double> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    if (end > pos) {
      auto card = parse_card(text.substr(pos, end - pos));
      if (!card) throw std::invalid_argument("bad card in test");
      for (double u : draws_for(*card)) out.push_back(u);
    }
    pos = end + 1;
  }
  return out;
}

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A whole copy of the game on fakes, in a directory of the test's choosing:
// two of them on one directory stand for two running copies of the program.
struct GameCopy {
  explicit GameCopy(const std::filesystem::path& dir)
      : game(Ports{video, music, fullscreen_video, fullscreen, window, resources, clock, random,
                   dir, dir}) {}
  FakePlayer video, music, fullscreen_video;
  FakeFullScreen fullscreen;
  FakeWindow window;
  FakeResources resources = with_media();
  FakeClock clock;
  TestRandom random;
  Game game;

  static FakeResources with_media() {
    FakeResources r;
    r.items[{"WAV", 201}] = std::string(1000, 'm');
    for (int n = 1; n <= 9; ++n) r.items[{"WMV", 100 + n}] = std::string(100 + n, 'v');
    return r;
  }
  void tick(int n) {
    for (int i = 0; i < n; ++i) game.tick();
  }
};

// A game on fakes, loaded and ready to tick.
class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    resources.items[{"WAV", 201}] = std::string(1000, 'm');
    for (int n = 1; n <= 9; ++n) resources.items[{"WMV", 100 + n}] = std::string(100 + n, 'v');
  }

  void load() { game.load(); }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) game.tick();
  }
  // Ticks until the phase is reached; fails after `limit` ticks.
  int tick_until(Phase phase, int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      tick();
      if (game.rec.phase == phase) return i;
    }
    ADD_FAILURE() << "phase " << phase_name(phase) << " not reached; stuck in "
                  << phase_name(game.rec.phase);
    return -1;
  }
  // Scripts the next deal: her five cards, then the player's.
  void script_deal(std::string_view opponent, std::string_view player) {
    for (double u : draws_for_cards(opponent)) random.script.push_back(u);
    for (double u : draws_for_cards(player)) random.script.push_back(u);
  }

  const std::string& message() const { return game.table.message.caption; }
  const std::string& resource(const std::string& type, int id) {
    return resources.items[{type, id}];
  }

  TempDir dir;
  FakePlayer video, music, fullscreen_video;
  FakeFullScreen fullscreen;
  FakeWindow window;
  FakeResources resources;
  FakeClock clock;
  TestRandom random;
  Game game{Ports{video, music, fullscreen_video, fullscreen, window, resources, clock, random,
                  dir.path(), dir.path()}};
};

}  // namespace lumora::testing
