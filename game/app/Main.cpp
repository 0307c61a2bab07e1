// Entry point of soul-judge. The engine's runner takes over once it exists.
#include <cstdio>

int main() {
  std::puts("soul-judge");
  return 0;
}
