// Two loops of one block that both declare their counter.
int Sum(const int* values, int count) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += values[i];
  for (int i = 0; i < count; ++i) sum += values[i];
  return sum;
}
