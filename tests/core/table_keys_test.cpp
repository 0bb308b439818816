// Playing from the keyboard: which control each key works for each question
// the panel can ask.
#include "table/table_keys.h"

#include "hand_test_support.h"

namespace lumora::testing {
namespace {

using Target = TableKey::Target;

struct KeyCase {
  PanelQuestion question;
  int code;
  TableKey expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  static const char* const names[] = {"None", "BetStayFold", "CallRaiseFold", "Ok", "Stake"};
  *os << names[static_cast<int>(c.question)] << " key " << c.code;
}

class TableKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TableKeys, WorkTheControlOfThePanelShown) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(table_key(c.question, c.code), c.expected);
}

const KeyCase kKeys[] = {
    // The action buttons from the top down, in both panels.
    {PanelQuestion::BetStayFold, '1', {Target::ActionButton, 0}},
    {PanelQuestion::BetStayFold, '2', {Target::ActionButton, 1}},
    {PanelQuestion::BetStayFold, '3', {Target::ActionButton, 2}},
    {PanelQuestion::CallRaiseFold, '1', {Target::ActionButton, 0}},
    {PanelQuestion::CallRaiseFold, '3', {Target::ActionButton, 2}},
    // Only three of them; Enter presses nothing there.
    {PanelQuestion::BetStayFold, '4', {}},
    {PanelQuestion::CallRaiseFold, '0', {}},
    {PanelQuestion::BetStayFold, '\r', {}},
    // The stakes 5 to 25.
    {PanelQuestion::Stake, '1', {Target::StakeButton, 0}},
    {PanelQuestion::Stake, '3', {Target::StakeButton, 2}},
    {PanelQuestion::Stake, '5', {Target::StakeButton, 4}},
    {PanelQuestion::Stake, '6', {}},
    {PanelQuestion::Stake, ' ', {}},
    // The draw: the cards from the left, and Ok.
    {PanelQuestion::Ok, '1', {Target::PlayerCard, 0}},
    {PanelQuestion::Ok, '5', {Target::PlayerCard, 4}},
    {PanelQuestion::Ok, '\r', {Target::ActionButton, 0}},
    {PanelQuestion::Ok, '\n', {Target::ActionButton, 0}},
    {PanelQuestion::Ok, ' ', {Target::ActionButton, 0}},
    {PanelQuestion::Ok, '6', {}},
    // No question asked, or already answered: no key works anything.
    {PanelQuestion::None, '1', {}},
    {PanelQuestion::None, ' ', {}},
    {PanelQuestion::None, '2', {}},
    {PanelQuestion::None, '\r', {}},
    // Letters, Esc and characters beyond ASCII are never the panel's.
    {PanelQuestion::BetStayFold, 't', {}},
    {PanelQuestion::Ok, 27, {}},
    {PanelQuestion::Stake, 0x661, {}},  // an Arabic-Indic digit one
};
INSTANTIATE_TEST_SUITE_P(Table, TableKeys, ::testing::ValuesIn(kKeys));

// The keys follow the question the panel asks, and none is asked once the
// player has answered.
TEST_F(HandTest, TheQuestionFollowsThePanel) {
  start_hand(true, "KD JS 8H 5C 3H", "QH QD 8S 6C 3D");
  EXPECT_EQ(table().question, PanelQuestion::None);
  tick();
  EXPECT_EQ(table().question, PanelQuestion::BetStayFold);
  press_release(0);
  EXPECT_EQ(table().question, PanelQuestion::Stake);
  choose_stake(5);
  EXPECT_EQ(table().question, PanelQuestion::None);
  tick(5);  // she calls; the draw asks
  EXPECT_EQ(table().question, PanelQuestion::Ok);
  ok();
  EXPECT_EQ(table().question, PanelQuestion::None);
}

}  // namespace
}  // namespace lumora::testing
