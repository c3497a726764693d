#include "packrevert.h"

int main(int argc, char** argv) { return PackRevertMain(argc, argv); }
