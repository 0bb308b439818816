// The coach's figures against an exact count, and its weighting of her cards
// by what she did. (The coach as a player against the caller and the random
// player is lumora-sim's test, on a build made for speed.)
#include "coach/coach.h"

#include <gtest/gtest.h>

#include "cards/card_text.h"
#include "cards/evaluator.h"
#include "coach/last_round.h"
#include "game/game.h"
#include "game/opponent_rules.h"

namespace lumora::testing {
namespace {

// Gives the card at the next deal from the game's chance.
void script_card(Chance& random, int rank, int suit) {
  random.push((rank + 0.5) / kRanks);
  random.push((suit + 0.5) / kSuits);
}

void tick_until_asked(Game& g) {
  for (int i = 0; i < 100; ++i) {
    step_answered(g, input::Tick{});
    PanelMode m = g.panel_mode();
    if (m == PanelMode::BetStayFold || m == PanelMode::CallRaiseFold || m == PanelMode::Ok) return;
  }
  FAIL() << "no question; stuck in " << g.phase_name();
}

void play(Game& g, const coach::Choice& c) {
  for (const Input& in : coach::inputs_for(g.poker(), c)) step_answered(g, in);
}

// The last round, the player to open: the player bet 5 on 10H JD QC 2S 2D,
// she raised 15 on her straight 7H 6D 5C 4S 3H, the player called, changed
// the two twos for KS AH (an ace-high straight), and she changed nothing. So
// her cards are some hand of a straight or better among the 45 the player
// has not seen.
struct LastRoundFixture {
  Game game;

