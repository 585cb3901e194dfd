// A constant of a class initialised where the class declares it.
class CLimits {
 public:
  static const int kMostKeys = 3;
};

int MostKeys() { return CLimits::kMostKeys; }
