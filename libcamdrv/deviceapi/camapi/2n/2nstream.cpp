// ZNAPI::SetStmProfile: the recording stream's codec, frame rate, resolution and bit rate or JPEG
// quality as the intercom's RTSP server settings. Frame rate, resolution and bit rate are
// written as positions in the capability's lists.
#include <list>
#include <map>
#include <string>

#include "deviceapi/camapi/2n/2napi.h"
#include "deviceapi/camapi/2n/2nconfig.h"
#include "deviceapi/kit/drvlog.h"
#include "utils/textint.h"

namespace {

struct ZnCodecRow {
    int vdoType;
    const char* name;   // in the keys
    const char* value;  // of "Video/Codec"
};

const ZnCodecRow kZnCodecRows[] = {
    {3, "h264", "1"},
    {2, "mpeg4", "2"},
    {1, "mjpeg", "5"},
};

const std::map<std::string, std::string> kZnJpegQuality = {
    {"1", "50"}, {"2", "60"}, {"3", "70"}, {"4", "85"}, {"5", "95"},
};

// The position of the first entry equal to the value as decimal text; "" when none is.
template <typename List, typename Value>
std::string ZnListPosition(const List& list, const Value& value)
{
    int pos = 0;
    for (const auto& entry : list) {
        if (entry == value) {
            return std::to_string(pos);
        }
        ++pos;
    }
    return "";
}

}  // namespace

int ZNAPI::SetStmProfile(STM_PROFILE& profile)
{
    const ZnCodecRow* codec = nullptr;
    for (const ZnCodecRow& row : kZnCodecRows) {
        if (row.vdoType == profile.VdoType) {
            codec = &row;
        }
    }
    StreamCap* stm = m_DevCap.GetStmCap(profile.TvStandard, profile.Fov, 1, "", 0, "");
    if (!stm) {
        return RET_CAMAPI_FAIL;
    }
    const STM_SETTING& rec = profile.RecStm;
    const std::string prefix = "DeviceDatabase/RtspServer/";
    const std::string video = prefix + "Video/" + (codec ? codec->name : "") + "/";
    zn::Settings settings = {{prefix + "Enabled", "1"}, {prefix + "Video/Enabled", "1"}};
    // A value the intercom has no position or code for is refused before any request: writing
    // an empty position would leave the stream unusable.
    std::string fps;
    std::string reso;
    if (codec) {
        fps = ZnListPosition(stm->GetFpsList(profile.VdoType, rec.Reso), TextToInt(rec.Fps));
        reso = ZnListPosition(stm->GetResoList(profile.VdoType), rec.Reso);
    }
    if (!codec || fps.empty() || reso.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "No position for codec %d, %s, %s fps.\n", profile.VdoType, rec.Reso.c_str(),
               rec.Fps.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    settings.push_back({prefix + "Video/Codec", codec->value});
    settings.push_back({video + "Framerate", fps});
    settings.push_back({video + "Resolution", reso});
    if (profile.VdoType == 1) {
        const auto it = kZnJpegQuality.find(rec.Quality);
        if (it == kZnJpegQuality.end()) {
            DRVLOG(LOG_LEVEL_INFO, "No JPEG quality for [%s].\n", rec.Quality.c_str());
            return RET_CAMAPI_INVALID_PARAM;
        }
        settings.push_back({video + "JpegQuality", it->second});
    } else {
        const std::list<CAM_CAP_CBR_INFO> rules = stm->GetCbrInfoList(profile.VdoType, true);
        if (!rules.empty()) {
            const std::string bitrate = ZnListPosition(rules.front().bitrates, std::to_string(rec.Cbr));
            if (bitrate.empty()) {
                DRVLOG(LOG_LEVEL_INFO, "No bit rate position for [%d].\n", rec.Cbr);
                return RET_CAMAPI_INVALID_PARAM;
            }
            settings.push_back({video + "Bitrate", bitrate});
        }
    }

    zn::ConfigDoc doc(*this);
    int ret = doc.Read();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlGet faild! [%s]\n", zn::kConfigPath);
        return ret;
    }
    bool written = false;
    ret = zn::ApplySettings(doc, settings, zn::kZnWriteWaitSec, written);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlPut faild! [%s]\n", zn::kConfigPath);
    }
    return ret;
}
