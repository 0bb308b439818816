// Test doubles of the runner's ports, a whole game on them, and a game
// stepped bare that answers its effects itself.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_text.h"
#include "game/runner.h"

namespace lumora {

// How test failures print the game's enumerations.
inline void PrintTo(Phase p, std::ostream* os) {
  *os << phase_name(p);
}
inline void PrintTo(PanelMode m, std::ostream* os) {
  *os << panel_mode_name(m);
}
inline void PrintTo(Action a, std::ostream* os) {
  *os << '"' << action_letter(a) << '"';
}
inline void PrintTo(const Money& m, std::ostream* os) {
  *os << "pot " << m.pot << ", player " << m.player << ", opponent " << m.opponent;
}
inline void PrintTo(Side s, std::ostream* os) {
  *os << (s == Side::Player ? "Player" : "Opponent");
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
  void show() override { ++shown; }
  void hide() override { ++hidden; }
};

// Boxes stay up until the test closes them, or, like a player who clicks
// OK at once, close as soon as they open.
struct FakeWindow : Window {
  struct Box {
    std::string text, title;
  };
  std::vector<Box> boxes;
  GameRunner* runner = nullptr;
  bool close_boxes_at_once = false;
  int repaints = 0;
  int focused = 0;
  bool quit_called = false;
  std::vector<std::string> reports;  // lines for standard error

  void show_and_repaint() override { ++repaints; }
  void repaint_now() override { ++repaints; }
  void focus() override { ++focused; }
  void open_box(const std::string& text, const std::string& title) override {
    boxes.push_back({text, title});
    if (close_boxes_at_once && runner) runner->send(input::BoxClosed{});
  }
  void quit() override { quit_called = true; }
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

// The game's chance as the tests use it: numbers given in advance first
// (`push`, `script`), then the game's own generator; every number handed out
// is kept in `drawn`, every seed in `seeds`.
using TestRandom = Chance;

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

inline void script_cards(TestRandom& random, std::string_view text) {
  for (double u : draws_for_cards(text)) random.push(u);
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

inline FakeResources with_media() {
  FakeResources r;
  r.items[{"WAV", 201}] = std::string(1000, 'm');
  for (int n = 1; n <= 9; ++n) r.items[{"WMV", 100 + n}] = std::string(100 + n, 'v');
  return r;
}

// A whole copy of the game on fakes, in directories of the test's choosing:
// two of them on one directory stand for two running copies of the program.
struct GameCopy {
  explicit GameCopy(const std::filesystem::path& dir) : GameCopy(dir, dir) {}
  GameCopy(const std::filesystem::path& settings_dir, const std::filesystem::path& buffer_dir)
      : runner(Ports{video, music, fullscreen_video, fullscreen, window, resources, settings_dir,
                     buffer_dir},
               clock) {
    window.runner = &runner;
    random.recording = true;
    runner.watch_effects([this](const Effect& e) { effect_log.push_back(e); });
  }
  GameCopy(const GameCopy&) = delete;
  GameCopy& operator=(const GameCopy&) = delete;

  FakePlayer video, music, fullscreen_video;
  FakeFullScreen fullscreen;
  FakeWindow window;
  FakeResources resources = with_media();
  FakeClock clock;
  GameRunner runner;
  Chance& random = runner.chance();
  std::vector<Effect> effect_log;  // every effect the runner carried out

  const Game& game() const { return runner.game(); }
  const TableModel& table() const { return runner.game().table(); }
  const std::string& message() const { return table().message; }

  void start() { runner.start(); }
  void send(const Input& in) { runner.send(in); }
  void command(input::Command c) { send(input::MenuCommand{c}); }
  void close_box() { send(input::BoxClosed{}); }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) send(input::Tick{});
  }
  void type(std::string_view text) {
    for (char c : text) send(input::KeyTyped{static_cast<unsigned char>(c)});
  }
  // Types the hidden sequence and lets the two seconds' hold after it pass.
  void enter_hidden_mode() {
    type("tundrapike");
    clock.now += 2;
    tick();
  }

  // Sets the money and the level in the game the runner plays.
  // GameRunner lends its game out read-only; it is not itself const.
  void arrange(const Money& money, int level) { runner.arrange(money, level); }

  // Answers every question by folding (and the draw with Ok) until a hand
  // has ended and the next tick deals.
  void play_to_deal(int limit = 200) {
    for (int i = 0; i < limit && game().phase() != Phase::Deal; ++i) {
      PanelMode mode = game().panel_mode();
      if (mode == PanelMode::BetStayFold || mode == PanelMode::CallRaiseFold) {
        send(input::ActionButtonPressed{2});
        send(input::ActionButtonReleased{2});
      } else if (mode == PanelMode::Ok) {
        send(input::ActionButtonPressed{0});
        send(input::ActionButtonReleased{0});
      }
      tick();
    }
    ASSERT_EQ(game().phase(), Phase::Deal);
  }
  // Plays on to the next deal and deals it with this standing (after the
  // title, when a game has just begun); returns the effects of the ticks
  // up to the deal.
  std::vector<Effect> deal_with(const Money& money, int level) {
    play_to_deal();
    arrange(money, level);
    effect_log.clear();
    for (int i = 0; i < kTitleTicksFirstGame; ++i) {
      tick();
      if (game().phase() != Phase::Deal || game().waiting()) break;
    }
    return effect_log;
  }

