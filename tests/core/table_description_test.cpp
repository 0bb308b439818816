// The table in words for screen readers: the cards by name and state, the
// buttons by what their pictures show, the labels' texts, hidden controls.
#include "table/table_description.h"

#include "hand_test_support.h"
#include "table/panel.h"

namespace lumora::testing {
namespace {

class TableDescription : public HandTest {
 protected:
  std::vector<TableControl> all() const { return describe_table(game.rec, game.table); }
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
  load();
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

  game.action_button_pressed(0);
  EXPECT_TRUE(find(ControlKind::ActionButton, 0).pressed);
  EXPECT_EQ(find(ControlKind::ActionButton, 0).name, "Bet");
  game.action_button_released(0);
  EXPECT_FALSE(find(ControlKind::ActionButton, 0).visible);
  EXPECT_EQ(names(ControlKind::StakeButton),
            (std::vector<std::string>{"5", "10", "15", "20", "25"}));
  EXPECT_TRUE(find(ControlKind::StakeButton, 4).visible);
  choose_stake(10);
  tick();  // a weak hand, a bet under 20: she calls
  ASSERT_EQ(game.rec.phase, Phase::ChooseCardsToChange);
  tick(4);
  ASSERT_EQ(game.rec.panel_mode, PanelMode::Ok);
  EXPECT_EQ(find(ControlKind::ActionButton, 0).name, "Ok");
  EXPECT_TRUE(find(ControlKind::PlayerCard, 1).markable);

  // A marked card shows its back, but keeps its name for the player.
  game.card_clicked(1);
  TableControl marked = find(ControlKind::PlayerCard, 1);
  EXPECT_EQ(marked.name, "Queen of diamonds, marked to change");
  EXPECT_TRUE(marked.marked);
  EXPECT_EQ(game.table.player_cards[1].picture.sheet, Sheet::CardBacks);
  game.card_clicked(1);
  EXPECT_EQ(find(ControlKind::PlayerCard, 1).name, "Queen of diamonds");
  EXPECT_FALSE(find(ControlKind::PlayerCard, 1).marked);
  game.card_clicked(2);
  ok();
  random.strict = false;  // her new cards and the player's are any
  tick();
  ASSERT_EQ(game.rec.phase, Phase::TurnUpNewCards);
  // The new card is not known until it is turned up.
  EXPECT_EQ(find(ControlKind::PlayerCard, 2).name, "face down");
  EXPECT_FALSE(find(ControlKind::PlayerCard, 2).markable);
  EXPECT_FALSE(find(ControlKind::ActionButton, 0).visible);
}

TEST_F(TableDescription, HerCardsAtTheShowdownAreNamedAsHers) {
  load();
  game.rec.phase = Phase::TurnUpOpponentCards;
  game.table.player_cards[0] = {{Sheet::CardFaces, card_cell(12, 3)}, true};
  game.table.player_cards[1] = {{Sheet::CardBacks, kCardBackCell}, true};
  EXPECT_EQ(find(ControlKind::PlayerCard, 0).name, "King of spades");
  EXPECT_EQ(find(ControlKind::PlayerCard, 0).description, "opponent's card");
  EXPECT_EQ(find(ControlKind::PlayerCard, 1).name, "face down");
  EXPECT_FALSE(find(ControlKind::PlayerCard, 4).visible);
}

}  // namespace
}  // namespace lumora::testing
