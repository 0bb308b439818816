// The last round's exact solution: a walk over every move either side may
// make, the same positions met again remembered.
#include "coach/last_round.h"

#include <cstring>
#include <unordered_map>

namespace lumora::coach {

namespace {

constexpr int kBands = opponent::kLastRoundBands;

// A position of the walk: the round, the money moved since the decision
// being judged (what the player put in), and the weights of her hands that
// the moves so far leave.
struct Position {
  LastRoundSpot spot;
  // Only the player's own money. Her bets grow the pot but never this, so every worth below is his
  // gain or loss counted from the moment being judged.
  int paid = 0;
  // These start as the weights handed in. Each of her moves multiplies a band's pair by the chance
  // she makes that move with such a hand, so the player's later choices are weighed by what her
  // play so far makes likely.
  ByBand weights{};
};

// The weights belong to the key because two paths to the same bets can weigh her hands
// differently, and then the player's best move, and so the worth, can differ.
struct PositionKey {
  unsigned char to_act, facing, opener;
  int pot, paid, player_last_bet, opponent_last_bet;
  ByBand weights;
  // Weights compare exactly as doubles, so only paths whose products of chances come out equal
  // share a cached worth.
  bool operator==(const PositionKey& o) const {
    return to_act == o.to_act && facing == o.facing && opener == o.opener && pot == o.pot &&
           paid == o.paid && player_last_bet == o.player_last_bet &&
           opponent_last_bet == o.opponent_last_bet && weights == o.weights;
  }
};

struct PositionHash {
  std::size_t operator()(const PositionKey& k) const {
    // The three enum values go into separate low bits first. Each mix then xors in a 64-bit word
    // and multiplies by a fixed odd constant.
    std::size_t h = k.to_act | k.facing << 2 | k.opener << 5;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
    mix(static_cast<std::uint64_t>(k.pot));
    mix(static_cast<std::uint64_t>(k.paid));
    mix(static_cast<std::uint64_t>(k.player_last_bet) << 8 |
        static_cast<std::uint64_t>(k.opponent_last_bet));
    for (const auto& band : k.weights) {
      for (double w : band) {
        std::uint64_t bits;
        // Each double's bytes are copied, not converted, so weights that differ only in their
        // fractions still hash apart.
        std::memcpy(&bits, &w, sizeof bits);
        mix(bits);
      }
    }
    return h;
  }
};

PositionKey key_of(const Position& p) {
  const BettingRound& b = p.spot.betting;
  return {static_cast<unsigned char>(b.to_act),
          static_cast<unsigned char>(b.facing),
          static_cast<unsigned char>(b.opener),
          p.spot.pot,
          p.paid,
          p.spot.player_last_bet,
          p.spot.opponent_last_bet,
          p.weights};
}

// The end of the hand: the pot to the side named, or to the better hand.
Worth showdown(const Position& p) {
  Worth w;
  for (int k = 0; k < kBands; ++k) {
    // [0] is her hand winning: the player loses what he paid since the decision. [1] is his hand
    // beating hers: he gets back the whole pot, less his own part. With a pot of 30, 10 of it paid
    // here, that gives −10 or +20.
    w.money[k] = {static_cast<double>(-p.paid), static_cast<double>(p.spot.pot - p.paid)};
    w.takes_pot[k] = {0, 1};
  }
  return w;
}

Worth pot_to(const Position& p, Side side) {
  Worth w;
  const bool player = side == Side::Player;
  for (int k = 0; k < kBands; ++k) {
    // Band and showdown don't matter here, so both halves get the same money: the pot less his
    // part if he takes it, or minus his part if she does.
    const double money = player ? p.spot.pot - p.paid : static_cast<double>(-p.paid);
    w.money[k] = {money, money};
    w.takes_pot[k] = {player ? 1.0 : 0.0, player ? 1.0 : 0.0};
  }
  return w;
}

class Walk {
 public:
  // The worth of the position, every move of the player's from here on the
  // best.
  Worth value(const Position& p) {
    const PositionKey key = key_of(p);
    // A position met again through another order of moves returns its stored worth instead of
    // being walked again.
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    // His moves are maximised and hers averaged by her rules' chances.
    Worth w = p.spot.betting.to_act == Side::Player ? best_move(p) : her_moves(p);
    known_.emplace(key, w);
    return w;
  }

