#include "ownercamtool.h"

int main(int argc, char** argv) { return OwnerCamToolMain(argc, argv); }
