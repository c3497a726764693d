// The group-4 driver's resolution names, the resolution value of the two-H.264-stream layout,
// and the TV standard (video system) switch.
#include <list>
#include <string>

#include "capmodel/streamcap.h"
#include "deviceapi/camapi/levelone/levelonegr4api.h"
#include "deviceapi/camapi/levelone/levelonegr4log.h"
#include "deviceapi/camapi/levelone/levelonepaths.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

// Resolution text to the camera's name; a text without a row is its own name.
const kit::ValueMap kGr4ResoNames = kit::ValueMap::Texts({
    {"176x120", "qcif"}, {"176x144", "qcif"},   {"320x240", "qvga"},     {"352x240", "cif"},
    {"352x288", "cif"},  {"640x480", "vga"},    {"720x480", "d1"},       {"720x576", "d1"},
    {"800x600", "svga"}, {"1024x768", "xga"},   {"1280x720", "720p"},    {"1280x960", "quadvga"},
    {"1280x1024", "sxga"}, {"1600x1200", "uxga"}, {"1920x1080", "1080p"}, {"2048x1536", "3m"},
    {"2592x1944", "5m"}, {"disable", "disable"},
});

// Video-system names to the camera's TV system codes; the frame-rate rows differ on NH820.
const kit::ValueMap kGr4TvCodes = kit::ValueMap::Texts({
    {"ntsc", "0"}, {"pal", "1"}, {"ntsc_60_autoiris", "0"}, {"pal_50_autoiris", "1"}, {"ntsc_60", "0"},
    {"pal_50", "1"}, {"ntsc_wdr_2shutter", "2"}, {"pal_wdr_2shutter", "3"}, {"ntsc_wdr_3shutter", "4"},
    {"pal_wdr_3shutter", "5"}, {"ntsc_wdr_30_autoiris", "4"}, {"pal_wdr_25_autoiris", "5"}, {"ntsc_wdr_30", "6"},
    {"pal_wdr_25", "7"}, {"60", "0"}, {"50", "1"}, {"30", "2"}, {"25", "3"},
});
const kit::ValueMap kGr4TvCodesNH820 = kit::ValueMap::Texts({{"60", "2"}, {"50", "3"}, {"30", "0"}, {"25", "1"}});

