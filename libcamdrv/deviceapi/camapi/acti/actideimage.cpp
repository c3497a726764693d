// The DE driver's camera parameters: mirror, flip, rotation, line frequency, day and night,
// and the first on-screen display region as a date and time stamp.
#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const char* const kActiDeDatePattern = "%YYYY%X%MM%X%DD%W%hh%H%mm%H%ss";
const kit::ValueMap kActiDeLineFreq{{1, "50HZ"}, {2, "60HZ"}};
const kit::ValueMap kActiDeDayNight{{0, "AUTO"}, {1, "DAY"}, {2, "NIGHT"}};
const kit::ValueMap kActiDeRotation{{0, "0"}, {1, "90"}, {3, "270"}};

// OSD position keywords by position, for four-corner, six-position and other cameras.
const kit::ValueMap kActiDeOsdFourWay{{0, "UPLEFT"}, {1, "DOWNLEFT"}, {2, "UPLEFT"},
                                      {3, "UPRIGHT"}, {4, "DOWNLEFT"}, {5, "DOWNRIGHT"}};
const kit::ValueMap kActiDeOsdSix{{0, "UPCENTER"}, {1, "DOWNCENTER"}, {2, "TOP"},
                                  {3, "UPRIGHT"},  {4, "BOTTOM"},     {5, "DOWNRIGHT"}};
const kit::ValueMap kActiDeOsdPlain{{0, "TOP"}, {1, "BOTTOM"}, {2, "TOP"}, {3, "UPRIGHT"}, {4, "BOTTOM"}, {5, "DOWNRIGHT"}};

std::string ActiDeJoinOsd(const std::vector<std::string>& fields)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        out += (i ? "," : "") + fields[i];
    }
    return out;
}

// Stores the wanted value when it differs; true when it did.
bool ActiDeWant(std::map<std::string, std::string>& params, const std::string& key, const std::string& wanted)
{
    if (params[key] == wanted) {
        return false;
    }
    params[key] = wanted;
    return true;
}

}  // namespace

std::string ACTiAPI_DE::GetMirrorFlipKey(int bit)
{
    const bool blSwap = m_DevCap.IsApiSpecified("SWAP_FLIP_MIRROR");
    if (bit == 0x02) {
        return blSwap ? "VIDEO_FLIP_MODE" : "VIDEO_MIRROR_MODE";
    }
    if (bit == 0x04) {
        return blSwap ? "VIDEO_MIRROR_MODE" : "VIDEO_FLIP_MODE";
    }
    return "";
}

int ACTiAPI_DE::SetCamParam(DevParamProfile& profile)
{
    if (profile.ParamMask & 0x01) {
        const int ret = SetNTPParams(profile);
        if (ret != 0) {
            return ret;
        }
    }
    return (profile.ParamMask & 0x7E) ? SetImgParams(profile) : 0;
}

int ACTiAPI_DE::SetImgParams(DevParamProfile& profile)
{
    bool blSet = false;
    bool blRestart = false;
    std::map<std::string, std::string> params;
    int ret = GetImgSettingParams(profile, blSet, blRestart, params);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get Image Setting Params Failed. %d\n", ret);
        return ret;
    }
    if (!blSet) {
        return 0;
    }
    ret = actide::WritePairs(*this, EncoderPathOfDevice(), actide::Pairs(params.begin(), params.end()));
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Set Image Params Failed. %d\n", ret);
        return ret;
    }
    if (m_DevCap.IsApiSpecified("SAFE_REBOOT") && blRestart) {
        ret = RestartCam();
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to reboot (%d)\n", ret);
        }
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}

