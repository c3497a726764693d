// vendorcmd: logs in to an EnGenius camera with its encrypted JSON login and sends one get or
// set command, printing the decrypted answer.
#pragma once

#include <string>

int VendorCmdMain(int argc, char** argv);

// The protocol pass phrase and salt (build settings; never logged).
const char* EngeniusPassPhrase();
unsigned char* EngeniusSalt();
