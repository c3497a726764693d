#include "vbasebanner.h"

#include <cstdio>

void VBASEPrintBanner(const char* program)
{
    std::printf("%s - Ostwatch device pack maintenance\n", program ? program : "");
    std::fflush(stdout);
}
