// NIPCA generation 3 capability report: the login probe, identity and model quirks, the stream
// capability and the feature probes, written as a capability section list.
#include <algorithm>
#include <vector>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/vendordefaults.h"
#include "host/dputils_host.h"
#include "utils/dputils.h"

namespace {

// One way a model-table row matches: one of the models, and the hardware or firmware version
// when given.
struct Nipca3ModelMatch {
    std::vector<const char*> models;
    const char* hw;
    const char* version;
};

struct Nipca3ModelRow {
    std::vector<Nipca3ModelMatch> matches;
    std::vector<const char*> flags;
};

const Nipca3ModelRow kNipca3ModelRows[] = {
    {{{{"DCS-2210"}, "", ""}}, {"DOUBLE_SNAPSHOT_REQUEST"}},
    {{{{"DCS-4705E"}, "", ""}}, {"STM_RULE", "REBOOT_CMD_BY_WEB"}},
    {{{{"DCS-5615"}, "", ""}}, {"QUALITY_V6"}},
    {{{{"DCS-935L"}, "", ""}}, {"MJPEG_STM2"}},
    {{{{"DCS-7000L"}, "", ""}}, {"MD_SKIP_LEVEL"}},
    {{{{"DCS-2530L"}, "", "1.01"}}, {"SET_STM_FROM_WEB"}},
    {{{{"DCS-2330L"}, "", "1.12"}}, {"AD_SEN_LIST_V2"}},
    {{{{"DCS-6517", "DCS-7517"}, "", ""}}, {"AUDIO_SKIP_CODEC"}},
    {{{{"DCS-935L", "DCS-960L"}, "", ""}}, {"QUALITY_V3"}},
    {{{{"DCS-820L", "DCS-825L", "DCS-855L"}, "", ""}}, {"AD_VAL_DEFAULT_50"}},
    {{{{"DCS-700L", "DCS-800L", "DCS-850L"}, "", ""}}, {"TEST_CONN_V9", "SET_EXPOSURE_DAYNIGHT_CGI"}},
    {{{{"DCS-700L", "DCS-800L", "DCS-820L", "DCS-825L", "DCS-850L", "DCS-855L"}, "", ""}}, {"STREAM_READ_ONLY"}},
    {{{{"DCS-4701E", "DCS-4602EV"}, "A", ""}}, {"SLEEP_BEFORE_REBOOT"}},
    {{{{"DCS-7000L"}, "", ""}, {{"DCS-4701E", "DCS-4602EV"}, "A", ""}}, {"REBOOT_AFTER_SETTING"}},
    {{{{"DCS-2630L", "DCS-936L"}, "", ""}, {{"DCS-942L"}, "B", ""}}, {"QUALITY_V5"}},
    {{{{"DCS-935L", "DCS-936L", "DCS-4622"}, "", ""}, {{"DCS-942L"}, "B", ""}}, {"AD_SEN_LIST"}},
    {{{{"DCS-4201", "DCS-4802E", "DCS-936L"}, "", ""}, {{"DCS-2103", "DCS-942L"}, "B", ""}}, {"TIMEOUT_LONG"}},
    {{{{"DCS-4701E", "DCS-4802E", "DCS-4703E", "DCS-4603", "DCS-4705E"}, "", ""}, {{"DCS-4602EV"}, "A", ""}},
     {"SNAPSHOT_WITH_ONVIF"}},
    {{{{"DCS-2210L", "DCS-2230L", "DCS-4201", "DCS-4802E", "DCS-1201"}, "", ""},
      {{"DCS-4701E", "DCS-4602EV"}, "A", ""},
      {{"DCS-2103"}, "B", ""}},
     {"QUALITY_V4"}},
};

bool Nipca3RowMatches(const Nipca3ModelRow& row, const std::string& model, const std::string& version,
                      const std::string& hw)
{
    for (const Nipca3ModelMatch& m : row.matches) {
        const bool blModel = std::any_of(m.models.begin(), m.models.end(),
                                         [&model](const char* name) { return model == name; });
        if (blModel && (*m.hw == '\0' || hw == m.hw) && (*m.version == '\0' || version == m.version)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::map<std::string, std::string>& DLinkNIPCAAPI_V3::BasicSection()
{
    return m_mapCapSection["BasicSettings"];
}

void DLinkNIPCAAPI_V3::AddApiSpecified(const std::string& flag)
{
    m_vecApiSpecified.push_back(flag);
}

void DLinkNIPCAAPI_V3::GetDevInfoCap()
{
    std::map<std::string, std::string>& basic = BasicSection();
    Params info{{"brand", ""}, {"model", ""}, {"version", ""}, {"hw_version", ""}};
    if (GetParams("/common/info.cgi", info) == 0) {
        const std::pair<const char*, const char*> copies[] = {
            {"brand", "vendor"}, {"model", "model"}, {"version", "firmware_version"}};
        for (const auto& c : copies) {
            if (!info[c.first].empty()) {
                basic[c.second] = info[c.first];
            }
        }
    } else {
        info = {};
    }
    for (const Nipca3ModelRow& row : kNipca3ModelRows) {
        if (Nipca3RowMatches(row, info["model"], info["version"], info["hw_version"])) {
            for (const char* f : row.flags) {
                AddApiSpecified(f);
            }
        }
    }
    Params quality{{"quality", ""}};
    if (GetParams("/config/video.cgi?profileid=1", quality) == 0 &&
        (quality["quality"] == "0" || quality["quality"] == "1" || quality["quality"] == "2")) {
        AddApiSpecified("QUALITY_CHECK_V2");
    }
    AddApiSpecified("MJPEG_SKIP_BITRATE");
    AddApiSpecified("MJPEG_SKIP_QUALMODE");
    AddApiSpecified("SET_TIME_CONN_FAIL");
    BasicSection()["api"] = "dlinknipcav3";
    PutVendorDefaultAccount("dlinknipcav3", BasicSection());
    BasicSection()["rtsp_protocol"] = "auto,udp,tcp";
    GetHttpsCap();
}

int DLinkNIPCAAPI_V3::GetCapability(std::list<std::map<std::string, std::string>>& sections)
{
    // Every report starts from nothing: a second report finds the same as the first.
    m_mapCapSection.clear();
    m_vecApiSpecified.clear();
    m_vecVideoCodec.clear();
    m_vecBitrateCtrl.clear();
    m_strVBitrates.clear();
    BasicSection();

    kit::QueryBuilder ask;
    ask.Add("act", "request").Add("username", m_User);
    std::string probe;
    if (ChallengeGet(ask.AppendTo("/common/authentication.cgi"), probe) == 0 && probe.find("OK") != std::string::npos) {
        AddApiSpecified("LOGIN_BY_DLINK_AUTH");
        AddApiSpecified("GET_SNAPSHOT_WITH_AUTH");
    }
    std::string stmCaps;
    int ret = SendCgiGet("/config/stream_info.cgi", stmCaps);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get stm caps. RetDevApi: [%d], StmCaps[%s]\n", ret,
                  MaskForLog(stmCaps).c_str());
        return ret;
    }
    if (stmCaps.find("unauthorized") != std::string::npos) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    GetDevInfoCap();
    GetSpeakerCap();

    // The stream probes write video profile 1's quality, codec and quality mode: they are put
    // back on every way out of the report.
    kit::CameraChangeGuard guard;
    Params profile1{{"quality", ""}, {"codec", ""}, {"qualitymode", ""}};
    if (GetParams("/config/video.cgi?profileid=1", profile1) == 0) {
        guard.OnUndo([this, profile1] {
            Params now = {{"quality", ""}, {"codec", ""}, {"qualitymode", ""}};
            if (GetParams("/config/video.cgi?profileid=1", now) == 0 && now != profile1) {
                SetParams("/config/video.cgi?profileid=1", profile1);
            }
        });
    }
    ret = ParseStmCap(stmCaps);
    if (ret != 0) {
        return ret;
    }
    GetCamParamCap();
    GetDetectionCap();
    GetFocusPTZCap();
    for (const std::string& codec : m_vecVideoCodec) {
        BasicSection()[codec] = "rtsp";
    }
    if (!m_vecApiSpecified.empty()) {
        std::string flags;
        for (const std::string& f : m_vecApiSpecified) {
            flags += (flags.empty() ? "" : ",") + f;
        }
        BasicSection()["api_specific"] = flags;
    }
    kit::AppendNamedCapSections(m_mapCapSection, sections);
    GetValidCapability(sections);
    return 0;
}
