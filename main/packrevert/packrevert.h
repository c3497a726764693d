// packrevert: before a downgrade of the device pack, turns the recorder's system database back
// to what the version to be installed expects.
//
//   packrevert <pre-downgrade-version>     every revert step newer than it, newest first
//
// Exit status 0, -1 (255) when a step that ran failed, 1 for a wrong command line.
#pragma once

int PackRevertMain(int argc, char** argv);
