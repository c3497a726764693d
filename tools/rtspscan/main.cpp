#include "rtspscan.h"

int main(int argc, char** argv) { return RtspScanMain(argc, argv); }