  // Ticks until the phase (or the betting state, by name) is reached;
  // returns the ticks it took, or fails after `limit`.
  int tick_until(Phase phase, int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      tick();
      if (game().phase() == phase) return i;
    }
    ADD_FAILURE() << "phase " << phase_name(phase) << " not reached; stuck in "
                  << game().phase_name();
    return -1;
  }
  int tick_until(std::string_view name, int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      tick();
      if (game().phase_name() == name) return i;
    }
    ADD_FAILURE() << name << " not reached; stuck in " << game().phase_name();
    return -1;
  }
  // Scripts the next deal: her five cards, then the player's.
  void script_deal(std::string_view opponent, std::string_view player) {
    script_cards(random, opponent);
    script_cards(random, player);
  }
  const std::string& resource(const std::string& type, int id) {
    return resources.items[{type, id}];
  }
};

template <class E>
std::vector<E> effects_of_type(const std::vector<Effect>& effects) {
  std::vector<E> out;
  for (const Effect& e : effects) {
    if (auto* x = std::get_if<E>(&e)) out.push_back(*x);
  }
  return out;
}

// The level shown by these effects, if any.
inline std::optional<int> level_shown(const std::vector<Effect>& effects) {
  std::optional<int> shown;
  for (const auto& c : effects_of_type<effect::Count>(effects)) {
    if (c.event == effect::Event::LevelShown) shown = c.level;
  }
  return shown;
}

class WithTempDir {
 protected:
  TempDir dir;
};

// A game on fakes in a directory of its own, ready to start.
class GameTest : public ::testing::Test, protected WithTempDir, public GameCopy {
 protected:
  GameTest() : GameCopy(dir.path()) {}
};

// A game stepped directly, without a runner: it answers every effect that
// awaits an outcome itself (a buffer written, the buffers removed, a box or
// the full-screen window closed), at once, or only after `delay` ticks and
// clicks were sent while the game waits for it. Buffers in
// `unwritable_clips` (and the music when `music_unwritable`) cannot be
// written; the removal fails when `removal_fails`.
class BareGame {
 public:
  explicit BareGame(int delay = 0) : delay_(delay) { random.recording = true; }
  BareGame(const BareGame&) = delete;
  BareGame& operator=(const BareGame&) = delete;

  FakeClock clock;
  Game game;
  Chance& random = game.chance();
  std::set<int> unwritable_clips;
  bool music_unwritable = false;
  bool removal_fails = false;
  std::vector<effect::ShowBox> boxes;
  int full_screens = 0;
  int ignored_while_waiting = 0;  // ticks and clicks sent while an outcome was owed

  void send(const Input& in) {
    std::deque<Input> owed;
    answer(game.step(in, clock.now), owed);
    while (!owed.empty()) {
      for (int i = 0; i < delay_; ++i) {
        if (!game.waiting()) {
          ADD_FAILURE() << "an outcome is owed but the game does not wait, in "
                        << game.phase_name();
          delay_ = 0;
          break;
        }
        send_while_waiting(input::Tick{});
        send_while_waiting(input::CardClicked{i % kHandSize});
        send_while_waiting(input::ActionButtonReleased{i % 3});
        send_while_waiting(input::KeyTyped{'t'});
      }
      Input next = owed.front();
      owed.pop_front();
      answer(game.step(next, clock.now), owed);
    }
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) send(input::Tick{});
  }
  void press_release(int action) {
    send(input::ActionButtonPressed{action});
    send(input::ActionButtonReleased{action});
  }

 private:
  // Nothing the player does and no tick counts while the game waits.
  void send_while_waiting(const Input& in) {
    const Game before = game;
    Effects effects = game.step(in, clock.now);
    EXPECT_TRUE(effects.empty());
    EXPECT_TRUE(game == before) << "changed while waiting, in " << game.phase_name();
    ++ignored_while_waiting;
  }
  void answer(const Effects& effects, std::deque<Input>& owed) {
    for (const Effect& e : effects) {
      if (auto* w = std::get_if<effect::WriteClipBuffer>(&e)) {
        owed.push_back(input::BufferWritten{input::Buffer::Clip, !unwritable_clips.count(w->clip)});
      } else if (std::holds_alternative<effect::WriteMusicBuffer>(e)) {
        owed.push_back(input::BufferWritten{input::Buffer::Music, !music_unwritable});
      } else if (std::holds_alternative<effect::RemoveBuffers>(e)) {
        owed.push_back(input::BuffersRemoved{!removal_fails});
      } else if (auto* box = std::get_if<effect::ShowBox>(&e)) {
        boxes.push_back(*box);
        owed.push_back(input::BoxClosed{});
      } else if (std::holds_alternative<effect::ShowFullScreen>(e)) {
        ++full_screens;
        owed.push_back(input::FullScreenCloseRequested{});
      }
    }
  }

  int delay_;
};

}  // namespace lumora::testing
