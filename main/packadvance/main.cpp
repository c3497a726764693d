#include "packadvance.h"

int main(int argc, char** argv) { return PackAdvanceMain(argc, argv); }