  LastRoundFixture() {
    Chance& random = game.chance();
    random.strict = true;
    random.push(0.2);  // the first deal gives the opening to the player
    for (auto [r, s] : {std::pair{6, 0}, {5, 1}, {4, 2}, {3, 3}, {2, 0}}) script_card(random, r, s);
    for (auto [r, s] : {std::pair{9, 0}, {10, 1}, {11, 2}, {1, 3}, {1, 1}})
      script_card(random, r, s);
    random.push(0.5);  // her raise: 15
    script_card(random, 12, 3);
    script_card(random, 0, 0);
    step_answered(game, input::Start{});
    tick_until_asked(game);
    play(game, {coach::ChoiceKind::Bet, 5, {}});
    tick_until_asked(game);
    EXPECT_EQ(game.panel_mode(), PanelMode::CallRaiseFold);
    play(game, {coach::ChoiceKind::Call, 0, {}});
    tick_until_asked(game);
    EXPECT_EQ(game.panel_mode(), PanelMode::Ok);
    play(game, {coach::ChoiceKind::Change, 0, {false, false, false, true, true}});
    tick_until_asked(game);
    EXPECT_EQ(game.phase_name(), "LastRound.PlayerOpens");
    EXPECT_EQ(game.cards_opponent_changed(), 0);
  }
};

// Her hands that agree with what she did, every one of them, weighed by
// band and by whether the player's hand beats each.
coach::ByBand her_possible_hands(const Game& g) {
  std::vector<Card> unseen;
  auto seen = [&](Card c) {
    for (Card p : g.hand(Side::Player)) {
      if (p == c) return true;
    }
    for (const HandEvent& e : g.history()) {
      if (e.move != Move::Changes || e.side != Side::Player) continue;
      for (Card p : e.hand) {
        if (p == c) return true;
      }
    }
    return false;
  };
  for (int r = 0; r < kRanks; ++r) {
    for (int s = 0; s < kSuits; ++s) {
      if (!seen({r, s})) unseen.push_back({r, s});
    }
  }
  const HandRank mine = evaluate(g.hand(Side::Player));
  const int n = static_cast<int>(unseen.size());
  coach::ByBand weights{};
  Hand h;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (int c = b + 1; c < n; ++c)
        for (int d = c + 1; d < n; ++d)
          for (int e = d + 1; e < n; ++e) {
            h = {unseen[a], unseen[b], unseen[c], unseen[d], unseen[e]};
            const double w = coach::likelihood(g.history(), h, h);
            if (w <= 0) continue;
            const HandRank theirs = evaluate(h);
            weights[opponent::last_round_band(score(theirs))][compare(theirs, mine) > 0 ? 0 : 1] +=
                w;
          }
  return weights;
}

// The coach's figures, from guesses at her hand, agree within their margins
// with the last round worked out over every hand she may hold.
TEST(Coach, LastRoundFiguresAgreeWithEveryHandSheMayHold) {
  LastRoundFixture f;
  const Game& g = f.game;
  const coach::ByBand weights = her_possible_hands(g);

  coach::Precision p;
  p.margin = 0.5;
  p.max_kept = 64000;
  p.max_samples = 4'000'000;
  p.seed = 2;
  const coach::Advice advice = coach::advise(g.poker(), p);
  ASSERT_EQ(advice.figures.size(), 7u);
  EXPECT_GT(advice.kept, 1000);
  const coach::LastRoundSpot spot{g.betting(), g.money().pot, g.last_bet(Side::Player),
                                  g.last_bet(Side::Opponent)};
  for (const coach::Figure& fig : advice.figures) {
    SCOPED_TRACE(coach::choice_text(fig.choice));
    const coach::Worth exact = coach::last_round_worth(spot, weights, {fig.choice}).front();
    EXPECT_LE(std::abs(fig.money - coach::weighted(exact.money, weights)), fig.margin + 0.05);
    EXPECT_NEAR(fig.win_chance, coach::weighted(exact.takes_pot, weights), 0.05);
  }
  // Opening with an ace-high straight against a straight or better: a bet
  // she may raise is worth more than a stay she answers with a bet.
  EXPECT_NE(advice.figures.front().choice.kind, coach::ChoiceKind::Fold);
}

// The advice reads only what the player sees: the same table with other
// cards in her hand and another deck gives the same figures to the last
// digit, at every decision of a few hands (the coach's seed fixed).
TEST(Coach, AdviceIsTheSameWhateverHerHiddenCards) {
  Game g;
  double now = 40000;
  step_answered(g, input::Start{}, now);
  int decisions = 0;
  for (int tick = 0; tick < 600 && decisions < 12; ++tick) {
    step_answered(g, input::Tick{}, now += 0.25);
    const PanelMode m = g.panel_mode();
    if (m != PanelMode::BetStayFold && m != PanelMode::CallRaiseFold && m != PanelMode::Ok)
      continue;
    ++decisions;
    coach::Precision p = coach::precision_for(g.poker());
    p.max_kept = 400;
    p.min_kept = 400;
    p.seed = 7;
    const coach::Advice seen = coach::advise(g.poker(), p);
    // Another deal of the cards the player has not seen.
    PokerGame other = g.poker();
    Deck deck;
    for (Card c : g.hand(Side::Player)) deck.take_out(c);
    for (const HandEvent& e : g.history())
      if (e.move == Move::Changes && e.side == Side::Player)
        for (Card c : e.hand)
          if (!deck.is_out(c)) deck.take_out(c);
    Chance shuffle;
    shuffle.restart_quick(1000 + decisions);
    Hand hers;
    for (Card& c : hers) c = deck.deal(shuffle);
    ASSERT_NE(hers, g.hand(Side::Opponent));
    other.suppose(hers, deck);
    const coach::Advice unseen = coach::advise(other, p);
    ASSERT_EQ(seen.figures.size(), unseen.figures.size()) << g.phase_name();
    for (std::size_t i = 0; i < seen.figures.size(); ++i) {
      EXPECT_EQ(seen.figures[i].choice, unseen.figures[i].choice) << g.phase_name();
      EXPECT_EQ(seen.figures[i].money, unseen.figures[i].money) << g.phase_name();
    }
    for (const Input& in : coach::inputs_for(g.poker(), seen.figures.front().choice))
      step_answered(g, in, now);
  }
  EXPECT_EQ(decisions, 12);
}

// Staying where it is free keeps every chance folding has (the player may
// still fold if she bets) and more: over every such decision of hands the
// coach plays, Fold is never worth more than Stay and never shown first.
TEST(Coach, FoldNeverRanksAboveAFreeStay) {
  Game g;
  double now = 45000;
  step_answered(g, input::Start{}, now);
  int free_stays = 0, hands = 0;
  for (int tick = 0; tick < 20000 && hands < 60; ++tick) {
    step_answered(g, input::Tick{}, now += 0.25);
    if (g.phase() == Phase::GameWon)
      step_answered(g, input::MenuCommand{input::Command::Restart}, now);
    hands += g.phase() == Phase::Deal;
    const PanelMode m = g.panel_mode();
    if (m != PanelMode::BetStayFold && m != PanelMode::CallRaiseFold && m != PanelMode::Ok)
      continue;
    coach::Precision p = coach::precision_for(g.poker());
    p.margin *= 3;
    p.min_kept = 64;
    p.max_kept = 400;
    p.seed = static_cast<std::uint64_t>(tick);
    const coach::Advice advice = coach::advise(g.poker(), p);
    ASSERT_FALSE(advice.figures.empty());
    if (m == PanelMode::BetStayFold) {
      ++free_stays;
      double stay = 0, fold = 0;
      for (const coach::Figure& f : advice.figures) {
        if (f.choice.kind == coach::ChoiceKind::Stay) stay = f.money;
        if (f.choice.kind == coach::ChoiceKind::Fold) fold = f.money;
      }
      EXPECT_LE(fold, stay) << g.phase_name();
      EXPECT_NE(advice.figures.front().choice.kind, coach::ChoiceKind::Fold) << g.phase_name();
    }
    for (const Input& in : coach::inputs_for(g.poker(), advice.figures.front().choice))
      step_answered(g, in, now);
  }
  EXPECT_EQ(hands, 60);
  EXPECT_GT(free_stays, 40);
}

// Her opening bet in the first round needs more than a score of 300 (a pair):
// weak cards cannot have made it.
TEST(Coach, HerBetGivesHandsHerRulesWouldNotBetWeightZero) {
  HandEvent bet;
  bet.move = Move::Bets;
  bet.side = Side::Opponent;
  bet.betting = {Round::First, Side::Opponent, Side::Opponent, Facing::Nothing};
  const HandHistory history{bet};
  struct Case {
    const char* hand;
    double weight;
  } cases[] = {
      {"KH QD 9C 6S 3H", 0},  // king high
      {"AH KD QC JS 9H", 0},  // ace high
      {"2H 2D 9C 6S 3H", 1},  // a pair of twos
      {"KH KD 9C 9S 3H", 1},  // two pairs
  };
  for (const Case& c : cases) {
    Hand h = hand_from_text(c.hand);
    EXPECT_EQ(coach::likelihood(history, h, h), c.weight) << c.hand;
  }

  // A raise on the player's raise is sure above 1000, else one time in four.
  HandEvent raise;
  raise.move = Move::Raises;
  raise.side = Side::Opponent;
  raise.betting = {Round::First, Side::Player, Side::Opponent, Facing::Raise};
  raise.pot_before = 40;
  raise.player_last_bet = 10;
  EXPECT_EQ(coach::likelihood({raise}, hand_from_text("KH KD KC 6S 3H"),
                              hand_from_text("KH KD KC 6S 3H")),
            1);
  EXPECT_EQ(coach::likelihood({raise}, hand_from_text("KH KD 9C 6S 3H"),
                              hand_from_text("KH KD 9C 6S 3H")),
            0.25);
  // Her change of one card at the draw says two pairs: a pair cannot.
  HandEvent changed;
  changed.move = Move::Changes;
  changed.side = Side::Opponent;
  changed.amount = 1;
  EXPECT_EQ(coach::likelihood({changed}, hand_from_text("KH KD 9C 9S 3H"),
                              hand_from_text("KH KD 9C 9S 4H")),
            1);
  EXPECT_EQ(coach::likelihood({changed}, hand_from_text("KH KD 9C 6S 3H"),
                              hand_from_text("KH KD 9C 6S 4H")),
            0);
}

}  // namespace
}  // namespace lumora::testing
