#include "mjpegprune.h"

int main(int argc, char** argv) { return MjpegPruneMain(argc, argv); }
