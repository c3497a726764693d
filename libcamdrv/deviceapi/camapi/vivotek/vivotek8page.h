// The parameter page of the generation-8 cameras: getparam.cgi asked for the names, setparam.cgi
// given the changed pairs in byte order of the names; replies are name='value' lines.
#pragma once

#include <map>
#include <string>

#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/kit/changelist.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/requestoptions.h"

namespace vivo8 {

inline kit::KeyValPage ParamPage(DPNet::HTTP_VERSION version)
{
    return kit::KeyValPage(vivopath::kGetParam, vivopath::kSetParam)
        .AppendKeys()
        .CaseFreeEnds()
        .SortKeys()
        .Options(kit::RequestOptions().HttpVersion(version));
}

// A set of parameters written in one GET whatever the camera holds, in byte order of the names,
// each value encoded once; a reply that refuses them fails the write.
inline int WriteAll(DeviceAPI& api, DPNet::HTTP_VERSION version, const std::map<std::string, std::string>& params)
{
    return ParamPage(version).Write(api, kit::ChangeList(params.begin(), params.end()));
}

// The source path the driver's log lines name.
inline constexpr char kLogSource[] = "deviceapi/camapi/camapi-vivotek8.cpp";

}  // namespace vivo8
