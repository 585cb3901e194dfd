// A function template called with its argument written out.
template <class T>
T Zero() {
  return T();
}

int ZeroInt() { return Zero<int>(); }
