// The poker game: a value holding a game of heads-up draw poker as the
// table shows it (cards, deck, money, level, betting, phases, history, the
// panel and the table, and the chance that deals), with one step that takes
// the timer's ticks and the player's clicks. It asks nothing of the world
// itself: what the session around it must do (a level's clip, a count, a
// lost game's box) comes back as requests, in order. The coach copies it to
// play hands forward.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/random.h"
#include "cards/card.h"
#include "cards/deck.h"
#include "cards/evaluator.h"
#include "game/betting_round.h"
#include "game/history.h"
#include "game/io.h"
#include "table/table_model.h"

namespace lumora {

// Where a hand stands. Each phase's row in the phase table (phases.cpp)
// says where it may go and whether the next phase runs in the same tick.
enum class Phase {
  Deal,
  LayCardBacks,
  TurnUpPlayerCards,
  Betting,  // the round in `BettingRound`
  ChooseCardsToChange,
  TurnUpNewCards,
  StartLastRound,
  Showdown,
  TurnDownPlayerCards,
  TurnUpOpponentCards,
  AwardPot,
  WaitAfterShowdown,
  WaitAfterNoShowdown,
  GameWon,  // waits for a restart
};

// The question on the button panel, and the player's answer once given: a
// release of a button answers, the phase takes the answer at its next tick.
enum class PanelMode { None, BetStayFold, CallRaiseFold, Ok, Stake, Answered };
enum class Action { None, Bet, Stay, Fold, Raise, Call };

// The action each of the three buttons of the panel answers while it asks
// `mode`, from the top: Bet, Stay, Fold; or Call, Raise, Fold. None for a
// button that answers nothing then.
Action action_of_button(PanelMode mode, int index);
// The button that answers `action` while the panel asks `mode`; -1 if none.
int button_of_action(PanelMode mode, Action action);

// The Ok button of the draw is the first action button.
inline constexpr int kOkButton = 0;

// The answer as one letter: B, S, F, R, C, or nothing.
const char* action_letter(Action action);
const char* panel_mode_name(PanelMode mode);

struct Money {
  int player = 100;
  int opponent = 100;
  int pot = 0;
  friend bool operator==(const Money&, const Money&) = default;
};

// The time the game counts in: ticks of the 250 ms timer.
inline constexpr int kTickMilliseconds = 250;
inline constexpr int kTitleTicksFirstGame = 16;  // the title shows 4 s before the first deal
inline constexpr int kTitleTicksLaterGames = 4;  // ...and 1 s before a later game's
inline constexpr int kMoneyPerLevel = 100;

class PokerGame {
 public:
  // What the poker game asks of the session around it.
  struct ShowLevel {  // level clip 1..9 comes up
    int clip = 0;
    bool after_rise = false;  // the level has just climbed
    friend bool operator==(const ShowLevel&, const ShowLevel&) = default;
  };
  struct TitleGone {  // the title has given way to the first level
    friend bool operator==(const TitleGone&, const TitleGone&) = default;
  };
  struct GameLost {  // the player's money ran out: the next game waits for a box
    friend bool operator==(const GameLost&, const GameLost&) = default;
  };
  using Request = std::variant<effect::Count, ShowLevel, TitleGone, GameLost>;
  using Requests = std::vector<Request>;

  // The timer's tick, a button pressed or released, a card clicked; any other
  // input is the session's and changes nothing here. What it asks for, in
  // order, valid until the next call.
  const Requests& step(const Input& input);
  // The first game of a run: level 0, both stacks full, the deck seeded from
  // the time of day, the title up for four seconds; its first hand is dealt
  // when the title's time is up.
  const Requests& start(double seconds_since_midnight);
  // Restart Game: the game in progress is abandoned, pot and all, and the
  // title shows again.
  const Requests& restart(double seconds_since_midnight);
  // After a lost game's box: a new game whose first hand is dealt at once.
  const Requests& restart_and_deal(double seconds_since_midnight);
  // The hidden mode on or off, with its message; returns whether it is on.
  bool switch_hidden_mode();
  // The window's menu and the loudspeaker's stroke, as the session keeps them.
  void show_menu(const Menu& menu);

  // The game's chance, part of its value: scripted, recorded or switched to
  // the quick generator by tests and tools.
  Chance& chance() { return s_.chance; }
  const Chance& chance() const { return s_.chance; }

  // Views.
  const TableModel& table() const { return s_.table; }
  Phase phase() const { return s_.phase; }
  const BettingRound& betting() const { return s_.betting; }
  // The phase in words, one name for each state a hand can stand in (the
  // betting phase named by its round).
  std::string phase_name() const;
  int ticks() const { return s_.ticks; }
  int title_ticks() const { return s_.title_ticks; }
  // The title picture still stands before the first level.
  bool title_showing() const { return s_.ticks < s_.title_ticks; }
  const Money& money() const { return s_.money; }
  int level() const { return s_.level; }
  const Hand& hand(Side side) const {
    return side == Side::Player ? s_.player_hand : s_.opponent_hand;
  }
  const Deck& deck() const { return s_.deck; }
  const std::array<bool, kHandSize>& change_marks() const { return s_.change_marks; }
  int cards_opponent_changed() const { return s_.opponent_changed; }
  int last_bet(Side side) const {
    return side == Side::Player ? s_.player_last_bet : s_.opponent_last_bet;
  }
  PanelMode panel_mode() const { return s_.panel.mode; }
  Action panel_answer() const { return s_.panel.action; }
  int panel_stake() const { return s_.panel.stake; }
  // Who opens this hand's first round; who opens the last (once it started).
  Side first_round_opener() const { return s_.first_round_opener; }
  // Who will open the last round: the first to bet in the first, or else
  // the player.
  Side last_round_opener() const {
    return s_.first_bettor == Side::Opponent ? Side::Opponent : Side::Player;
  }
  bool hidden_mode() const { return s_.hidden_mode; }
  // This hand, move by move, and the hand before it.
  const HandHistory& history() const { return s_.history; }
  const HandHistory& last_history() const { return s_.last_history; }

