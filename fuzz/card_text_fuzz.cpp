// Any bytes as a line of lumora-eval's input, and as one card: a hand that
// reads is five different real cards and prints as text that reads back as
// the same hand; a card that reads prints back the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cards/card_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  lumora::ParsedHand hand = lumora::parse_hand(text);
  if (hand.ok()) {
    const lumora::Hand& cards = hand.hand;
    for (int i = 0; i < 5; ++i) {
      if (cards[i].rank < 0 || cards[i].rank > 12 || cards[i].suit < 0 || cards[i].suit > 3)
        std::abort();
      for (int j = 0; j < i; ++j) {
        if (cards[i] == cards[j]) std::abort();
      }
    }
    lumora::ParsedHand again = lumora::parse_hand(lumora::hand_text(cards));
    if (!again.ok() || again.hand != cards) std::abort();
  } else if (hand.error.empty()) {
    std::abort();
  }

  if (auto card = lumora::parse_card(text)) {
    auto again = lumora::parse_card(lumora::card_text(card->rank, card->suit));
    if (!again || again->rank != card->rank || again->suit != card->suit) std::abort();
  }
  return 0;
}
