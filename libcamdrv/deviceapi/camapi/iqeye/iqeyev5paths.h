// What the files of the fifth IQEYE generation share: the source its log lines name, the
// resolution names and picture sizes, and the groups of the stream identifiers.
#pragma once

#include <map>
#include <string>

const char kIqeyeV5Source[] = "deviceapi/camapi/camapi-iqeye-v5.cpp";

namespace iqeye {

// The camera's name of a resolution ("960p" is "1.2MP"); other texts as they are.
std::string V5CamResoName(const std::string& reso);
// The picture size of a resolution name ("1440p" is "2560x1440"); other texts as they are.
std::string V5PictureSize(const std::string& reso);
// The identifiers of one write group: 0 codec and resolution, 1 frame rate and key-frame
// interval, 2 quality, rate control and bit rate.
std::map<std::string, std::string> V5StmParamGroup(const std::map<std::string, std::string>& oids, int group);

}  // namespace iqeye
