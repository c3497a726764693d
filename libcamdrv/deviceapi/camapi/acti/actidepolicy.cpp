// The DE driver's stream resolution and frame-rate policies: stream 1 (once stream 2) put to a
// resolution or frame rate that a model needs before its streams are configured, each switched
// by a capability flag.
#include <algorithm>
#include <list>

#include "capmodel/streamcap.h"
#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

StreamCap* ActiDeStmCap(const DeviceCap& cap, const STM_PROFILE& profile, int stmNo)
{
    return cap.GetStmCap(profile.TvStandard, profile.Fov, stmNo, "", 0, "");
}

// The settings of a stream by its number: the recording stream's, else the live stream's, else
// the mobile stream's (whatever its number).
STM_ELEMENT ActiDeEleByNo(const STM_PROFILE& profile, int stmNo)
{
    if (profile.RecStm.StmNo == stmNo) {
        return STM_ELEMENT(0, profile);
    }
    if (profile.LiveStm.StmNo == stmNo) {
        return STM_ELEMENT(1, profile);
    }
    return STM_ELEMENT(2, profile);
}

std::string ActiDeStreamPath(int stmNo)
{
    return kit::QueryBuilder().Add("CHANNEL", stmNo).AppendTo(actide::kEncoderPath);
}

}  // namespace

int ACTiAPI_DE::SetStmKeyIfDiffers(int stmNo, const std::string& key, const std::string& wanted)
{
    std::map<std::string, std::string> values{{key, ""}};
    int ret = actide::ReadKeys(*this, ActiDeStreamPath(stmNo), values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    if (values[key] == wanted) {
        return 0;
    }
    ret = SetParamsVecByPath(actide::kEncoderPath, {{"CHANNEL", std::to_string(stmNo)}, {key, wanted}});
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to Set Profile Params [%d]\n", ret);
        return ret;
    }
    return 0;
}

int ACTiAPI_DE::SetStream1Reso2Def(STM_PROFILE& profile)
{
    StreamCap* cap = ActiDeStmCap(m_DevCap, profile, 1);
    if (!cap) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get stream 1 cap failed.\n");
        return 0;
    }
    return SetStmKeyIfDiffers(1, "VIDEO_RESOLUTION", cap->GetDefReso(VDO_TYPE_H264));
}

int ACTiAPI_DE::SetStm1ResoByStm2Fps(int fps)
{
    std::map<std::string, std::string> values{{"VIDEO_RESOLUTION", ""}};
    int ret = actide::ReadKeys(*this, ActiDeStreamPath(1), values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    std::string wanted;
    if (m_DevCap.IsApiSpecified("FORCE_DROP_STM1_RESO")) {
        if (values["VIDEO_RESOLUTION"] != "N2592x1944") {
            return 0;
        }
        wanted = "N640x480";
    } else {
        wanted = (fps == 6 || fps == 7) ? "N2048x1536" : "N640x480";
    }
    if (values["VIDEO_RESOLUTION"] == wanted) {
        return 0;
    }
    ret = SetParamsVecByPath(actide::kEncoderPath, {{"CHANNEL", "1"}, {"VIDEO_RESOLUTION", wanted}});
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to Set Profile Params [%d]\n", ret);
        return ret;
    }
    return 0;
}

int ACTiAPI_DE::SetStmSpecificReso(STM_PROFILE& profile, int stmNo, const std::string& selector)
{
    std::string wanted = selector;
    if (selector == "MIN" || selector == "MAX") {
        StreamCap* cap = ActiDeStmCap(m_DevCap, profile, stmNo);
        const std::list<std::string> list = cap ? cap->GetResoList(m_VdoType) : std::list<std::string>();
        if (list.empty()) {
            // A capability without this stream's list names nothing to set.
            ACTIDELOG(LOG_LEVEL_NOTICE, "No resolution list of stream %d.\n", stmNo);
            return 0;
        }
        wanted = selector == "MIN" ? list.front() : list.back();
    }
    return SetStmKeyIfDiffers(stmNo, "VIDEO_RESOLUTION", wanted);
}

int ACTiAPI_DE::SetStm1ResoByStm2MaxReso(STM_PROFILE& profile)
{
    StreamCap* cap = ActiDeStmCap(m_DevCap, profile, 2);
    const std::list<std::string> list = cap ? cap->GetResoList(m_VdoType) : std::list<std::string>();
    if (list.empty()) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "No resolution list of stream %d.\n", 2);
        return 0;
    }
    return SetStmKeyIfDiffers(1, "VIDEO_RESOLUTION", list.back());
}

int ACTiAPI_DE::SetStmMinFps(STM_PROFILE& /*profile*/, int stmNo, int minFps)
{
    std::map<std::string, std::string> values{{"VIDEO_FPS_NUM", ""}};
    int ret = actide::ReadKeys(*this, ActiDeStreamPath(stmNo), values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    if (TextToInt(values["VIDEO_FPS_NUM"]) >= minFps) {
        return 0;
    }
    ret = SetParamsVecByPath(actide::kEncoderPath,
                             {{"CHANNEL", std::to_string(stmNo)}, {"VIDEO_FPS_NUM", std::to_string(minFps)}});
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to Set Profile Params [%d]\n", ret);
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    return 0;
}

int ACTiAPI_DE::SetStm1ResoByStm3Reso(STM_PROFILE& profile)
{
    const STM_ELEMENT ele = ActiDeEleByNo(profile, 3);
    if (ele.StmNo != 3) {
        ACTIDELOG(LOG_LEVEL_DEBUG, "Stream 3 is not used.\n");
        return 0;
    }
    StreamCap* cap = ActiDeStmCap(m_DevCap, profile, 1);
    if (!cap) {
        ACTIDELOG(LOG_LEVEL_DEBUG, "Get stream 1 cap failed.\n");
        return 0;
    }
    const std::list<std::string> list = cap->GetResoList(profile.VdoType);
    if (std::find(list.begin(), list.end(), ele.Reso) == list.end()) {
        ACTIDELOG(LOG_LEVEL_DEBUG, "There is no matched resolution [%s] in stream 1.\n", ele.Reso.c_str());
        return 0;
    }
    return SetStmSpecificReso(profile, 1, ele.Reso);
}

int ACTiAPI_DE::SetStm1ResoByOtherStmFps(STM_PROFILE& profile)
{
    const int fps2 = TextToInt(ActiDeEleByNo(profile, 2).Fps);
    const int fps3 = TextToInt(ActiDeEleByNo(profile, 3).Fps);
    StreamCap* cap = ActiDeStmCap(m_DevCap, profile, 1);
    if (cap) {
        for (const std::string& reso : cap->GetResoList(profile.VdoType)) {
            const std::list<int> fpsList = cap->GetFpsList(profile.VdoType, reso);
            if (std::find(fpsList.begin(), fpsList.end(), fps2) != fpsList.end() &&
                std::find(fpsList.begin(), fpsList.end(), fps3) != fpsList.end()) {
                return SetStmSpecificReso(profile, 1, reso);
            }
        }
    }
    ACTIDELOG(LOG_LEVEL_NOTICE, "No resolution in stream 1 matched the specified fps.\n");
    return RET_CAMAPI_KEY_NOT_FOUND;
}
