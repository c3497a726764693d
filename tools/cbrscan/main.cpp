#include "cbrscan.h"

int main(int argc, char** argv) { return CbrScanMain(argc, argv); }
