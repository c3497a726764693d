// mjpegprune: turns a generic model description file into a capability file without MJPEG
// (kept when it is the model's only codec).
//
//   mjpegprune -i <description file> -o <capability file>
//
// Exit status 0.
#pragma once

#include <string>

int MjpegPruneMain(int argc, char** argv);

// Reads the vendor and model of the input's first "[vendor*model]" header, loads that block of
// the input, drops MJPEG from it and writes it as a capability file to the output path.
void RemoveConfMjpeg(const std::string& strInputFilePath, const std::string& strOutputFilePath);