  // The worth of one move of the player's.
  Worth after(const Position& p, const Choice& c) {
    // His moves leave the weights untouched: his choice never depends on her cards, so it tells
    // nothing about them.
    Position next = p;
    LastRoundSpot& s = next.spot;
    BettingRound& b = s.betting;
    switch (c.kind) {
      case ChoiceKind::Bet:
        s.pot += c.stake;
        next.paid += c.stake;
        s.player_last_bet = c.stake;
        b = {b.round, b.opener, Side::Opponent, Facing::Bet};
        return value(next);
      case ChoiceKind::Raise:
        // A raise first matches her last bet, then adds his stake. If she bet 5 and he raises 10,
        // pot and paid both grow by 15, and she then faces 10.
        s.pot += s.opponent_last_bet + c.stake;
        next.paid += s.opponent_last_bet + c.stake;
        s.player_last_bet = c.stake;
        b = {b.round, b.opener, Side::Opponent, Facing::Raise};
        return value(next);
      case ChoiceKind::Stay:
        s.player_last_bet = 0;
        // A stay answering her stay ends at the showdown; otherwise the turn passes to her.
        if (b.facing == Facing::Stay) return showdown(next);
        b = {b.round, b.opener, Side::Opponent, Facing::Stay};
        return value(next);
      case ChoiceKind::Call:
        s.pot += s.opponent_last_bet;
        next.paid += s.opponent_last_bet;
        s.player_last_bet = 0;
        return showdown(next);
      case ChoiceKind::Fold:
      case ChoiceKind::Change:
        break;
    }
    // Folding, and any kind not handled above, gives her the pot, so he loses what he put in since
    // the decision.
    return pot_to(next, Side::Opponent);
  }

 private:
  // The player's move: the one worth the most over her hands as weighed
  // here; between two worth the same, the one tried first (staying and
  // calling before betting, folding last).
  Worth best_move(const Position& p) {
    const bool answering =
        p.spot.betting.facing == Facing::Bet || p.spot.betting.facing == Facing::Raise;
    // Call or stay comes first and fold last. Only a strictly greater worth replaces the best, so
    // an equal one keeps the earlier move.
    std::vector<Choice> moves{{answering ? ChoiceKind::Call : ChoiceKind::Stay, 0, {}}};
    for (int i = 0; i < kStakeButtons; ++i)
      moves.push_back({answering ? ChoiceKind::Raise : ChoiceKind::Bet, stake_of_button(i), {}});
    moves.push_back({ChoiceKind::Fold, 0, {}});
    Worth best;
    double best_money = 0;
    bool first = true;
    for (const Choice& c : moves) {
      Worth w = after(p, c);
      // One move is chosen for all bands at once, by the mean over her hands as weighed at this
      // position, since he cannot tell which band she holds.
      const double money = weighted(w.money, p.weights);
      if (first || money > best_money) {
        best = w;
        best_money = money;
        first = false;
      }
    }
    return best;
  }