bool Gr4Has(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

bool Gr4Is(const std::string& text, std::initializer_list<const char*> values)
{
    for (const char* v : values) {
        if (text == v) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string LevelOneGr4API::GetResoParamName(const std::string& reso, bool blHighFps, int tvStd, int fps) const
{
    const std::string name = kGr4ResoNames.TextToCam(reso, reso);
    const bool blFpsNamed = IsModelInList("BD46", "Beward") || IsModelInList("P,Q,Z,820Z,830Z", "DynaColor") ||
                            IsModelInList("NFF271", "DivioTec") || m_DevCap.GetModel() == "Z4SF-D" ||
                            m_DevCap.GetVendor() == "SHARP" || IsModelInList("IC", "HJT");
    std::string suffix;
    if (blHighFps) {
        suffix = blFpsNamed ? (fps > 60 ? "120" : "60") : (tvStd == 2 ? "50" : "60");
    } else if (fps != 0 && blFpsNamed &&
               ((tvStd == 2 && fps != 50 && fps != 25) || (tvStd == 1 && fps != 60 && fps != 30))) {
        suffix = std::to_string(fps);
    }
    if (m_DevCap.IsApiSpecified("RESO_NOT_APPEND_FPS")) {
        suffix.clear();
    }
    return name + suffix;
}

int LevelOneGr4API::TopRate(const STM_PROFILE& profile, int stmNo, const std::string& reso, int mountType,
                            bool& blHasList) const
{
    blHasList = false;
    StreamCap* cap = m_DevCap.GetStmCap(profile.TvStandard, profile.Fov, stmNo, "", mountType, "");
    if (cap == nullptr) {
        return 0;
    }
    const std::list<int> rates = cap->GetFpsList(profile.VdoType,
                                                 reso);
    if (rates.empty()) {
        return 0;
    }
    blHasList = true;
    return rates.back();
}

bool LevelOneGr4API::SetMultiStmReso(const STM_PROFILE& profile, std::string& value) const
{
    const bool blOem = IsOemModel();
    bool blHighFps = Gr4Has(profile.Fov, "High Framerate");
    std::string first;
    std::string second;
    for (const STM_SETTING* stm : {&profile.RecStm, &profile.LiveStm, &profile.MobileStm}) {
        if (stm->StmNo == 1 && first.empty()) {
            first = stm->Reso;
        }
        if (stm->StmNo == 2 && second.empty()) {
            second = stm->Reso;
        }
    }
    std::string wanted;
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        bool blHigh = false;
        if (blOem) {
            bool blList = false;
            STM_PROFILE mjpeg = profile;
            mjpeg.VdoType = VDO_TYPE_MJPEG;
            const int rate = TopRate(mjpeg, 1, first, profile.MountType, blList);
            blHigh = blList ? rate > 49 : blHighFps;
        }
        wanted = GetResoParamName(profile.RecStm.Reso, blOem && blHigh, profile.TvStandard, 0) +
                 ",disable,disable,disable,disable";
    } else {
        bool blList = false;
        const int topRate = TopRate(profile, profile.RecStm.StmNo, profile.RecStm.Reso, profile.MountType, blList);
        const std::string top = blList ? std::to_string(topRate) : "";
        const bool blTop2530 = top == "25" || top == "30";
        if (first.empty()) {
            const std::string& fov = profile.Fov;
            if (blOem) {
                if (Gr4Has(fov, "720P") && m_DevCap.IsApiSpecified("SET_STM1_720P_RESO_LOWER")) {
                    first = "1024x768";
                } else if (Gr4Has(fov, "720P")) {
                    first = "1280x720";
                } else if (Gr4Has(fov, "1 Mega")) {
                    first = "1280x1024";
                } else if (Gr4Has(fov, "12 Mega")) {
                    first = second;
                } else if (Gr4Has(fov, "2 Mega")) {
                    first = "1920x1080";
                } else if (Gr4Has(fov, "3 Mega") && m_DevCap.IsApiSpecified("SET_STM1_3M_V2")) {
                    first = "2304x1296";
                } else if (Gr4Has(fov, "3 Mega")) {
                    first = "2048x1536";
                } else if (Gr4Has(fov, "QHD")) {
                    first = "2560x1440";
                } else if (Gr4Has(fov, "4 Mega")) {
                    first = "2688x1512";
                } else if (Gr4Has(fov, "5 Mega")) {
                    first = "3200x1800";
                } else if (Gr4Has(fov, "6 Mega") && IsModelInList("ICF610", "HJT")) {
                    first = second;
                } else if (Gr4Has(fov, "6 Mega")) {
                    first = "3072x2048";
                } else if (Gr4Has(fov, "8 Mega")) {
                    first = "3840x2160";
                } else {
                    first = second;
                }
            } else if (fov == "QHD") {
                first = "2560x1440";
            } else if (top == "15" && second != "1920x1080" && second != "1280x1024") {
                first = "2048x1536";
            } else if (blTop2530 && second == "1280x1024") {
                first = "1920x1080";
            } else {
                first = second;
            }
        } else if (second.empty()) {
            if (!blOem && !blHighFps) {
                if (IsModelInList("FCS-5051", "Levelone") && Gr4Is(first, {"1920x1080", "1280x1024"})) {
                    second = "disable";
                } else if ((top == "13" || top == "15") && first == "1920x1080") {
                    second = "1920x1080";
                } else {
                    second = "disable";
                }
            } else if (!blOem) {
                second = blTop2530 && first == "1280x720" ? "640x480" : "disable";
            } else if (!blHighFps) {
                if (IsModelInList("P2SD,Z2SD", "DynaColor") && top == "15" && first == "2048x1536") {
                    second = "1024x768";
                } else if (IsModelInList("Q2SD", "DynaColor") && blTop2530 && first == "2048x1536") {
                    second = "640x480";
                } else if ((IsModelInList("Q2V6,NH820", "DynaColor") || m_DevCap.GetVendor() == "SHARP") &&
                           top == "15" && first == "1920x1080") {
                    second = "1024x768";
                } else if ((IsModelInList("Z4SF", "DynaColor") || IsModelInList("ICF610", "HJT")) && top == "20" &&
                           first == "3840x2160") {
                    second = "640x480";
                } else if (IsModelInList("830Z", "DynaColor") && top == "15" && first == "1920x1080") {
                    second = "1920x1080";
                } else {
                    second = "disable";
                }
            } else {
                if ((IsModelInList("P", "DynaColor") || IsModelInList("LZ0P436B", "SHARP")) && blTop2530 &&
                    first == "1920x1080") {
                    second = "1280x1024";
                } else if (IsModelInList("Q2SD", "DynaColor") && blTop2530 && first == "1280x1024") {
                    second = "1280x720";
                } else if (IsModelInList("Z2SD,820Z2", "DynaColor") && blTop2530 && first == "1920x1080") {
                    second = "1024x768";
                } else if (IsModelInList("NH820", "DynaColor") && blTop2530 && first == "1280x720") {
                    second = "640x480";
                } else if (blTop2530 && first == "1920x1080") {
                    second = "640x480";
                } else {
                    second = "disable";
                }
            }
        }
        std::string name1;
        std::string name2;
        if (blOem) {
            bool blList1 = false;
            int rate1 = TopRate(profile, 1, first, profile.MountType, blList1);
            if (blList1) {
                blHighFps = rate1 > 49;
            }
            int rate2 = 0;
            bool blHighFps2 = false;
            if (second != "disable") {
                if (rate1 > 60 && IsModelInList("Z", "DynaColor")) {
                    rate1 = 60;
                }
                if (!(first == "3072x2048" && IsModelInList("ICF610", "HJT"))) {
                    bool blList2 = false;
                    rate2 = TopRate(profile, 2, second, 0, blList2);
                    blHighFps2 = blList2 && rate2 > 49;
                }
            }
            name1 = GetResoParamName(first, blHighFps, profile.TvStandard, rate1);
            name2 = GetResoParamName(second, blHighFps2, profile.TvStandard, rate2);
        } else {
            name1 = GetResoParamName(first, false, profile.TvStandard, 0);
            name2 = GetResoParamName(second, false, profile.TvStandard, 0);
        }
        wanted = "disable," + name1 + "," + name2 + ",disable,disable";
    }
    if (wanted == value) {
        return false;
    }
    value = wanted;
    return true;
}

std::string LevelOneGr4API::GetTvSystemCode(const std::string& name) const
{
    if (IsModelInList("NH820", "DynaColor") && kGr4TvCodesNH820.TextToCam(name) != "") {
        return kGr4TvCodesNH820.TextToCam(name);
    }
    return kGr4TvCodes.TextToCam(name);
}

int LevelOneGr4API::SetTvStd(int tvStd, const std::string& fov)
{
    const bool blOem = IsOemModel();
    const bool blHighFps = Gr4Has(fov, "High Framerate");
    const bool blPal = tvStd == 2;
    const int waitSec = IsApiSpecified("SLEEP_LONGER_V2") ? 120 : IsApiSpecified("SLEEP_LONGER") ? 90 : 60;
    std::map<std::string, std::string> current;
    std::string key;
    int ret = 0;
    if (IsApiSpecified("GET_TVSTD_BY_MAX_FPS")) {
        key = "root.Image.I0.RateControl.MaxFPS";
        current[key] = "";
        ret = Gr4List(std::string(levelone::kGr4List) + "Image", current);
    } else {
        key = "root.ImageSource.I0.Video.DetectedType";
        current[key] = "";
        ret = Gr4List(std::string(levelone::kGr4List) + "ImageSource.I0.Video", current);
    }
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Get tv standard failed.\n");
        current[key] = "";
    }
    const std::string now = current[key];
    auto pick = [blPal](const char* ntsc, const char* pal) { return std::string(blPal ? pal : ntsc); };
    if (!IsApiSpecified("WEBUI_TVSTD")) {
        std::string wanted;
        if (!blOem) {
            wanted = pick("ntsc", "pal");
        } else if (blHighFps) {
            wanted = IsModelInList("X", "DynaColor") ? pick("ntsc_60_autoiris", "pal_50_autoiris")
                                                     : pick("ntsc_60", "pal_50");
        } else if (IsModelInList("P,Q", "DynaColor") || m_DevCap.GetVendor() == "SHARP") {
            wanted = pick("ntsc_wdr_2shutter", "pal_wdr_2shutter");
        } else if (IsModelInList("X", "DynaColor")) {
            wanted = pick("ntsc_wdr_30_autoiris", "pal_wdr_25_autoiris");
        } else if (IsModelInList("Z", "DynaColor")) {
            wanted = pick("ntsc", "pal");
        } else {
            wanted = pick("ntsc_wdr_30", "pal_wdr_25");
        }
        if (wanted == now) {
            return 0;
        }
        ret = Gr4Update({{"ImageSource.I0.Video.DetectedType", blOem ? wanted : pick("ntsc_30", "pal_25")}});
        if (ret != 0 && ret != RET_CAMAPI_CONNECT_FAIL) {
            L1GR4LOG(LOG_LEVEL_INFO, "Set tv standard failed. %d\n", ret);
            return ret;
        }
    } else {
        std::string wanted;
        const bool blDivioHigh = IsModelInList("NBR,NDR,NBF", "DivioTec") &&
                                 !IsModelInList("NBR222PV,NBR225P,NDR252P", "DivioTec");
        if (blHighFps) {
            if (IsModelInList("BD46", "Beward") || IsModelInList("P,Q,X,Z2SD,820Z,830Z", "DynaColor") ||
                m_DevCap.GetVendor() == "SHARP" || blDivioHigh || IsModelInList("IC", "HJT")) {
                wanted = pick("0", "1");
            } else if (IsModelInList("NDS282PRO", "DivioTec")) {
                wanted = pick("4", "5");
            } else {
                wanted = pick("2", "3");
            }
        } else if (IsModelInList("BD46", "Beward") || IsModelInList("P,Q,Z2SD,820Z", "DynaColor") ||
                   IsModelInList("NDS282PRO", "DivioTec") || m_DevCap.GetVendor() == "SHARP" ||
                   (IsModelInList("IC", "HJT") && !IsModelInList("ICF610", "HJT"))) {
            wanted = pick("2", "3");
        } else if (IsModelInList("NBR222PV,NBR225P,NDR252P", "DivioTec")) {
            wanted = pick("6", "7");
        } else if (IsModelInList("X,830Z", "DynaColor") ||
                   (IsModelInList("NBR,NDR,NBF", "DivioTec") && !IsModelInList("NBR223C", "DivioTec"))) {
            wanted = pick("4", "5");
        } else {
            wanted = pick("0", "1");
        }
        if (GetTvSystemCode(now) == wanted) {
            return 0;
        }
        ret = SendHttpGet("/cgi-bin/tvsystem.cgi?tvsystem=" + wanted);
        if (ret != 0 && ret != RET_CAMAPI_CONNECT_FAIL) {
            L1GR4LOG(LOG_LEVEL_INFO, "Set tv standard failed.\n");
            return ret;
        }
    }
    // The camera restarts into the new system: a refused connection means it took the switch.
    kit::WaitAfterChange wait(waitSec);
    wait();
    return 0;
}
