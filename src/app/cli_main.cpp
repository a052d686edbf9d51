// sw51820-cli: compile and inspect configuration images without the GUI.
#include <cstdio>

int main()
{
    std::fputs("usage: sw51820-cli compile|dump|settings ...\n", stderr);
    return 2;
}
