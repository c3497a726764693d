#include "streamprobe.h"

int main(int argc, char** argv) { return StreamProbeMain(argc, argv); }
