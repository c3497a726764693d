// The parameter-CGI AXIS drivers: the four parameter members, the connection test, the
// restart and the video-source addressing of each generation.
#include "deviceapi/camapi/axis/axisparamcgi.h"

#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/requestoptions.h"

namespace axispc {

int GetParam(const Drv& d, const std::string& key, std::string& value)
{
    return vapix::GetParam(d.api, key, value);
}

int SetParam(const Drv& d, const std::string& key, const std::string& value)
{
    return vapix::SetParam(d.api, key, value);
}

int SetParams(const Drv& d, const std::map<std::string, std::string>& params)
{
    return vapix::SetParams(d.api, params);
}

int GetParams(const Drv& d, const std::string& group, std::map<std::string, std::string>& params,
              std::set<std::string>* listed)
{
    std::set<std::string> found;
    const int ret = vapix::GetParams(d.api, group, params, false, &found);
    if (ret != 0) {
        return ret;
    }
    if (d.gen != kGenV5S) {
        for (const auto& kv : params) {
            if (!found.count(kv.first)) {
                DRVLOG_AS(d.source, LOG_LEVEL_INFO, "[%s] not found.\n", kv.first.c_str());
            }
        }
    }
    if (listed) {
        listed->insert(found.begin(), found.end());
    }
    return 0;
}

int TestConn(const Drv& d)
{
    return kit::Get(d.api, "/axis-cgi/admin/param.cgi?action=list", kit::RequestOptions().Timeout(10));
}

int Restart(const Drv& d)
{
    return kit::Get(d.api, "/axis-cgi/restart.cgi", kit::RequestOptions().Timeout(10));
}

std::string SourceIndex(const Drv& d)
{
    if (d.gen == kGenV3) {
        return "0";
    }
    std::string channel;
    return vapix::GetCamChannel(d.channel, d.cap, true, channel);
}

}  // namespace axispc
