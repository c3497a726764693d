// Acumen stream profile: the camera's streaming profile chosen by the recorder's field of
// view, then each distinct stream's frame rate, quality, rate control and bit rate read and
// the differing ones written.
#include <vector>

#include "deviceapi/camapi/acumen/acumenapi.h"
#include "deviceapi/camapi/acumen/acumenrequests.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const int kAcumenStreamWaitSec = 15;

struct AcumenFovRow {
    int streams;
    const char* fov;
    int profileNo;
};
const AcumenFovRow kAcumenFovRows[] = {
    {3, "H2641080P", 1}, {3, "H264720P", 2}, {3, "JPEG1080P", 3},
    {4, "H2641080P(4 profile)", 1}, {4, "H264720P", 2}, {4, "H2641080P(3 profile)", 3}, {4, "JPEG1080P", 4},
};

struct AcumenFpsRow {
    int profileNo;
    int vdoType;
    const char* outrate;
};
const AcumenFpsRow kAcumenFpsRows[] = {{1, VDO_TYPE_MJPEG, "20"}, {3, VDO_TYPE_MJPEG, "15"}, {4, VDO_TYPE_H264, "5"}};

const kit::ValueMap kAcumenMjpegQuality =
    kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "70"}, {"5", "80"}});
const kit::ValueMap kAcumenRateControl{{1, "1"}, {2, "0"}};
const kit::ValueMap kAcumenSdBitrate =
    kit::ValueMap::Texts({{"1", "128"}, {"2", "256"}, {"3", "512"}, {"4", "1024"}, {"5", "2048"}});
const kit::ValueMap kAcumenBitrate =
    kit::ValueMap::Texts({{"1", "1024"}, {"2", "2048"}, {"3", "5120"}, {"4", "8192"}, {"5", "10240"}});

std::string AcumenPrefix(int stmNo) { return "profile_0" + std::to_string(stmNo - 1) + "_"; }

}  // namespace

int AcumenAPI::GetProfileNoByFov(const std::string& fov)
{
    const int streams = m_DevCap.GetMultiStmCnt();
    for (const AcumenFovRow& row : kAcumenFovRows) {
        if (row.streams == streams && fov == row.fov) {
            return row.profileNo;
        }
    }
    return 0;
}

int AcumenAPI::ChangeProfile(const STM_PROFILE& profile)
{
    const int wanted = GetProfileNoByFov(profile.Fov);
    if (wanted == 0) {
        // No streaming profile of this camera has that field of view.
        DRVLOG_AS(acumen::kAcumenLog, LOG_LEVEL_INFO, "No streaming profile for [%s].\n", profile.Fov.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> keys{{"profile_00_name", ""}, {"profileno", ""}};
    int ret = acumen::Read(*this, "getprofile", keys);
    if (ret != 0) {
        return ret;
    }
    if (TextToInt(keys["profileno"]) + 1 != wanted) {
        // The camera's answer to the switch is not checked: it goes on with the profile it is on.
        const int switchRet = acumen::Send(*this, "setstreaming?changeprofile=" + std::to_string(wanted));
        if (switchRet != 0) {
            DRVLOG_AS(acumen::kAcumenLog, LOG_LEVEL_INFO, "Streaming profile switch failed. [%d]\n", switchRet);
        }
        kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
    }
    if (!m_DevCap.IsApiSpecified("FPS_DEPENDENCY")) {
        return 0;
    }
    for (const AcumenFpsRow& row : kAcumenFpsRows) {
        if (row.profileNo == wanted && row.vdoType == profile.VdoType) {
            // Written on every call: the frame rate the profile's first stream depends on.
            ret = acumen::Write(*this, "setstreaming", {{"outrate", row.outrate}, {"profilename", keys["profile_00_name"]}});
            if (ret != 0) {
                return ret;
            }
            kit::WaitAfterChange{kAcumenStreamWaitSec}();
            return 0;
        }
    }
    return 0;
}

void AcumenAPI::AddProfileKeys(const STM_PROFILE& profile, std::map<std::string, std::string>& keys)
{
    std::vector<int> streams{profile.RecStm.StmNo};
    if (NeedSetLiveStm(profile)) {
        streams.push_back(profile.LiveStm.StmNo);
    }
    if (NeedSetMobileStm(profile)) {
        streams.push_back(profile.MobileStm.StmNo);
    }
    for (const int stmNo : streams) {
        const std::string prefix = AcumenPrefix(stmNo);
        keys[prefix + "name"];
        keys[prefix + "fps"];
        if (profile.VdoType == VDO_TYPE_MJPEG) {
            keys[prefix + "quality"];
        } else if (profile.VdoType == VDO_TYPE_H264) {
            keys[prefix + "mode"];
            keys[prefix + "bps"];
            keys[prefix + "gop"];
        }
    }
}

int AcumenAPI::SetProfileStream(const STM_ELEMENT& ele, std::map<std::string, std::string>& values)
{
    const std::string prefix = AcumenPrefix(ele.StmNo);
    std::map<std::string, std::string> args{{"profilename", values[prefix + "name"]}};
    bool changed = false;
    const auto want = [&](const char* arg, const std::string& key, const std::string& wanted) {
        if (values[prefix + key] != wanted) {
            args[arg] = wanted;  // an empty wanted value is left out of the write
            changed = true;
        }
    };
    want("outrate", "fps", ele.Fps);
    if (ele.VdoType == VDO_TYPE_MJPEG) {
        want("quality", "quality", kAcumenMjpegQuality.TextToCam(ele.Quality));
    } else if (ele.VdoType == VDO_TYPE_H264) {
        want("iframeperiod", "gop", ele.Fps);
        want("vbrcbr", "mode", kAcumenRateControl.ToCam(ele.BitrateCtrl));
        const kit::ValueMap& rates = ele.Reso == "720x480" ? kAcumenSdBitrate : kAcumenBitrate;
        want("bitrate", "bps", ele.BitrateCtrl == 2 ? std::to_string(ele.Cbr) : rates.TextToCam(ele.Quality));
    }
    if (!changed) {
        return 0;
    }
    const int ret = acumen::Write(*this, "setstreaming", args);
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange{kAcumenStreamWaitSec}();
    return 0;
}

int AcumenAPI::SetStmProfile(STM_PROFILE& profile)
{
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mob(2, profile);
    int ret = ChangeProfile(profile);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> values;
    AddProfileKeys(profile, values);
    ret = acumen::Read(*this, "getprofile", values);
    if (ret != 0) {
        OWPrintf(OW_LOG, nullptr, nullptr, acumen::kAcumenLog, __LINE__, __func__, "Get get profile failed.\n");
        return ret;
    }
    ret = SetProfileStream(rec, values);
    if (ret == 0 && NeedSetLiveStm(profile)) {
        ret = SetProfileStream(live, values);
    }
    if (ret == 0 && NeedSetMobileStm(profile)) {
        ret = SetProfileStream(mob, values);
    }
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}
