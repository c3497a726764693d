#include "notescan.h"

int main(int argc, char** argv) { return NoteScanMain(argc, argv); }
