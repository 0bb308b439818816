// The keys the game tells of: How to Play shows the program's own list,
// and the manual page and the README must say the same keys, in the same
// order, with the same words.
#include "table/key_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lumora::testing {
namespace {

struct Said {
  std::string keys, does;
  friend bool operator==(const Said&, const Said&) = default;
};

void PrintTo(const Said& s, std::ostream* os) {
  *os << "\"" << s.keys << "\": \"" << s.does << "\"";
}

std::vector<std::string> lines_of(const char* file) {
  std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/" + file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Said> from_the_program() {
  std::vector<Said> all;
  for (const KeyHelp& k : key_list()) all.push_back({std::string(k.keys), std::string(k.does)});
  return all;
}

// The KEYS section: `.TP`, `.B "keys"` or `.B keys`, then the text.
std::vector<Said> from_the_manual_page() {
  std::vector<Said> all;
  bool in_keys = false;
  const std::regex bold(R"re(^\.B "?([^"]*)"?$)re");
  for (const std::string& line : lines_of("data/lumora.6.in")) {
    if (line.starts_with(".SH")) in_keys = line == ".SH KEYS";
    if (!in_keys || line.starts_with(".SH") || line == ".TP") continue;
    std::smatch m;
    if (std::regex_match(line, m, bold)) {
      all.push_back({m[1], ""});
    } else if (!all.empty()) {
      all.back().does += (all.back().does.empty() ? "" : " ") + line;
    }
  }
  return all;
}

// The list after "The keys", up to the blank line: `- **keys**: text`,
// wrapped onto lines that begin with two blanks.
std::vector<Said> from_the_readme() {
  std::vector<Said> all;
  bool in_keys = false;
  const std::regex item(R"(^- \*\*(.*)\*\*: (.*)$)");
  for (const std::string& line : lines_of("README.md")) {
    if (line.starts_with("The keys (")) {
      in_keys = true;
      continue;
    }
    if (!in_keys) continue;
    if (line.empty()) break;
    std::smatch m;
    if (std::regex_match(line, m, item)) {
      all.push_back({m[1], m[2]});
    } else if (!all.empty() && line.starts_with("  ")) {
      all.back().does += " " + line.substr(2);
    }
  }
  return all;
}

TEST(KeyList, TheManualPageAndTheReadmeSayTheProgramsKeys) {
  const std::vector<Said> program = from_the_program();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(from_the_manual_page(), program);
  EXPECT_EQ(from_the_readme(), program);
}

}  // namespace
}  // namespace lumora::testing
