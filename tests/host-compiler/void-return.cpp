// A void function that returns the result of another.
void Notify() {}

void Forward() { return Notify(); }
