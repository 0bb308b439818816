#include "self_play.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "cards/card_text.h"
#include "coach/coach.h"

namespace lumora::sim {

namespace {

struct NullPlayer final : MediaPlayer {
  void set_url(const std::string&) override {}
  void play() override {}
  void pause() override {}
  void stop() override {}
  void set_mute(bool) override {}
  void set_volume(int) override {}
  void set_loop(bool) override {}
};

// The clip's full-screen window closes as soon as it opens.
struct InstantFullScreen final : FullScreen {
  GameRunner* runner = nullptr;
  void show() override {
    if (runner) runner->send(input::FullScreenCloseRequested{});
  }
  void hide() override {}
};

// Every box is closed as soon as it opens; a lost game is noted.
struct SimWindow final : Window {
  GameRunner* runner = nullptr;
  bool lost = false;
  void show_and_repaint() override {}
  void repaint_now() override {}
  void focus() override {}
  void open_box(const std::string& text, const std::string&) override {
    if (text == "You LOSE! GAME OVER.") lost = true;
    if (runner) runner->send(input::BoxClosed{});
  }
  void quit() override {}
  void report(const std::string&) override {}
};

// No media: a level change says "Problem with movie buffer" to nobody.
struct NoResources final : ResourceStore {
  std::optional<std::string_view> load(const std::string&, int) override { return std::nullopt; }
};

// A clock that moves a quarter of a second with every tick, from the seed.
// It is read with every input, so the days gone by are kept and taken off
// (exactly, for these quarters) rather than worked out by fmod each time.
struct TickClock final : Clock {
  double start = 0;
  const long long* ticks = nullptr;
  double seconds_since_midnight() override {
    double t = start + 0.25 * static_cast<double>(*ticks) - days_gone_;
    while (t >= kDay) {
      days_gone_ += kDay;
      t -= kDay;
    }
    return t;
  }
  static constexpr double kDay = 86400.0;
  double days_gone_ = 0;
};

// No phase that the player answers at once lasts longer than this.
constexpr int kStuckAfterTicks = 40;

}  // namespace

struct SelfPlay::Headless {
  NullPlayer video, music, fullscreen_video;
  InstantFullScreen fullscreen;
  SimWindow window;
  NoResources resources;
  TickClock clock;
  std::filesystem::path dir;
  std::unique_ptr<GameRunner> runner;
  long long ticks = 0;
  std::set<std::pair<int, int>> gone;  // cards that left a hand this deal
  std::vector<std::pair<int, int>> held;
};

SelfPlay::SelfPlay(std::uint64_t seed, Strategy strategy)
    : h_(std::make_unique<Headless>()), choices_(seed), strategy_(strategy) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-sim-XXXXXX").string();
  h_->dir =
      mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::temp_directory_path();
  h_->clock.start = static_cast<double>(seed % 86400);
  h_->clock.ticks = &h_->ticks;
  h_->runner =
      std::make_unique<GameRunner>(Ports{h_->video, h_->music, h_->fullscreen_video, h_->fullscreen,
                                         h_->window, h_->resources, h_->dir, h_->dir},
                                   h_->clock);
  h_->fullscreen.runner = h_->runner.get();
  h_->window.runner = h_->runner.get();
  h_->runner->start();
}

SelfPlay::~SelfPlay() {
  std::error_code ec;
  if (h_->dir.filename().string().rfind("lumora-sim-", 0) == 0) {
    std::filesystem::remove_all(h_->dir, ec);
  }
}

const Game& SelfPlay::game() const {
  return h_->runner->game();
}

void SelfPlay::enter_hidden_mode() {
  for (char c : std::string_view("tundrapike")) h_->runner->send(input::KeyTyped{c});
}

void SelfPlay::play_games(int games) {
  long long ended = summary_.games_won + summary_.games_lost + games;
  while (summary_.games_won + summary_.games_lost < ended) step();
}

void SelfPlay::play_hands(long long hands) {
  long long until = summary_.hands + hands;
  while (summary_.hands < until) step();
}