int ACTiAPI_DE::GetImgSettingParams(DevParamProfile& profile, bool& blSet, bool& blRestart,
                                    std::map<std::string, std::string>& params)
{
    const bool blRotateV2 = m_DevCap.IsApiSpecified("ROTATE_V2");
    if (m_DevCap.IsApiSpecified("HIGH_FPS_ROTATE_0") && m_Fov != "High Frame Mode Disabled") {
        profile.Rotation = 0;
    }
    for (const char* key : {"VIDEO_FLIP_MODE", "VIDEO_MIRROR_MODE", "LINE_FREQ", "VIDEO_DAYNIGHT_MODE"}) {
        params[key];
    }
    if (blRotateV2) {
        params["IMAGE_ROTATION"];
        params["CUR_IMAGE_ROTATION"];
    }
    const int ret = actide::ReadKeys(*this, EncoderPathOfDevice(), params);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get Image Params Failed, %d\n", ret);
        return ret;
    }
    const std::string mirrorKey = GetMirrorFlipKey(0x02);
    const std::string flipKey = GetMirrorFlipKey(0x04);
    if ((profile.ParamMask & 0x02) && !params[mirrorKey].empty()) {
        blSet |= ActiDeWant(params, mirrorKey, profile.Mirror ? "1" : "0");
    }
    if ((profile.ParamMask & 0x04) && !params[flipKey].empty()) {
        blSet |= ActiDeWant(params, flipKey, profile.Flip ? "1" : "0");
    }
    const std::string currentRotation =
        blRotateV2 ? (!params["CUR_IMAGE_ROTATION"].empty() ? params["CUR_IMAGE_ROTATION"] : params["IMAGE_ROTATION"])
                   : std::string();
    if (profile.ParamMask & 0x08) {
        if (blRotateV2) {
            const std::string wanted = kActiDeRotation.ToCam(profile.Rotation);
            if (wanted != currentRotation) {
                params["IMAGE_ROTATION"] = wanted;
                blSet = true;
                blRestart = true;
            } else if (params["IMAGE_ROTATION"] != wanted) {
                params["IMAGE_ROTATION"] = wanted;
                blSet = true;
            }
        } else if (!params["VIDEO_MIRROR_MODE"].empty() && !params["VIDEO_FLIP_MODE"].empty()) {
            const std::string wanted = profile.Rotation == 2 ? "1" : "0";
            blSet |= ActiDeWant(params, "VIDEO_MIRROR_MODE", wanted);
            blSet |= ActiDeWant(params, "VIDEO_FLIP_MODE", wanted);
        }
    } else if (blRotateV2) {
        profile.Rotation = kActiDeRotation.ToRec(currentRotation, 0);
    }
    if ((profile.ParamMask & 0x10) && !params["LINE_FREQ"].empty()) {
        blRestart |= ActiDeWant(params, "LINE_FREQ", kActiDeLineFreq.ToCam(profile.ExposureControl));
    }
    blSet |= blRestart;
    const std::string& dayNight = params["VIDEO_DAYNIGHT_MODE"];
    if ((profile.ParamMask & 0x20) && !dayNight.empty() && dayNight != "NONE") {
        blSet |= ActiDeWant(params, "VIDEO_DAYNIGHT_MODE", kActiDeDayNight.ToCam(profile.ExposureMode));
    }
    if (profile.ParamMask & 0x40) {
        bool blOsd = false;
        int osdRet = DisableOtherOSD();
        if (osdRet == 0) {
            osdRet = SetFirstOSDParams(profile, blOsd, params);
        }
        if (osdRet == 0) {
            blSet |= blOsd;
        } else {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Set OSD Params Failed. %d\n", 0);
        }
    }
    return 0;
}

int ACTiAPI_DE::DisableOtherOSD()
{
    if (m_DevCap.IsApiSpecified("SKIP_GET_OSD")) {
        return 0;
    }
    std::string reply;
    const int readRet = actide::ReadText(*this, std::string(actide::kEncoderPath) + "?OSD_FORMAT", reply);
    if (readRet != 0 && readRet != RET_CAMAPI_RESPONSE_ERROR) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get OSD info failed\n");
        return readRet;
    }
    actide::Pairs off;
    for (int n = 2; n <= 4; ++n) {
        std::string rest;
        if (!actide::FindLine(reply, "OSD_FORMAT='" + std::to_string(n), rest, ",")) {
            continue;
        }
        // The rest of the line after the region number, its closing quote still there.
        if (!rest.empty() && rest.back() == '\'') {
            rest.pop_back();
        }
        if (rest.empty() || rest[0] == '0') {
            continue;
        }
        rest[0] = '0';
        off.emplace_back("OSD_FORMAT", std::to_string(n) + "," + rest);
    }
    if (off.empty()) {
        return readRet;
    }
    return actide::WritePairs(*this, actide::kEncoderPath, off);
}

