// The table in words for screen readers: the cards by name and state, the
// buttons by what their pictures show, the labels' texts, hidden controls.
#include "table/table_description.h"

#include <functional>

#include "cards/card_text.h"
#include "hand_test_support.h"
#include "table/pictures.h"

namespace lumora::testing {
namespace {

class TableDescription : public HandTest {
 protected:
  std::vector<TableControl> all() const { return describe_table(table()); }
  TableControl find(ControlKind kind, int index = 0) const {
    for (const auto& c : all()) {
      if (c.kind == kind && c.index == index) return c;
    }
    ADD_FAILURE() << "no such control";
    return {};
  }
  std::vector<std::string> names(ControlKind kind) const {
    std::vector<std::string> out;
    for (const auto& c : all()) {
      if (c.kind == kind) out.push_back(c.name);
    }
    return out;
  }
};

TEST_F(TableDescription, TheSameControlsAlwaysInTheSameOrder) {
  start();
  auto before = all();
  ASSERT_EQ(before.size(), 25u);
  EXPECT_EQ(before.front().kind, ControlKind::TitlePicture);
  EXPECT_TRUE(before.front().visible);
  EXPECT_FALSE(find(ControlKind::LevelClip).visible);
  EXPECT_EQ(
      names(ControlKind::MediaButton),
      (std::vector<std::string>{"Audio on/off", "Stop", "Play", "Pause", "Full screen video"}));
  tick(26);
  auto after = all();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].kind, before[i].kind);
    EXPECT_EQ(after[i].index, before[i].index);
  }
  EXPECT_FALSE(after.front().visible);  // the title went with the first clip
}

