#include "vendorcmd.h"

int main(int argc, char** argv) { return VendorCmdMain(argc, argv); }