int ACTiAPI_DE::ParseOsdFormat(const std::string& path, std::vector<std::string>& fields)
{
    std::string value;
    const int ret = actide::ReadKey(*this, path, "OSD_FORMAT", value);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get OSD info failed\n");
        return ret;
    }
    fields = actide::SplitFields(value);
    if (fields.size() < 7) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get OSD info failed\n");
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    return 0;
}

bool ACTiAPI_DE::SetRealOsdPosition(int position, std::string& field)
{
    const kit::ValueMap& table = m_DevCap.IsApiSpecified("FOUR_WAY_OSD")       ? kActiDeOsdFourWay
                                 : m_DevCap.IsApiSpecified("SIX_POSITION_OSD") ? kActiDeOsdSix
                                                                               : kActiDeOsdPlain;
    if (!table.HasCode(position)) {
        ACTIDELOG(LOG_LEVEL_INFO, "Wrong OSDPosition [%d]\n", position);
        return false;
    }
    const std::string keyword = table.ToCam(position);
    if (field == keyword) {
        return false;
    }
    field = keyword;
    return true;
}

bool ACTiAPI_DE::ApplyOsdProfile(const DevParamProfile& profile, std::vector<std::string>& fields)
{
    bool blChanged = false;
    if (profile.OsdEnabled) {
        // The pattern is written only when it differs (not on every call).
        if (fields[1] != "1" || fields[5] != kActiDeDatePattern) {
            fields[1] = "1";
            fields[5] = kActiDeDatePattern;
            blChanged = true;
        }
    } else if (fields[1] != "0") {
        fields[1] = "0";
        blChanged = true;
    }
    return SetRealOsdPosition(profile.OsdPosition, fields[4]) || blChanged;
}

int ACTiAPI_DE::EnableOtherStreamsFirstOsd()
{
    const int count = m_DevCap.GetMultiStmCnt();
    if (count < 2) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string target = actide::kEncoderPath;
    for (int i = 2; i <= count; ++i) {
        target += (i == 2 ? "?" : "&") + std::string("STREAM=") + std::to_string(i) + "&OSD_FORMAT=1,1";
    }
    return actide::Command(*this, target);
}

int ACTiAPI_DE::SetFirstOSDParams(DevParamProfile& profile, bool& blChange, std::map<std::string, std::string>& params)
{
    if (m_DevCap.IsApiSpecified("OSD_BY_STREAM")) {
        return SetOsdByStm(profile);
    }
    std::vector<std::string> fields;
    if (m_DevCap.IsApiSpecified("SKIP_GET_OSD")) {
        blChange = true;
        fields = {"1", profile.OsdEnabled ? "1" : "0", "000000", "0", "", kActiDeDatePattern};
    } else {
        const int ret = ParseOsdFormat(actide::kEncoderPath, fields);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Get OSD info failed\n");
            return ret;
        }
        if (ApplyOsdProfile(profile, fields)) {
            blChange = true;
        }
    }
    if (profile.OsdEnabled && m_DevCap.IsApiSpecified("OSD_BY_STREAM_V2") && EnableOtherStreamsFirstOsd() != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Enable first osd region of other stream failed.\n");
    }
    if (blChange) {
        params["OSD_FORMAT"] = ActiDeJoinOsd(fields);
    }
    return 0;
}

int ACTiAPI_DE::SetOsdByStm(DevParamProfile& profile)
{
    const int count = m_DevCap.GetMultiStmCnt();
    for (int i = 1; i <= count; ++i) {
        const std::string path = kit::QueryBuilder().Add("CHANNEL", i).AppendTo(actide::kEncoderPath);
        std::vector<std::string> fields;
        int ret = ParseOsdFormat(path, fields);
        if (ret != 0) {
            return ret;
        }
        if (!ApplyOsdProfile(profile, fields)) {
            continue;
        }
        ret = actide::WritePairs(*this, path, {{"OSD_FORMAT", ActiDeJoinOsd(fields)}});
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Set Image Params Failed. %d\n", ret);
            return ret;
        }
    }
    return 0;
}
