// NIPCA generation 1: camera parameters (time source, mirror, flip) and time synchronisation.
#include "deviceapi/camapi/dlink/dlinknipcaapi.h"

#include <list>

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/camapi/dlink/dlinktime.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"

namespace {

// A clock or rule text as the camera takes it back: "M3.2.0/2:0:0" gives "3.2.0/02:00:00".
std::string Nipca1TimeText(const std::string& text)
{
    std::string rest = (!text.empty() && text[0] == 'M') ? text.substr(1) : text;
    std::string prefix;
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        prefix = rest.substr(0, slash + 1);
        rest = rest.substr(slash + 1);
    }
    std::list<std::string> pieces = String2StrList(rest, ":");
    for (std::string& piece : pieces) {
        if (piece.size() == 1) {
            piece = "0" + piece;
        }
    }
    return prefix + StrList2String(pieces, ":");
}

}  // namespace

int DLinkNIPCAAPI::SetCamParam(DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_NTP_SERVER) != 0) {
        const bool blRange = !m_DevCap.IsApiSpecified("SKIP_DSTRANGE");
        dlink::Pairs cur{{"method", ""}, {"timeserver", ""}, {"timezone", ""}, {"date", ""},
                         {"time", ""},   {"dstenable", ""},  {"dstauto", ""},  {"offset", ""}};
        if (blRange) {
            cur["starttime"] = "";
            cur["stoptime"] = "";
        }
        int ret = GetParams(dlink::kDateTimePage, cur);
        if (ret != 0) {
            return ret;
        }
        bool blChanged = false;
        bool blKeep = false;
        if (profile.NtpServer != "disable") {
            const std::string server = dlink::WantedNtpServer(*this, profile.NtpServer);
            if (server.empty()) {
                // This NAS without an address: the camera keeps its time source.
                DRVLOG(LOG_LEVEL_INFO, "Fail to get ow ip.\n");
                blKeep = true;
            } else {
                blChanged |= dlink::SetIfDiffers(cur, "method", "1");
                blChanged |= dlink::SetIfDiffers(cur, "timeserver", server);
            }
        } else {
            blChanged |= dlink::SetIfDiffers(cur, "method", "0");
        }
        if (blChanged && !blKeep) {
            for (const char* key : {"starttime", "stoptime", "offset", "time"}) {
                auto it = cur.find(key);
                if (it != cur.end()) {
                    it->second = Nipca1TimeText(it->second);
                }
            }
            ret = SetParams(dlink::kDateTimePage, cur);
            if (ret != 0) {
                return ret;
            }
        }
    }
    if ((profile.ParamMask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP)) == 0) {
        return 0;
    }
    dlink::Pairs image{{"mirror", ""}, {"flip", ""}};
    const int ret = GetParams(dlink::kSensorPage, image);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    if ((profile.ParamMask & CAM_PARAM_MIRROR) != 0) {
        blChanged |= dlink::SetIfDiffers(image, "mirror", dlink::OnOff(profile.Mirror));
    }
    if ((profile.ParamMask & CAM_PARAM_FLIP) != 0) {
        blChanged |= dlink::SetIfDiffers(image, "flip", dlink::OnOff(profile.Flip));
    }
    return blChanged ? SetParams(dlink::kSensorPage, image) : 0;
}

int DLinkNIPCAAPI::ForceSyncTime(std::string& result)
{
    const auto write = [this](const dlink::Pairs& pairs) { return SetParams(dlink::kDateTimePage, pairs); };
    const auto dstOff = [this](const dlink::Pairs& pairs) {
        return SetParam(dlink::kDateTimePage, pairs.begin()->first, pairs.begin()->second);
    };
    return dlink::SyncTime(*this, dlink::kNipcaTimeRow, write, dstOff, result);
}
