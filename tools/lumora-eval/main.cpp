// lumora-eval: names and scores poker hands with the game's own evaluator, to
// check it against other references and to time it on large inputs.
//
// Reads hands from standard input, one per line, written as "AH KS QD JC 10S"
// in either case. For each hand it prints one line: the hand, its name and
// its score, separated by tabs. Blank lines and lines starting with '#' are
// skipped. A line that is not a hand gets one line on standard error naming
// the line, and reading goes on. The exit status is 0 when every line was
// read, 1 when some line was not, 2 when the command line is wrong, 3 when
// standard input could not be read or standard output could not be written
// (a directory or a closed descriptor for input, a full disk for output),
// with one line on standard error saying which.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "cards/card_text.h"
#include "cards/evaluator.h"

namespace {

constexpr std::string_view kUsage =
    "usage: lumora-eval < hands\n"
    "Reads one hand per line (e.g. \"AH KS QD JC 10S\") and prints the hand, its name\n"
    "and its score, separated by tabs.\n";

// The shortest text that reads back as the same score: "2169", "511.8".
std::string score_text(double score) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, score);
  return std::string(buffer, end);
}

bool skipped(std::string_view line) {
  std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::string_view arg = argv[1];
    bool help = arg == "-h" || arg == "--help";
    (help ? std::cout : std::cerr) << kUsage;
    return help ? 0 : 2;
  }
  std::ios::sync_with_stdio(false);

  bool all_read = true;
  std::string line;
  for (long number = 1; std::cout && std::getline(std::cin, line); ++number) {
    if (skipped(line)) continue;
    lumora::ParsedHand hand = lumora::parse_hand(line);
    if (!hand.ok()) {
      std::cerr << "lumora-eval: line " << number << ": " << hand.error << '\n';
      all_read = false;
      continue;
    }
    const lumora::HandRank rank = lumora::evaluate(hand.hand);
    std::cout << lumora::hand_text(hand.hand) << '\t' << lumora::category_name(rank.category)
              << '\t' << score_text(lumora::score(rank)) << '\n';
  }
  // Reading stops early when the output fails. Otherwise getline sets only
  // eofbit and failbit at the end of the input; badbit, or failbit without
  // eofbit, means a read failed.
  if (!std::cout.flush()) {
    std::cerr << "lumora-eval: standard output could not be written\n";
    return 3;
  }
  if (std::cin.bad() || !std::cin.eof()) {
    std::cerr << "lumora-eval: standard input could not be read\n";
    return 3;
  }
  return all_read ? 0 : 1;
}