  // Sets money and level directly: for tests and tools that start from a
  // given standing.
  void arrange(const Money& money, int level);
  // A copy that plays a hand forward keeps no history: it is copied often.
  void forget_history() {
    s_.history.clear();
    s_.last_history.clear();
    s_.keep_history = false;
  }
  // For playing a hand forward on a copy from what the player knows: her
  // cards and the deck as one guess at what the player cannot see.
  void suppose(const Hand& opponent_hand, const Deck& deck) {
    s_.opponent_hand = opponent_hand;
    s_.deck = deck;
  }

  friend bool operator==(const PokerGame& a, const PokerGame& b) { return a.s_ == b.s_; }

  // Whether the record holds together: once a hand is dealt from the deck,
  // its ten cards distinct and out of the deck; the money only changing
  // hands between the sides and the pot (what they hold adds up to what the
  // last settlement put in play), the pot never below 0; the table's face-up
  // cards and the draw's marks those of the hands. Checked after every step
  // in the debug and sanitizer builds, and by lumora-sim --check.
  bool consistent() const { return inconsistency().empty(); }
  // What does not hold together, in words; empty when all does.
  std::string inconsistency() const;

  // For tests that break a record by hand to see the check find it.
  friend struct BrokenRecord;

 private:
  struct Panel {
    PanelMode mode = PanelMode::None;
    Action action = Action::None;
    int stake = 0;
    friend bool operator==(const Panel&, const Panel&) = default;
  };

  struct State {
    Phase phase = Phase::Deal;
    BettingRound betting{};
    int ticks = 0;
    int title_ticks = kTitleTicksFirstGame;
    int step = 0;  // ticks or cards counted within a phase
    Side first_round_opener = Side::Opponent;
    std::optional<Side> first_bettor;  // the first to bet in the first round opens the last

    Money money;
    int money_in_play = 2 * kMoneyPerLevel;  // the sides' and the pot's, at the last settlement
    int level = 0;
    bool level_rose = false;

    Hand opponent_hand{};
    Hand player_hand{};
    Deck deck;
    std::array<bool, kHandSize> change_marks{};
    int opponent_changed = 0;
    int opponent_last_bet = 0;
    int player_last_bet = 0;
    HandHistory history;
    HandHistory last_history;
    bool keep_history = true;

    Panel panel;
    TableModel table;
    Chance chance;
    bool hidden_mode = false;  // every deal climbs a level

    friend bool operator==(const State&, const State&) = default;
  };

  // What a phase's handler decides: stay in the phase until the next tick,
  // or go to another phase now or on the next tick.
  enum class When { NextTick, ThisTick };
  struct Next {
    Phase phase;
    When when;
  };
  friend struct PhaseTable;

  // Every call that changes the game starts its requests afresh and ends
  // with the table's question following the panel.
  void begin() { requests_.clear(); }
  const Requests& finish();

  void tick();
  void run_phases();
  // A phase entered from outside the phase table: where a game starts.
  void enter(Phase phase);

  // The phases (phases.cpp, betting.cpp).
  Next deal();
  void deal_new_hand();
  Next lay_card_backs();
  Next turn_up_player_cards();
  Next betting_turn();
  Next player_acts();
  Next opponent_acts();
  Next choose_cards_to_change();
  Next turn_up_new_cards();
  Next start_last_round();
  Next showdown();
  Next turn_down_player_cards();
  Next turn_up_opponent_cards();
  Next award_pot();
  Next wait_after_showdown();
  Next wait_after_no_showdown();
  Next wait_then_deal(int ticks);
  Next one_card_per_tick(CardPlace (PokerGame::*place)(int position) const, Phase next);
  CardPlace card_back(int position) const;
  CardPlace player_card(int position) const;
  CardPlace opponent_card(int position) const;
  bool ask(PanelMode mode);

  // The betting's moves of money and messages (betting.cpp).
  void player_bets();
  void player_raises();
  void player_calls();
  Next player_folds();
  void opponent_bets();
  void opponent_raises();
  void opponent_calls();
  Next opponent_folds();
  double opponent_score() const;
  int stake_draw();

  // The panel and the cards (panel.cpp).
  void press_action_button(int index);
  void release_action_button(int index);
  void press_stake_button(int index);
  void release_stake_button(int index);
  void click_card(int index);
  void show_panel(PanelMode mode);
  void sync_question();
  void hide_panel();
  void ask_stake(Action action);
  void answer(Action action);

  // New games and levels (settlement.cpp).
  void start_new_game(double seconds_since_midnight);
  void clear_table();
  // How a settlement before a deal ends: the hand is dealt, or the game is
  // lost (a box, whose closing starts the next) or won.
  enum class Settled { Play, GameLost, GameWon };
  Settled settle_levels();
  Settled settle_money_and_level();
  void update_money_labels();
  void show_level(int clip);

  void count(effect::Event event, int pot = 0, bool at_showdown = false, int level = 0);
  void note(Move move, Side side, int amount = 0, const Hand& hand = {});

  State s_;
  Requests requests_;  // what the call in progress asks for
};

// The phase in words, for a phase other than the betting.
const char* phase_name(Phase phase);

}  // namespace lumora
