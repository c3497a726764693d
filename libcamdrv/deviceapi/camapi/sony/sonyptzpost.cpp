// The Sony POST requests with the query on the path, and the preset name rules.
#include "deviceapi/camapi/sony/sonyptzpost.h"

#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace sony {

int PostQuery(DeviceAPI& api, const std::string& target, bool blSixOk)
{
    std::string reply;
    const int ret = kit::Post(api, target, "?", "application/xml; charset=UTF-8", reply,
                              kit::RequestOptions().Timeout(10).CredFirst(true));
    return blSixOk && ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

bool PresetNameFits(const std::string& name)
{
    return name.size() < 32 && name.find_first_of(",%&+=") == std::string::npos;
}

std::string PresetSetValue(int number, const std::string& name)
{
    return std::to_string(number) + "," + kit::QueryBuilder().Add("n", name).Str().substr(2);
}

}  // namespace sony
