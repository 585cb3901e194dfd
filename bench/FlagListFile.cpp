/*
 * Builds flag lists in memory: the file text and, beside it, the table that loading the text
 * should give, so a loader's result can be checked against it. Each line draws a label, filler
 * words and three keys, and every key goes into the table before the next one is drawn. All draws
 * come from one generator with a fixed seed, so adding, removing or reordering a draw changes
 * everything after it.
 */
#include "FlagListFile.h"

#include <stdio.h>

#include <random>
#include <unordered_map>

namespace {

const char* const kLabels[] = {"Alpha", "Beta",  "Gamma", "Delta", "Epsilon", "Zeta",
                               "Eta",   "Theta", "Iota",  "Kappa", "Lambda",  "Omikron"};
const char* const kWords[] = {"outpost", "near", "the",   "rim",  "landing", "zone",
                              "of",      "old",  "trade", "post", "beyond",  "belt",
                              "mining",  "camp", "north", "gate", "shipyard"};
const char* const kSyllables[] = {"ra", "vo", "ki", "ne", "su", "lo", "mi", "ta", "de",
                                  "zo", "pe", "ni", "gu", "fa", "be", "ti", "mo", "xa",
                                  "ly", "ko", "ar", "en", "ul", "is", "or"};
const size_t kRandomLabels = 500;
const unsigned kRepeatedKeysPercent = 13;

template <typename T, size_t N>
size_t CountOf(T (&)[N]) {
  return N;
}

// Label `n` of the random lists: three syllables, the first two telling it apart.
std::string RandomLabel(size_t n) {
  // Pairs of first syllables repeat only from n = 625 on, so kRandomLabels must not exceed that.
  // For n = 27 the indexes are 2, 1 and 189 % 25 = 14, giving "Kivobe".
  std::string label =
      std::string(kSyllables[n % 25]) + kSyllables[n / 25 % 25] + kSyllables[n * 7 % 25];
  label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

class CGenerator {
 public:
  CGenerator(FlagListKind kind, size_t lines) : m_kind(kind), m_lines(lines), m_random(20240611u) {}

  CFlagList Make() {
    m_list.m_text.reserve(m_lines * 60);
    m_list.m_entries.reserve(3 * m_lines);
    for (size_t number = 1; number <= m_lines; ++number) AddLine(number);
    // Moving empties m_list while m_places keeps its keys, so a generator can make only one list.
    return std::move(m_list);
  }

 private:
  void AddLine(size_t number) {
    const std::string label = m_kind == flagListSequential
                                  ? kLabels[m_random() % CountOf(kLabels)]
                                  : RandomLabel(m_random() % kRandomLabels);
    std::string words;
    for (unsigned count = 2 + m_random() % 3; count > 0; --count) {
      words += kWords[m_random() % CountOf(kWords)];
      words += ' ';
    }
    std::string keys[3];
    const char prefixes[3] = {'P', 'S', 'F'};
    for (int k = 0; k < 3; ++k) {
      keys[k] = m_kind == flagListSequential ? prefixes[k] + std::to_string(number) : RandomKey();
      Store(keys[k], label);
    }
    char line[512];
    const int length =
        snprintf(line, sizeof line, "%zu) %s %s(%s\\%s\\%s)\r\n", number, label.c_str(),
                 words.c_str(), keys[0].c_str(), keys[1].c_str(), keys[2].c_str());
    // snprintf returns the untruncated length, so the longest line must fit in the buffer.
    m_list.m_text.append(line, static_cast<size_t>(length));
    m_list.m_lineCount = number;
  }

  // Now and then a key an earlier line named, else seven random digits that
  // no line named yet: the share of repeated keys is the same at every size.
  std::string RandomKey() {
    // The emptiness test keeps the modulo below from dividing by zero; the first key is therefore
    // new.
    if (!m_list.m_entries.empty() && m_random() % 100 < kRepeatedKeysPercent) {
      return m_list.m_entries[m_random() % m_list.m_entries.size()].first;
    }
    // Redraws until the key is unused, so the distinct keys must stay well below the 9,000,000
    // possible.
    for (;;) {
      std::string key = std::to_string(1000000 + m_random() % 9000000);
      if (m_places.find(key) == m_places.end()) return key;
    }
  }

  void Store(const std::string& key, const std::string& label) {
    // For a known key emplace changes nothing and returns the existing place, where the later
    // label replaces the earlier one.
    const auto found = m_places.emplace(key, m_list.m_entries.size());
    if (found.second) {
      m_list.m_entries.emplace_back(key, label);
    } else {
      m_list.m_entries[found.first->second].second = label;
    }
  }

  FlagListKind m_kind;
  size_t m_lines;
  std::mt19937 m_random;
  CFlagList m_list;
  std::unordered_map<std::string, size_t> m_places;  // key -> its place in m_entries
};

}  // namespace

const char* FlagListKindName(FlagListKind kind) {
  return kind == flagListSequential ? "sequential" : "random";
}

CFlagList CFlagList::Lines(size_t lines, FlagListKind kind) {
  return CGenerator(kind, lines).Make();
}