  // Her move: each she may make, with the chance her rules give it for a
  // hand of each band; her stakes, each as likely, summed over.
  Worth her_moves(const Position& p) {
    const LastRoundSpot& s = p.spot;
    const BettingRound& b = s.betting;
    std::array<opponent::Odds, kBands> odds;
    for (int k = 0; k < kBands; ++k)
      odds[k] = opponent::odds({b, opponent::band_score(k), s.pot, s.player_last_bet});
    Worth total;
    for (Move move : {Move::Bets, Move::Stays, Move::Raises, Move::Calls, Move::Folds}) {
      std::array<double, kBands> chance{};
      bool possible = false;
      for (int k = 0; k < kBands; ++k) {
        chance[k] = odds[k].of(move);
        possible = possible || chance[k] > 0;
      }
      // A move no band of hers can make is skipped, and nothing is walked for it.
      if (!possible) continue;
      Position next = p;
      for (int k = 0; k < kBands; ++k) {
        // Scaling both halves of a band by her chance makes every later choice of his weigh only
        // hands that would have made this move.
        next.weights[k][0] *= chance[k];
        next.weights[k][1] *= chance[k];
      }
      Worth w;
      if (move == Move::Bets || move == Move::Raises) {
        w = her_stakes(next, move);
      } else {
        w = her_move(next, move);
      }
      for (int k = 0; k < kBands; ++k) {
        for (int beaten = 0; beaten < 2; ++beaten) {
          // A band's worth is the sum over her moves of the move's chance for that band times its
          // worth.
          total.money[k][beaten] += chance[k] * w.money[k][beaten];
          total.takes_pot[k][beaten] += chance[k] * w.takes_pot[k][beaten];
        }
      }
    }
    return total;
  }

  Worth her_stakes(const Position& p, Move move) {
    Worth total;
    for (int i = 0; i < kStakeButtons; ++i) {
      const int stake = stake_of_button(i);
      // Her stake is drawn apart from her band, so the weights stay as they are. Only the worths
      // are averaged by each stake's chance.
      const double chance = opponent::stake_chance(stake);
      Position next = p;
      LastRoundSpot& s = next.spot;
      BettingRound& b = s.betting;
      if (move == Move::Bets) {
        s.pot += stake;
        b = {b.round, b.opener, Side::Player, Facing::Bet};
      } else {
        // Her raise, like his, matches his last bet before adding her stake. None of her money
        // enters paid.
        s.pot += s.player_last_bet + stake;
        b = {b.round, b.opener, Side::Player, Facing::Raise};
      }
      s.opponent_last_bet = stake;
      const Worth w = value(next);
      for (int k = 0; k < kBands; ++k) {
        for (int beaten = 0; beaten < 2; ++beaten) {
          total.money[k][beaten] += chance * w.money[k][beaten];
          total.takes_pot[k][beaten] += chance * w.takes_pot[k][beaten];
        }
      }
    }
    return total;
  }

  Worth her_move(const Position& p, Move move) {
    Position next = p;
    LastRoundSpot& s = next.spot;
    BettingRound& b = s.betting;
    switch (move) {
      case Move::Stays:
        s.opponent_last_bet = 0;
        if (b.facing == Facing::Stay) return showdown(next);
        b = {b.round, b.opener, Side::Player, Facing::Stay};
        return value(next);
      case Move::Calls:
        s.pot += s.player_last_bet;
        s.opponent_last_bet = 0;
        return showdown(next);
      default:
        return pot_to(next, Side::Player);  // she folds
    }
  }

  // The cache lasts as long as one Walk. A call of last_round_worth shares it across every choice
  // it judges.
  std::unordered_map<PositionKey, Worth, PositionHash> known_;
};

}  // namespace

double weighted(const ByBand& values, const ByBand& weights) {
  double sum = 0, total = 0;
  for (int k = 0; k < kBands; ++k) {
    for (int beaten = 0; beaten < 2; ++beaten) {
      sum += weights[k][beaten] * values[k][beaten];
      total += weights[k][beaten];
    }
  }
  // With two weights of 1 and 3 against the values −10 and 20, this gives (−10+60)/4 = 12.5. With
  // no weight at all, it gives 0 instead of dividing by zero.
  return total > 0 ? sum / total : 0;
}

Worth last_round_value(const LastRoundSpot& spot, const ByBand& weights) {
  Walk walk;
  // paid starts at 0, so the worth is counted from this spot.
  return walk.value({spot, 0, weights});
}

std::vector<Worth> last_round_worth(const LastRoundSpot& spot, const ByBand& weights,
                                    const std::vector<Choice>& choices) {
  Walk walk;
  const Position root{spot, 0, weights};
  std::vector<Worth> out;
  out.reserve(choices.size());
  // One walk serves every choice, so a position that several choices reach is solved only once.
  for (const Choice& c : choices) out.push_back(walk.after(root, c));
  return out;
}

}  // namespace lumora::coach
