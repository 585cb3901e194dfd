// What the host's compiler accepts, though it looks like what the rules
// refuse: the check must pass this source.
#include <string.h>

#include <afxwin.h>

// A void function that ends with a plain return.
void Notify() {}
void Forward() {
  Notify();
  return;
}

// Constants of a class as an enumerator, or initialised where defined.
class CLimits {
 public:
  enum { kMostKeys = 3 };
  static const int kMostLabels;
};
const int CLimits::kMostLabels = 4096;

// A class template with ordinary members, a full specialisation, and a
// function template called with its argument deduced.
template <class T>
class CBox {
 public:
  explicit CBox(const T& value) : m_value(value) {}
  const T& Get() const { return m_value; }

 private:
  T m_value;
};
template <>
class CBox<bool> {
 public:
  explicit CBox(bool value) : m_value(value ? 1 : 0) {}
  bool Get() const { return m_value != 0; }

 private:
  int m_value;
};
template <class T>
T Twice(const T& value) {
  return value + value;
}

// An override that returns what its base returns, once through a typedef.
typedef int COUNT;
class CShape {
 public:
  virtual ~CShape() {}
  virtual CShape* Clone() const { return new CShape(*this); }
  virtual int Corners() const { return 0; }
};
class CSquare : public CShape {
 public:
  virtual CShape* Clone() const { return new CSquare(*this); }
  virtual COUNT Corners() const { return 4; }
};

// A pointer to a member of a class that is defined already.
typedef CShape* (CShape::*CLONER)() const;
struct CLONER_ENTRY {
  LPCTSTR lpszName;
  CLONER pfnCloner;
};

// Loops in blocks of their own, a loop's name used again only as a member
// through this, or as a global through ::, and a block's own declaration.
int g_count = 0;
class CCounter {
 public:
  CCounter() : m_total(0) {}
  int Count(const char* text) {
    int sum = 0;
    {
      for (int i = 0; text[i] != '\0'; ++i) sum += 1;
    }
    {
      for (int i = 0; text[i] != '\0'; ++i) sum += 1;
    }
    for (int m_total = 0; m_total < 2; ++m_total) sum += m_total;
    this->m_total += sum;
    for (int g_count = 0; g_count < 2; ++g_count) sum += g_count;
    ::g_count += sum;
    {
      int g_count = 5;
      sum += g_count;
    }
    return sum;
  }

 private:
  int m_total;
};

// That compiler's own 64-bit integer; "long long" in a text and a comment.
__int64 CountBytes(int blocks) { return blocks * 4096i64; }
const char kTypeName[] = "long long";

// A macro with a fixed number of arguments, and C functions by their C names.
#define LENGTH_OF(text) static_cast<int>(strlen(text))
int Lengths(const char* text) {
  return LENGTH_OF(text) + static_cast<int>(::strlen(text)) + CBox<int>(1).Get() +
         CBox<bool>(true).Get() + Twice(2);
}
