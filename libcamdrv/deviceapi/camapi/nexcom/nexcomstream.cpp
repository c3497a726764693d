// The Nexcom stream profile: the three streams' keys of the video group, written once.
#include <string>
#include <vector>

#include "deviceapi/camapi/nexcom/nexcomapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const char kNexcomGetVideo[] = "cgi-bin/get_video.cgi";
const char kNexcomSetVideo[] = "cgi-bin/set_video.cgi";

const kit::ValueMap kNexcomResoV2Full = kit::ValueMap::Texts({{"2048x1536", "0"}});
const kit::ValueMap kNexcomResoV2Main = kit::ValueMap::Texts({{"1920x1080", "0"},
                                                              {"1280x720", "1"},
                                                              {"720x576", "2"},
                                                              {"720x480", "3"},
                                                              {"640x480", "4"},
                                                              {"320x240", "5"}});
const kit::ValueMap kNexcomResoSecond = kit::ValueMap::Texts(
    {{"720x480", "0"}, {"1280x720", "1"}, {"720x576", "2"}, {"640x480", "3"}, {"320x240", "4"}});
const kit::ValueMap kNexcomResoFirst = kit::ValueMap::Texts({{"1920x1080", "0"}, {"2048x1536", "1"}});
const kit::ValueMap kNexcomResoThird = kit::ValueMap::Texts({{"1280x720", "0"}, {"640x480", "0"}, {"320x240", "1"}});
const kit::ValueMap kNexcomRateControl{{1, "0"}, {2, "1"}};
const kit::ValueMap kNexcomQualityIndex =
    kit::ValueMap::Texts({{"1", "0"}, {"2", "0"}, {"3", "1"}, {"4", "1"}, {"5", "2"}});
const kit::ValueMap kNexcomRateFirst =
    kit::ValueMap::Texts({{"1", "500"}, {"2", "3500"}, {"3", "7000"}, {"4", "15000"}, {"5", "19000"}});
const kit::ValueMap kNexcomRateOther =
    kit::ValueMap::Texts({{"1", "500"}, {"2", "1500"}, {"3", "4000"}, {"4", "7500"}, {"5", "9000"}});

std::string NexcomTextOf(const kit::ValueMap& map, const std::string& text)
{
    return map.TextToCam(text);
}

std::string NexcomResoIndex(bool blV2, int stmNo, const std::string& fpsCtrl, const std::string& reso)
{
    if (blV2) {
        if (stmNo == 1 || stmNo == 3) {
            return NexcomTextOf(fpsCtrl == "1" ? kNexcomResoV2Full : kNexcomResoV2Main, reso);
        }
        return stmNo == 2 ? NexcomTextOf(kNexcomResoSecond, reso) : std::string();
    }
    switch (stmNo) {
    case 1:
        return NexcomTextOf(kNexcomResoFirst, reso);
    case 2:
        return NexcomTextOf(kNexcomResoSecond, reso);
    case 3:
        return NexcomTextOf(kNexcomResoThird, reso);
    default:
        return std::string();
    }
}

kit::KeyValPage NexcomVideoPage()
{
    kit::KeyValPage page(kNexcomGetVideo, kNexcomSetVideo);
    page.AppendKeys().SortKeys().Options(kit::RequestOptions().Timeout(10));
    return page;
}

// The wanted keys of one stream; RET_CAMAPI_INVALID_PARAM for a value outside the camera's
// tables (before anything is written).
int NexcomWantStream(kit::ParamEdit& edit, bool blV2, int vdoType, const STM_SETTING& stm)
{
    const std::string no = std::to_string(stm.StmNo);
    std::string fpsCtrl;
    if (blV2) {
        fpsCtrl = stm.Reso == "2048x1536" ? "1" : "0";
        edit.Want("fpsctrl", fpsCtrl);
    }
    const std::string reso = NexcomResoIndex(blV2, stm.StmNo, fpsCtrl, stm.Reso);
    if (reso.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    edit.Want("resolution" + no, reso);
    edit.Want("framerate" + no, stm.Fps);
    if (vdoType == VDO_TYPE_H264) {
        if (!kNexcomRateControl.HasCode(stm.BitrateCtrl)) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        edit.Want("ratecontrol" + no, kNexcomRateControl.ToCam(stm.BitrateCtrl));
        std::string rate = stm.BitrateCtrl == 2
                               ? std::to_string(stm.Cbr)
                               : NexcomTextOf(stm.StmNo == 1 ? kNexcomRateFirst : kNexcomRateOther, stm.Quality);
        if (rate.empty()) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        edit.Want("bitrate" + no, rate);
        edit.Want("gop" + no, "1");
        return 0;
    }
    const std::string quality = NexcomTextOf(kNexcomQualityIndex, stm.Quality);
    if (quality.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    edit.Want("quality" + no, quality);
    return 0;
}

}  // namespace

int NexcomAPI::SetStmProfile(STM_PROFILE& profile)
{
    const bool blV2 = m_DevCap.IsApiSpecified("RESO_MAP_V2");
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        // MJPEG needs the first stream in its lower mode unless it records at 1280x720.
        kit::ParamEdit first(*this, NexcomVideoPage());
        first.Want("resolution1", profile.RecStm.Reso == "1280x720" ? "0" : "1");
        const int ret = first.Commit(kit::WaitAfterChange(30));
        if (ret != 0) {
            return ret;
        }
    }
    std::vector<std::string> keys{"bitrate1",   "bitrate2",    "framerate1",  "framerate2",
                                  "framerate3", "gop1",        "gop2",        "quality3",
                                  "ratecontrol1", "ratecontrol2", "resolution1", "resolution2",
                                  "resolution3"};
    if (blV2) {
        keys.push_back("fpsctrl");
    }
    kit::ParamEdit edit(*this, NexcomVideoPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.ReadKeys(keys);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get get profile failed.\n");
        return ret;
    }
    std::string firstReso;
    edit.Current("resolution1", firstReso);
    ret = NexcomWantStream(edit, blV2, profile.VdoType, profile.RecStm);
    if (ret == 0 && NeedSetLiveStm(profile)) {
        ret = NexcomWantStream(edit, blV2, profile.VdoType, profile.LiveStm);
    }
    if (ret == 0 && NeedSetMobileStm(profile)) {
        ret = NexcomWantStream(edit, blV2, profile.VdoType, profile.MobileStm);
    }
    if (ret != 0) {
        return ret;
    }
    ret = edit.Commit(kit::WaitAfterChange(3));
    if (ret != 0) {
        return ret;
    }
    for (const auto& written : edit.Written()) {
        if (written.first == "resolution1" && written.second != firstReso) {
            kit::WaitAfterChange(35)();  // the camera restarts its encoder after a new first stream size
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}
