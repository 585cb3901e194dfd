#include "FlagListFile.h"

#include <stdio.h>

#include <random>

namespace {

const char* const kLabels[] = {"Alpha", "Beta",  "Gamma", "Delta", "Epsilon", "Zeta",
                               "Eta",   "Theta", "Iota",  "Kappa", "Lambda",  "Omikron"};
const char* const kWords[] = {"outpost", "near", "the",   "rim",  "landing", "zone",
                              "of",      "old",  "trade", "post", "beyond",  "belt",
                              "mining",  "camp", "north", "gate", "shipyard"};

template <typename T, size_t N>
size_t CountOf(T (&)[N]) {
  return N;
}

}  // namespace

CFlagList::CFlagList(size_t keyCount) {
  // A fixed seed: every run measures the same file.
  std::mt19937 random(20240611u);
  m_entries.reserve(keyCount);
  m_text.reserve(keyCount * 18);
  char line[512];
  for (size_t lineNumber = 1; m_entries.size() < keyCount; ++lineNumber) {
    const std::string label = kLabels[random() % CountOf(kLabels)];
    std::string words;
    for (unsigned count = 2 + random() % 3; count > 0; --count) {
      words += kWords[random() % CountOf(kWords)];
      words += ' ';
    }
    std::string keys[3];
    const char prefixes[3] = {'P', 'S', 'F'};
    for (int k = 0; k < 3; ++k) {
      if (m_entries.size() < keyCount) {
        keys[k] = prefixes[k] + std::to_string(lineNumber);
        m_entries.emplace_back(keys[k], label);
      } else {
        keys[k] = keys[k - 1];
      }
    }
    const int length =
        snprintf(line, sizeof line, "%zu) %s %s(%s\\%s\\%s)\r\n", lineNumber, label.c_str(),
                 words.c_str(), keys[0].c_str(), keys[1].c_str(), keys[2].c_str());
    m_text.append(line, static_cast<size_t>(length));
    m_lineCount = lineNumber;
  }
}