// A random player: answers every question at once through the panel, the
// way a mouse would, and says what it answered.
std::string SelfPlay::answer_panel() {
  if (strategy_ != Strategy::Random) return answer_by_rule();
  GameRunner& g = *h_->runner;
  const PanelMode mode = g.game().panel_mode();
  // One of three answers, by weights out of 100.
  auto pick = [this](int w0, int w1) {
    int roll = static_cast<int>(choices_() % 100);
    return roll < w0 ? 0 : roll < w0 + w1 ? 1 : 2;
  };
  auto click_action = [&g](int i) {
    g.send(input::ActionButtonPressed{i});
    g.send(input::ActionButtonReleased{i});
  };
  auto choose_stake = [&]() {
    int i = static_cast<int>(choices_() % 5);
    g.send(input::StakeButtonPressed{i});
    g.send(input::StakeButtonReleased{i});
    return std::to_string(5 * i + 5);
  };
  if (mode == PanelMode::BetStayFold) {
    int i = pick(45, 47);
    click_action(i);
    if (i == 0) return "B" + choose_stake();
    return i == 1 ? "S" : "F";
  }
  if (mode == PanelMode::CallRaiseFold) {
    int i = pick(62, 30);
    click_action(i);
    if (i == 1) return "R" + choose_stake();
    return i == 0 ? "C" : "F";
  }
  if (mode == PanelMode::Ok) {
    std::string marked;
    for (int i = 0; i < kHandSize; ++i) {
      if (choices_() % 5 < 2) {
        g.send(input::CardClicked{i});
        marked += (marked.empty() ? "" : ",") + std::to_string(i);
      }
    }
    click_action(0);
    return marked.empty() ? "OK" : "OK:" + marked;
  }
  return "";
}

// The caller's rule, or the coach's best choice (judged on fewer guesses
// than the window's coach takes, so that many games play in a short time).
std::string SelfPlay::answer_by_rule() {
  GameRunner& runner = *h_->runner;
  const PokerGame& g = runner.game().poker();
  const PanelMode mode = g.panel_mode();
  if (mode != PanelMode::BetStayFold && mode != PanelMode::CallRaiseFold && mode != PanelMode::Ok) {
    return "";
  }
  coach::Choice choice = coach::caller_choice(g);
  if (strategy_ == Strategy::Coach || strategy_ == Strategy::Seer) {
    coach::Precision p = coach::precision_for(g);
    p.sees_her_cards = strategy_ == Strategy::Seer;
    p.margin *= 3;
    p.min_kept = 64;
    p.max_kept = 600;
    p.seed = choices_();
    coach::Advice advice = coach::advise(g, p);
    if (!advice.figures.empty()) choice = advice.figures.front().choice;
    if (mode == PanelMode::BetStayFold) {
      ++summary_.free_stays;
      summary_.free_stays_folded += choice.kind == coach::ChoiceKind::Fold;
    }
  }
  std::string answer;
  switch (choice.kind) {
    case coach::ChoiceKind::Bet:
      answer = "B" + std::to_string(choice.stake);
      break;
    case coach::ChoiceKind::Raise:
      answer = "R" + std::to_string(choice.stake);
      break;
    case coach::ChoiceKind::Stay:
      answer = "S";
      break;
    case coach::ChoiceKind::Call:
      answer = "C";
      break;
    case coach::ChoiceKind::Fold:
      answer = "F";
      break;
    case coach::ChoiceKind::Change: {
      std::string marked;
      for (int i = 0; i < kHandSize; ++i) {
        if (choice.change[i]) marked += (marked.empty() ? "" : ",") + std::to_string(i);
      }
      answer = marked.empty() ? "OK" : "OK:" + marked;
      break;
    }
  }
  for (const Input& in : coach::inputs_for(g, choice)) runner.send(in);
  return answer;
}

// The player's money from before the antes to the pot's settling.
// Hands start and end, and levels rise, only where the phase changes.
void SelfPlay::count_money(bool phase_changed) {
  if (!phase_changed) return;
  const Game& g = h_->runner->game();
  const Phase p = g.phase();
  if (last_phase_ == Phase::Deal && p == Phase::LayCardBacks) {
    hand_start_money_ = g.money().player + g.history().front().amount;
    hand_open_ = true;
    ++game_hands_;
  }
  if (hand_open_ && (p == Phase::WaitAfterShowdown || p == Phase::WaitAfterNoShowdown)) {
    hand_open_ = false;
    double won = g.money().player - hand_start_money_;
    ++summary_.hands_ended;
    summary_.money_won += won;
    summary_.money_won_squares += won * won;
  }
  if (g.level() > last_level_) summary_.levels_cleared += g.level() - last_level_;
  last_level_ = g.level();
}

