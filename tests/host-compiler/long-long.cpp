// A 64-bit count in the later language's type.
long long CountBytes(int blocks) { return blocks * 4096LL; }
