// Camera stream limitations: streams of certain models are lowered before the profile's own
// streams are written, by the first quirk rule that applies.
#include "capmodel/streamcap.h"
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

using namespace isapipath;

const kit::ValueMap kPlainCodecs{{VDO_TYPE_MJPEG, "MJPEG"}, {VDO_TYPE_MPEG4, "MPEG4"}, {VDO_TYPE_H264, "H.264"},
                                 {VDO_TYPE_H265, "H.265"}};

// The first resolution of the list split into the map's width and height; 1 when it does not
// split, else whether a value changed.
int SetLowestReso(const std::list<std::string>& resos, std::map<std::string, std::string>& keys)
{
    std::string width;
    std::string height;
    if (resos.empty() || SplitResoStr(resos.front(), width, height) != 0 || width.empty() || height.empty()) {
        return -1;
    }
    return AssignIfUnequal(keys[kStmWidth], width) | AssignIfUnequal(keys[kStmHeight], height);
}

}  // namespace

int HIKVISIONV3API::ModifyStmForCamLimitation(const STM_PROFILE& profile)
{
    const bool blLowest = m_DevCap.IsApiSpecified("MODIFY_STM1_RESO_TO_LOWEST");
    const int stm1 = blLowest ? GetIsapiCH(m_VideoMode, m_Fov, 1, true) : 1;
    const std::string path = StreamingChannel(stm1);
    KeyMap keys{{kStmWidth, ""}, {kStmHeight, ""}, {kStmMaxFps, ""}};
    const kit::WaitAfterChange settle(5);
    const auto write = [&]() {
        const int ret = SetParams(path, keys, 10);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
            return ret;
        }
        settle();
        return 0;
    };
    int ret = 0;
    bool blStm3At3M = false;
    for (const STM_SETTING* s : {&profile.RecStm, &profile.LiveStm, &profile.MobileStm}) {
        blStm3At3M = blStm3At3M || (s->StmNo == 3 && s->Reso == "2048x1536");
    }
    if (m_DevCap.IsApiSpecified("3M_STM3_EQUAL_STM1") && blStm3At3M) {
        if ((ret = GetParams(path, keys)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
            return ret;
        }
        const int changed = AssignIfUnequal(keys[kStmWidth], "2048") | AssignIfUnequal(keys[kStmHeight], "1536") |
                            AssignIfUnequal(keys[kStmMaxFps], "100");
        return changed ? write() : 0;
    }
    if (m_DevCap.IsApiSpecified("MODIFY_STM1_RESO_FOR_FPS_LIMIT")) {
        if ((ret = GetParams(path, keys)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
            return ret;
        }
        if (TextToInt(keys[kStmMaxFps]) > 4400) {
            keys[kStmMaxFps] = "2000";
            if ((ret = write()) != 0) {
                return ret;
            }
        }
        if (TextToInt(keys[kStmWidth]) >= 2048) {
            keys[kStmWidth] = "1280";
            keys[kStmHeight] = "720";
            if ((ret = write()) != 0) {
                return ret;
            }
        }
        return 0;
    }
    if (blLowest) {
        keys[kStmCodec] = "";
        keys[kStmSmartCodec] = "";
        if ((ret = GetParams(path, keys)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
            return ret;
        }
        StreamCap* cap = m_DevCap.GetStmCap(m_TvStandard, m_Fov, 1, m_Channel, m_MountType, m_VideoMode);
        if (!cap) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to get stream cap.\n");
            return 0;
        }
        const bool blSmart = keys[kStmSmartCodec] == "true";
        int vdoType = kPlainCodecs.ToRec(keys[kStmCodec], 0);
        if (blSmart && vdoType == VDO_TYPE_H264) {
            vdoType = VDO_TYPE_SMART_264;
        } else if (blSmart && vdoType == VDO_TYPE_H265) {
            vdoType = VDO_TYPE_SMART_265;
        }
        const std::list<std::string> resos = cap->GetResoList(vdoType);
        if (resos.empty()) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to get resolution list.\n");
            return 0;
        }
        if (keys[kStmSmartCodec].empty()) {
            keys.erase(kStmSmartCodec);
        }
        const int changed = SetLowestReso(resos, keys);
        if (changed < 0) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to parse resolution.\n");
            return 0;
        }
        return changed ? write() : 0;
    }
    if (m_DevCap.IsApiSpecified("FPS_RULE")) {
        if ((ret = ApplyFpsRule(profile)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to handle rule. [%d]\n", ret);
        }
        return ret;
    }
    if (m_DevCap.IsApiSpecified("RESET_ALL_STM")) {
        if ((ret = ResetAllStms(profile)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to reset all streams. [%d]\n", ret);
        }
        return ret;
    }
    return 0;
}

int HIKVISIONV3API::ApplyFpsRule(const STM_PROFILE& profile)
{
    const bool blOne = SetOneStmOnly(profile);
    if (blOne && profile.RecStm.StmNo == 3) {
        return SetStmLowestFPS(1);
    }
    if ((blOne && profile.RecStm.StmNo == 1) || (IsStmUsed(profile, 1) && IsStmUsed(profile, 3))) {
        return SetStmLowestFPS(3);
    }
    return 0;
}

int HIKVISIONV3API::SetStmLowestFPS(int id)
{
    std::string fps;
    int ret = GetParam(StreamingChannel(id), kStmMaxFps, fps);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed. [%d]\n", ret);
        return ret;
    }
    if (fps == "100") {
        return 0;
    }
    if ((ret = SetParam(StreamingChannel(id), kStmMaxFps, "100")) == 0) {
        kit::WaitAfterChange(5)();
    } else {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter failed. [%d]\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::ResetAllStms(const STM_PROFILE& profile)
{
    // Every stream is tried; the first failure is the result, so an earlier stream's failure is
    // not hidden by a later stream's success.
    int result = 0;
    for (int n = 1; n <= m_DevCap.GetMultiStmCnt(); ++n) {
        if (n == 3 && GetSubStmEnableState(3) != "true") {
            continue;
        }
        KeyMap keys{{kStmWidth, ""}, {kStmHeight, ""}, {kStmMaxFps, ""}};
        int ret = GetParams(StreamingChannel(n), keys);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
            result = result != 0 ? result : ret;
            continue;
        }
        StreamCap* cap = m_DevCap.GetStmCap(profile.TvStandard, profile.Fov, n, m_Channel, profile.MountType,
                                            profile.VideoMode);
        if (!cap) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to get stream cap.\n");
            continue;
        }
        const std::list<std::string> resos = cap->GetResoList(profile.VdoType);
        if (resos.empty()) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to get resolution list.\n");
            continue;
        }
        int changed = SetLowestReso(resos, keys);
        if (changed < 0) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to parse resolution.\n");
            continue;
        }
        changed |= AssignIfUnequal(keys[kStmMaxFps], "100");
        if (!changed) {
            continue;
        }
        if ((ret = SetParams(StreamingChannel(n), keys, 10)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
            result = result != 0 ? result : ret;
            continue;
        }
        kit::WaitAfterChange(5)();
    }
    return result;
}
