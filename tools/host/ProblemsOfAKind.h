// Of the problems of one kind that a part of the host finds, the first few are
// named and the rest counted: a game file or a request with millions of faults
// costs no more to report than one with a few.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

// How many of one kind are named.
const size_t kProblemsOfAKindNamed = 5;

class CProblemsOfAKind {
 public:
  explicit CProblemsOfAKind(std::vector<std::string>& problems) : m_problems(problems) {}

  // The problem `describe()` makes, while fewer than kProblemsOfAKindNamed of
  // its kind are named; else it is only counted. True for one that is named.
  template <typename Describe>
  bool Add(Describe describe) {
    if (++m_count > kProblemsOfAKindNamed) return false;
    m_problems.push_back(describe());
    return true;
  }

  // After the last: "and N more <more>" where some were only counted.
  void Finish(const std::string& more) {
    if (m_count > kProblemsOfAKindNamed) {
      m_problems.push_back("and " + std::to_string(m_count - kProblemsOfAKindNamed) + " more " +
                           more);
    }
    m_count = 0;
  }

  size_t Count() const { return m_count; }

 private:
  std::vector<std::string>& m_problems;
  size_t m_count = 0;
};
