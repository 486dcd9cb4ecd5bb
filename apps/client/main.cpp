// The headless client.
#include <cstdio>

int main() {
    std::puts("vek client");
    return 0;
}
