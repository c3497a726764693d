// Sanyo HD cameras with pan, tilt and zoom: presets kept as titles on the preset page, the
// recorder's carrying its marker and position, the others put back to "PRESET N".
#include "deviceapi/camapi/sanyo/sanyohdv5api.h"

#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "platform/owclock.h"
#include "platform/vbaseutf8.h"
#include "utils/dputils.h"

namespace {

const char kHdv5Log[] = "camapi-sanyo-hdv5";
const char kHdv5PresetPage[] = "/cgi-bin/preset_position.cgi";

std::string Hdv5DefaultTitle(int cameraNo)
{
    return "PRESET " + std::to_string(cameraNo);
}

// Reads the titles from the preset page, the reply read whole; 8 for the first title missing.
int Hdv5ReadTitles(DeviceAPI& api, std::map<std::string, std::string>& titles)
{
    std::string reply;
    const int ret = kit::Get(api, std::string(kHdv5PresetPage) + "?status=1", reply,
                             kit::RequestOptions().Timeout(10).WholeReply());
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : titles) {
        std::string value;
        if (FindKeyVal(reply, kv.first, value, ":", "\n", true) != 0) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        while (!value.empty() && value.back() == '\r') {
            value.pop_back();
        }
        kv.second = value;
    }
    return 0;
}

}  // namespace

int SANYOAPI_HDV5::Hdv5CheckPosition(int position) const
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return position < 0 || position >= count ? RET_CAMAPI_INVALID_PARAM : 0;
}

int SANYOAPI_HDV5::Hdv5WriteTitles(const std::map<std::string, std::string>& titles)
{
    kit::QueryBuilder query;
    query.AddAll(titles);
    const int ret = kit::Get(*this, std::string(kHdv5PresetPage) + "?" + query.Str(), kit::RequestOptions().Timeout(10));
    if (ret != 0 && ret != RET_CAMAPI_RESPONSE_ERROR) {
        return ret;
    }
    OWClock::SleepSec(1);
    return 0;
}

int SANYOAPI_HDV5::SetPreset(int position, std::string name)
{
    int ret = Hdv5CheckPosition(position);
    if (ret != 0) {
        return ret;
    }
    int no = -1;
    if (name.size() >= 16 || !GetPresetNoFromName(name, no) || no != position) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string n = std::to_string(position + 1);
    kit::QueryBuilder body;
    body.Add("preset_no" + n, "1").Add("preset_title" + n, name);
    ret = SendHttpPost(std::string(kHdv5PresetPage) + "?" + body.Str(), 10, "?");
    if (ret != 0 && ret != RET_CAMAPI_RESPONSE_ERROR) {
        return ret;
    }
    OWClock::SleepSec(1);
    ret = kit::Get(*this, "/cgi-bin/opecmd.cgi?ope=8&registration=" + n, kit::RequestOptions().Timeout(10));
    if (ret == 0) {
        OWClock::SleepSec(1);
    }
    return ret;
}

int SANYOAPI_HDV5::LensPreset(int position, std::string /*name*/)
{
    const int ret = Hdv5CheckPosition(position);
    if (ret != 0) {
        return ret;
    }
    const int sent = kit::Get(*this, "/cgi-bin/opecmd.cgi?ope=11&execution=" + std::to_string(position + 1),
                              kit::RequestOptions().Timeout(10));
    return sent == RET_CAMAPI_RESPONSE_ERROR ? 0 : sent;
}

int SANYOAPI_HDV5::DelPreset(int position, std::string /*name*/)
{
    const int ret = Hdv5CheckPosition(position);
    if (ret != 0) {
        return ret;
    }
    const std::string key = "preset_title" + std::to_string(position + 1);
    std::map<std::string, std::string> titles{{key, ""}};
    const int read = Hdv5ReadTitles(*this, titles);
    if (read != 0) {
        return read;
    }
    const std::string def = Hdv5DefaultTitle(position + 1);
    if (titles[key] == def) {
        return 0;
    }
    return Hdv5WriteTitles({{key, def}});
}

int SANYOAPI_HDV5::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::map<std::string, std::string> titles;
    for (int n = 1; n <= count; ++n) {
        titles["preset_title" + std::to_string(n)] = "";
    }
    const int ret = Hdv5ReadTitles(*this, titles);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> resets;
    for (int p = 0; p < count; ++p) {
        const std::string key = "preset_title" + std::to_string(p + 1);
        const std::string& title = titles[key];
        const std::string def = Hdv5DefaultTitle(p + 1);
        if (title == def) {
            continue;
        }
        int no = -1;
        if (VBASEUnicodeIsUTF8(title.c_str()) && GetPresetNoFromName(title, no) && no == p) {
            presets[p] = title;
            continue;
        }
        DRVLOG_AS(kHdv5Log, LOG_LEVEL_INFO, "Clear preset [%s] the recorder does not own.\n", title.c_str());
        resets[key] = def;
    }
    return resets.empty() ? 0 : Hdv5WriteTitles(resets);
}
