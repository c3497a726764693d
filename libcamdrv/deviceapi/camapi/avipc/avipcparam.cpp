// The AVIPC parameter CGI and the settings both generations share.
#include "deviceapi/camapi/avipc/avipcparam.h"

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace avipc {

const char kParamCgi[] = "/cgi-bin/admin/param.cgi";

namespace {

const kit::ValueMap kAvipcCompression = kit::ValueMap::Texts(
    {{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "100"}});
const kit::ValueMap kAvipcSizeWords = kit::ValueMap::Texts(
    {{"160x128", "qqvga"}, {"320x240", "qvga"}, {"640x480", "vga"}, {"1280x1024", "sxga"}});
const int kAvipcG726 = 3;
const kit::ValueMap kAvipcAudioCodecs{{2, "g711"}, {kAvipcG726, "g726"}, {4, "aac"}};

}  // namespace

kit::KeyValPage GroupPage(const std::string& group)
{
    return kit::KeyValPage(kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kParamCgi),
                           std::string(kParamCgi) + "?action=update")
        .SortKeys();
}

int GetParam(DeviceAPI& api, const std::string& key, std::string& value)
{
    kit::ParamEdit edit(api, GroupPage(key));
    return edit.Current(key, value);
}

std::string QualityToCompression(const std::string& quality)
{
    return kAvipcCompression.TextToCam(quality);
}

std::string SizeWord(const std::string& reso)
{
    return kAvipcSizeWords.TextToCam(reso);
}

int SetAudioCodec(DeviceAPI& api, int type, int pauseSec)
{
    kit::ParamEdit source(api, GroupPage("AudioSource"));
    std::string current;
    int ret = source.Current("AudioSource.A0.AudioEncoding", current);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_ERROR, "Get Parameter failed (%d)\n", ret);
        return ret;
    }
    if (!kAvipcAudioCodecs.HasCode(type)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string codec = kAvipcAudioCodecs.ToCam(type);
    if (current != codec) {
        source.Want("AudioSource.A0.AudioEncoding", codec);
        if (type == kAvipcG726) {
            source.Want("AudioSource.A0.BitRate", "32000");
        }
        ret = source.Commit(kit::WaitAfterChange(pauseSec));
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_ERROR, "Set Parameter failed (%d)\n", ret);
            return ret;
        }
    }
    kit::ParamEdit audio(api, GroupPage("Audio.A0.Enabled"));
    ret = audio.Want("Audio.A0.Enabled", "yes").Commit();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_ERROR, "Audio switch failed (%d)\n", ret);
    }
    return ret;
}

int ReadRtspPort(DeviceAPI& api, int& port)
{
    std::string value;
    const int ret = GetParam(api, "Network.RTSP.Port", value);
    if (ret == 0) {
        port = TextToInt(value);
    }
    return ret;
}

}  // namespace avipc