TEST_F(TableDescription, CardsButtonsAndLabelsThroughAHand) {
  start_hand(true, "7D 5S 4H 3C 2C", "AH QD 8S 6C 10S");
  tick();
  EXPECT_EQ(names(ControlKind::PlayerCard),
            (std::vector<std::string>{"Ace of hearts", "Queen of diamonds", "8 of spades",
                                      "6 of clubs", "10 of spades"}));
  EXPECT_EQ(find(ControlKind::PlayerCard, 0).description, "your card");
  EXPECT_EQ(names(ControlKind::ActionButton), (std::vector<std::string>{"Bet", "Stay", "Fold"}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(find(ControlKind::ActionButton, i).visible);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(find(ControlKind::StakeButton, i).visible);
  EXPECT_EQ(find(ControlKind::MessageLine).name, "Your cards. Make your choice");
  EXPECT_EQ(find(ControlKind::LevelLabel).name, "Level: 1");
  EXPECT_EQ(find(ControlKind::PotLabel).name, "Pot: 10");
  EXPECT_EQ(find(ControlKind::PlayerMoneyLabel).name, "Your money: 95");
  EXPECT_EQ(find(ControlKind::OpponentMoneyLabel).name, "Opponent's money: 95");

  send(input::ActionButtonPressed{0});
  EXPECT_TRUE(find(ControlKind::ActionButton, 0).pressed);
  EXPECT_EQ(find(ControlKind::ActionButton, 0).name, "Bet");
  send(input::ActionButtonReleased{0});
  EXPECT_FALSE(find(ControlKind::ActionButton, 0).visible);
  EXPECT_EQ(names(ControlKind::StakeButton),
            (std::vector<std::string>{"5", "10", "15", "20", "25"}));
  EXPECT_TRUE(find(ControlKind::StakeButton, 4).visible);
  choose_stake(10);
  tick();  // a weak hand, a bet under 20: she calls
  ASSERT_EQ(game().phase(), Phase::ChooseCardsToChange);
  tick(4);
  ASSERT_EQ(game().panel_mode(), PanelMode::Ok);
  EXPECT_EQ(find(ControlKind::ActionButton, 0).name, "Ok");
  EXPECT_TRUE(find(ControlKind::PlayerCard, 1).markable);

  // A marked card shows its back, but keeps its name for the player.
  click_card(1);
  TableControl marked = find(ControlKind::PlayerCard, 1);
  EXPECT_EQ(marked.name, "Queen of diamonds, marked to change");
  EXPECT_TRUE(marked.marked);
  EXPECT_EQ(picture_of(table().cards[1]).sheet, Sheet::CardBacks);
  click_card(1);
  EXPECT_EQ(find(ControlKind::PlayerCard, 1).name, "Queen of diamonds");
  EXPECT_FALSE(find(ControlKind::PlayerCard, 1).marked);
  click_card(2);
  ok();
  random.strict = false;  // her new cards and the player's are any
  tick();
  ASSERT_EQ(game().phase(), Phase::TurnUpNewCards);
  // The new card is not known until it is turned up.
  EXPECT_EQ(find(ControlKind::PlayerCard, 2).name, "face down");
  EXPECT_FALSE(find(ControlKind::PlayerCard, 2).markable);
  EXPECT_FALSE(find(ControlKind::ActionButton, 0).visible);
}

// --- Her cards, for as long as they lie on the table ------------------------

struct HerCards {
  const char* name;
  bool wins_the_game;  // the deal after the showdown wins the game
  // Every phase after the showdown in which her cards lie face up, in order.
  std::vector<Phase> phases;
};

void PrintTo(const HerCards& c, std::ostream* os) {
  *os << c.name;
}

class HerCardsOnTheTable : public TableDescription,
                           public ::testing::WithParamInterface<HerCards> {};

// Her cards come up one a tick at the showdown, each named as hers, and stay
// hers until the next deal clears the table: through the wait and the deal's
// own phase, or after a won game for good.
TEST_P(HerCardsOnTheTable, AreNamedAsHersInEveryPhaseUntilTheNextDeal) {
  const HerCards& c = GetParam();
  start_hand(true, "7D 5S 4H 3C 2C", "QH QD 8S 6C 3D");
  tick();
  bet(5);
  tick(5);
  ok();
  script_cards(random, "6S 5D 4S 2D");
  tick(2);
  stay();
  tick();  // she stays too: the showdown
  random.strict = false;
  const Hand hers = game().hand(Side::Opponent);
  tick_until(Phase::TurnUpOpponentCards);
  if (c.wins_the_game) arrange({200, 0, 0}, 7);

  // One of her cards comes up with each of the first five ticks.
  std::vector<Phase> seen;
  for (int turned = 1; turned <= 40; ++turned) {
    tick();
    if (seen.empty() || seen.back() != game().phase()) seen.push_back(game().phase());
    if (game().phase() == Phase::LayCardBacks) break;
    SCOPED_TRACE(game().phase_name());
    for (int i = 0; i < kHandSize; ++i) {
      const TableControl card = find(ControlKind::PlayerCard, i);
      ASSERT_TRUE(card.visible);
      if (i < turned) {
        ASSERT_EQ(card.name, card_name(hers[i]));
        ASSERT_EQ(card.description, "opponent's card");
      } else {
        ASSERT_EQ(card.name, "face down");
      }
    }
  }
  // The deal clears the table: no card of hers is left to name.
  if (!c.wins_the_game) {
    for (int i = 0; i < kHandSize; ++i) EXPECT_FALSE(find(ControlKind::PlayerCard, i).visible);
  }
  EXPECT_EQ(seen, c.phases);
}

const HerCards kHerCards[] = {
    {"AHandGoesOn",
     false,
     {Phase::TurnUpOpponentCards, Phase::AwardPot, Phase::WaitAfterShowdown, Phase::Deal,
      Phase::LayCardBacks}},
    {"AWonGame",
     true,
     {Phase::TurnUpOpponentCards, Phase::AwardPot, Phase::WaitAfterShowdown, Phase::Deal,
      Phase::GameWon}},
};

INSTANTIATE_TEST_SUITE_P(Table, HerCardsOnTheTable, ::testing::ValuesIn(kHerCards),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::testing

namespace lumora::testing {
namespace {

// The coach's hint rides on the description of the places it points at;
// it is said once, however many places carry it.
// Once the game is won, the message line (and with it the table, for
// Where Am I) says what the player can do next; before, it says nothing
// beside its text.
TEST(TableDescriptionWon, SaysWhatComesNext) {
  auto message_of = [](const TableModel& t) {
    for (const TableControl& c : describe_table(t))
      if (c.kind == ControlKind::MessageLine) return c;
    return TableControl{};
  };
  TableModel playing;
  playing.message = "I Stay... and you?";
  EXPECT_EQ(message_of(playing).description, "");
  TableModel won;
  won.message = kGameWonMessage;
  const TableControl said = message_of(won);
  EXPECT_EQ(said.name, "You win the game!");
  EXPECT_NE(said.description.find("Restart Game in the Options menu"), std::string::npos);
  EXPECT_NE(said.description.find("Esc or Del ends the program"), std::string::npos);
}

TEST(SpokenChange, TheCoachsHintIsSaidOnce) {
  TableModel t;
  t.action_buttons[0] = {ButtonFace::Ok, true, false};
  for (CardPlace& c : t.cards) c = {true, Side::Player, {1, 1}, true, false};
  const std::vector<TableControl> before = describe_table(t);
  std::vector<TableControl> after = before;
  for (TableControl& c : after) {
    if (c.kind == ControlKind::ActionButton && c.index == 0)
      c.description = "Hint: Change the 2nd card";
    if (c.kind == ControlKind::PlayerCard && c.index == 1)
      c.description += ", Hint: Change the 2nd card";
  }
  EXPECT_EQ(spoken_change(before, after), "Hint: Change the 2nd card");
  EXPECT_EQ(spoken_change(after, after), "");
}

}  // namespace
}  // namespace lumora::testing

namespace lumora::testing {
namespace {

// The lines a screen reader hears as the table changes look by look. Each
// step changes the table (or not), then looks at it at a tick or after a
// key, with the player at the table or away from it.
struct Step {
  std::function<void(TableModel&)> change;
  bool at_tick = true;
  bool may_speak = true;
};

struct NarrationCase {
  const char* name;
  std::function<void(TableModel&)> before;
  std::vector<Step> steps;
  std::vector<std::string> lines;  // every line said, in order
};

Card card(const char* text) {
  return *parse_card(text);
}

void deal(TableModel& t, int i, const char* c) {
  t.cards[i] = {true, Side::Player, card(c), true, false};
}

const char* const kHand[] = {"AS", "KD", "7C", "7H", "2S"};

std::vector<Step> dealt_one_a_tick() {
  std::vector<Step> steps;
  for (int i = 0; i < kHandSize; ++i) {
    steps.push_back({[i](TableModel& t) {
      t.message = "Your cards.";
      deal(t, i, kHand[i]);
    }});
  }
  steps.push_back({[](TableModel&) {}});  // a tick with nothing new
  return steps;
}

const NarrationCase kNarrations[] = {
    {"AHandIsSaidAfterItsFifthCard",
     [](TableModel&) {},
     dealt_one_a_tick(),
     {"Your cards. Ace of spades. King of diamonds. 7 of clubs. 7 of hearts. 2 of spades"}},
    {"ThePotOnceBothStakesAreIn",
     [](TableModel& t) { t.pot = 10; },
     {{[](TableModel& t) {
        t.message = "I Call";
        t.pot = 35;
        t.player_money = 75;
      }},
      {[](TableModel& t) {
        t.pot = 60;
        t.opponent_money = 75;
      }},
      {[](TableModel&) {}},
      {[](TableModel&) {}}},
     {"I Call. Pot: 60. Opponent's money: 75. Your money: 75"}},
    {"EveryMessageShownOnTheWayInItsOrder",
     [](TableModel&) {},
     {{[](TableModel& t) { t.message = "My cards..."; }},
      {[](TableModel& t) { t.message = "Sorry. I win."; }},
      {[](TableModel&) {}}},
     {"My cards... Sorry. I win."}},
    {"AMessageTheNextRepeatsIsNotSaidApart",
     [](TableModel&) {},
     {{[](TableModel& t) { t.message = "Your cards."; }},
      {[](TableModel& t) { t.message = "Your cards. Make your choice"; }},
      {[](TableModel&) {}}},
     {"Your cards. Make your choice"}},
    {"AKeyIsNotATickAndTheLineWaits",
     [](TableModel&) {},
     {{[](TableModel& t) { t.pot = 15; }}, {[](TableModel&) {}, false}, {[](TableModel&) {}}},
     {"Pot: 15"}},
    {"AwayFromTheTableTheChangesWaitAndComeAsOne",
     [](TableModel& t) { t.pot = 10; },
     {{[](TableModel& t) { t.pot = 20; }, true, false},
      {[](TableModel&) {}, true, false},
      {[](TableModel& t) { t.pot = 30; }, true, false},
      {[](TableModel&) {}, true, false},
      {[](TableModel&) {}, true, true}},
     {"Pot: 30"}},
    {"ACardTurnedDownAndUpAgainIsSaidAgain",
     [](TableModel& t) { deal(t, 0, "AS"); },
     {{[](TableModel& t) { t.cards[0].face_up = false; }},
      {[](TableModel& t) { t.cards[0].face_up = true; }},
      {[](TableModel&) {}}},
     {"Ace of spades"}},
    {"TheFocusedCardIsLeftToTheReader",
     [](TableModel& t) {
       deal(t, 0, "AS");
       deal(t, 1, "KD");
       t.question = PanelQuestion::Ok;
     },
     {{[](TableModel& t) {
        t.cards[0] = {true, Side::Player, card("AS"), false, true};
        t.cards[1] = {true, Side::Player, card("KD"), false, true};
      }},
      {[](TableModel&) {}}},
     {"King of diamonds, marked to change"}},
    {"NothingTwice",
     [](TableModel&) {},
     {{[](TableModel& t) { t.pot = 15; }},
      {[](TableModel&) {}},
      {[](TableModel&) {}},
      {[](TableModel&) {}, false}},
     {"Pot: 15"}},
};

class TableNarrationTest : public ::testing::TestWithParam<NarrationCase> {};

TEST_P(TableNarrationTest, SaysEachChangeOnceWhenItIsWhole) {
  const NarrationCase& c = GetParam();
  TableModel t;
  c.before(t);
  TableNarration heard;
  EXPECT_EQ(heard.look(describe_table(t), true, true), "");  // the first look only notes
  std::vector<std::string> lines;
  for (const Step& s : c.steps) {
    s.change(t);
    const std::vector<TableControl> now = describe_table(t);
    std::string line = heard.look(now, s.at_tick, s.may_speak, attention(now));
    if (!line.empty()) lines.push_back(line);
  }
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Table, TableNarrationTest, ::testing::ValuesIn(kNarrations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::testing
