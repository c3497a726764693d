// rtspscan: removes the RTSP parameter lines of model sections whose codecs are none of them
// delivered over RTSP, in every description file of the camera support folder; logs the vendor
// and the models of every file it rewrote. No arguments; exit status 0.
#pragma once

#include <string>

int RtspScanMain(int argc, char** argv);

// Replaces every occurrence of the target by the replacement (an inserted replacement is never
// searched again); the count of replacements.
int StringReplaceSymbol(std::string& strInput, std::string strTarget, std::string strReplacement);
