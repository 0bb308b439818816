// Playing from the keyboard: which control each key works for each question
// the panel can ask.
#include "table/table_keys.h"

#include "fakes.h"

namespace lumora::testing {
namespace {

using Target = TableKey::Target;

struct KeyCase {
  PanelMode mode;
  int code;
  TableKey expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << panel_mode_name(c.mode) << " key " << c.code;
}

class TableKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TableKeys, WorkTheControlOfThePanelShown) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(table_key(c.mode, c.code), c.expected);
}

const KeyCase kKeys[] = {
    // The action buttons from the top down, in both panels.
    {PanelMode::BetStayFold, '1', {Target::ActionButton, 0}},
    {PanelMode::BetStayFold, '2', {Target::ActionButton, 1}},
    {PanelMode::BetStayFold, '3', {Target::ActionButton, 2}},
    {PanelMode::CallRaiseFold, '1', {Target::ActionButton, 0}},
    {PanelMode::CallRaiseFold, '3', {Target::ActionButton, 2}},
    // Only three of them; Enter presses nothing there.
    {PanelMode::BetStayFold, '4', {}},
    {PanelMode::CallRaiseFold, '0', {}},
    {PanelMode::BetStayFold, '\r', {}},
    // The stakes 5 to 25.
    {PanelMode::Stake, '1', {Target::StakeButton, 0}},
    {PanelMode::Stake, '3', {Target::StakeButton, 2}},
    {PanelMode::Stake, '5', {Target::StakeButton, 4}},
    {PanelMode::Stake, '6', {}},
    {PanelMode::Stake, ' ', {}},
    // The draw: the cards from the left, and Ok.
    {PanelMode::Ok, '1', {Target::PlayerCard, 0}},
    {PanelMode::Ok, '5', {Target::PlayerCard, 4}},
    {PanelMode::Ok, '\r', {Target::ActionButton, 0}},
    {PanelMode::Ok, '\n', {Target::ActionButton, 0}},
    {PanelMode::Ok, ' ', {Target::ActionButton, 0}},
    {PanelMode::Ok, '6', {}},
    // No question asked, or already answered: no key works anything.
    {PanelMode::None, '1', {}},
    {PanelMode::None, ' ', {}},
    {PanelMode::Answered, '2', {}},
    {PanelMode::Answered, '\r', {}},
    // Letters, Esc and characters beyond ASCII are never the panel's.
    {PanelMode::BetStayFold, 't', {}},
    {PanelMode::Ok, 27, {}},
    {PanelMode::Stake, 0x661, {}},  // an Arabic-Indic digit one
};
INSTANTIATE_TEST_SUITE_P(Table, TableKeys, ::testing::ValuesIn(kKeys));

}  // namespace
}  // namespace lumora::testing