void SelfPlay::step() {
  GameRunner& runner = *h_->runner;
  const Game& g = runner.game();
  std::string answer = answer_panel();
  // The numbers the tick draws, for the trace.
  Chance& chance = runner.chance();
  chance.recording = static_cast<bool>(on_tick);
  ++h_->ticks;
  runner.send(input::Tick{});
  std::vector<double> drawn = std::move(chance.drawn);
  chance.drawn.clear();
  chance.recording = false;
  ++summary_.ticks;
  // The phase and message before the tick are kept from the last one, and
  // copied only when they change.
  bool phase_changed =
      g.phase() != last_phase_ || (g.phase() == Phase::Betting && g.betting() != last_betting_);
  count(phase_changed);
  count_money(phase_changed);
  if (check_every_tick) check(g, phase_changed);
  if (phase_changed) {
    last_phase_ = g.phase();
    last_betting_ = g.betting();
  }
  if (on_tick) on_tick({static_cast<int>(h_->ticks), &g, answer, drawn});
  if (g.phase() == Phase::GameWon) {
    ++summary_.games_won;
    summary_.hands_in_won_games += game_hands_;
    game_hands_ = 0;
    last_level_ = 0;
    hand_open_ = false;
    ++summary_.highest_level[g.level()];
    game_highest_level_ = 0;
    runner.send(input::MenuCommand{input::Command::Restart});
    last_phase_ = g.phase();
    last_betting_ = g.betting();
  }
}

// The messages counted are all written as the phase changes, so the message
// line is read only then.
void SelfPlay::count(bool phase_changed) {
  const Game& g = h_->runner->game();
  if (h_->window.lost) {
    h_->window.lost = false;
    ++summary_.games_lost;
    ++summary_.highest_level[game_highest_level_];
    game_hands_ = 0;
    last_level_ = 0;
    game_highest_level_ = 0;
  }
  game_highest_level_ = std::max(game_highest_level_, g.level());
  if (last_phase_ == Phase::Deal && g.phase() == Phase::LayCardBacks) ++summary_.hands;
  if (!phase_changed) return;
  const std::string& m = g.table().message;
  if (m == last_message_) return;
  last_message_ = m;
  if (m == "You fold... I take the pot") ++summary_.player_folds;
  if (m == "I Fold") ++summary_.opponent_folds;
  if (m == "You win!") ++summary_.showdowns_won_by_player;
  if (m == "Sorry. I win.") ++summary_.showdowns_won_by_opponent;
  if (m == "I Stay, then the pot stay there" || m == "You Stay, then the pot stay there") {
    ++summary_.both_stayed;
  }
}

// The consistency of the game after a tick: ten different cards in the
// hands, all out of the deck; no card that left a hand back in it; money
// moved only between the sides and the pot, except when a deal settled
// levels; no phase held longer than any wait of the game.
void SelfPlay::check(const Game& g, bool phase_changed) {
  const Phase before_phase = last_phase_;
  auto fault = [&](const std::string& what) {
    if (faults_.size() < 20) {
      faults_.push_back("tick " + std::to_string(h_->ticks) + " (" + g.phase_name() + "): " + what);
    }
  };

  ticks_in_phase_ = phase_changed ? 0 : ticks_in_phase_ + 1;
  if (ticks_in_phase_ > kStuckAfterTicks && g.phase() != Phase::GameWon &&
      g.ticks() > g.title_ticks()) {
    fault("phase stuck");
  }

  // The record holds together (the game's own check), and across ticks no
  // card thrown away comes back.
  if (!g.consistent()) fault(g.inconsistency());

  if (before_phase == Phase::Deal) {
    h_->gone.clear();
    h_->held.clear();
  }
  if (g.phase() == Phase::Deal || g.phase() == Phase::GameWon) return;
  std::vector<std::pair<int, int>> now;
  for (int i = 0; i < kHandSize; ++i) {
    for (Side side : {Side::Opponent, Side::Player}) {
      const Card c = g.hand(side)[i];
      now.push_back({c.rank, c.suit});
    }
  }
  std::set<std::pair<int, int>> distinct(now.begin(), now.end());
  for (const auto& card : now) {
    if (h_->gone.count(card)) fault("a card thrown away came back");
  }
  for (const auto& card : h_->held) {
    if (!distinct.count(card)) h_->gone.insert(card);
  }
  h_->held = now;
}

}  // namespace lumora::sim
