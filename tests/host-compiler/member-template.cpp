// A member function template.
class CCounter {
 public:
  template <class T>
  int CountOf(const T& value) const {
    return value != 0 ? 1 : 0;
  }
};

int Count(const CCounter& counter) { return counter.CountOf(5); }
