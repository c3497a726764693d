// DeviceAPI: saving the recorder's stream profile, per-stream defaults from the capability,
// constant-bit-rate lists and quality-to-bit-rate.
#include <cmath>

#include "deviceapi/deviceapi.h"
#include "utils/dputils.h"
#include "owdebuglog.h"
#include "utils/textint.h"

namespace {

void SaveSetting(STM_SETTING& saved, const STM_SETTING& given)
{
    saved.StmNo = given.StmNo;
    saved.BitrateCtrl = given.BitrateCtrl;
    saved.SmartBitrateCtrl = given.SmartBitrateCtrl;
    saved.Cbr = given.Cbr;
    saved.AvgBitrate = given.AvgBitrate;
    if (!given.Reso.empty()) {
        saved.Reso = given.Reso;
    }
    if (!given.Fps.empty()) {
        saved.Fps = given.Fps;
    }
    if (!given.Quality.empty()) {
        saved.Quality = given.Quality;
    }
}

void SetNonEmpty(STM_SETTING& stm, const std::string& reso, const std::string& fps, const std::string& quality)
{
    if (!reso.empty()) {
        stm.Reso = reso;
    }
    if (!fps.empty()) {
        stm.Fps = fps;
    }
    if (!quality.empty()) {
        stm.Quality = quality;
    }
}

}  // namespace

void DeviceAPI::SaveStmProfileParams(const STM_PROFILE& profile)
{
    if (!profile.VideoMode.empty()) {
        m_VideoMode = profile.VideoMode;
    }
    m_VdoType = profile.VdoType;
    m_StmType = profile.StmType;
    m_TvStandard = profile.TvStandard;
    m_MountType = profile.MountType;
    m_Fov = profile.Fov;
    m_RtspProtocol = profile.RtspProtocol;
    SaveSetting(m_RecStm, profile.RecStm);
    SaveSetting(m_LiveStm, profile.LiveStm);
    SaveSetting(m_MobileStm, profile.MobileStm);
    m_EdgeStmIdx = profile.EdgeStmIdx;
    m_PtzStmIdx = profile.PtzStmIdx;
}

int DeviceAPI::SetStream(std::string reso, std::string fps, std::string quality)
{
    SetNonEmpty(m_RecStm, reso, fps, quality);
    return 0;
}

int DeviceAPI::SetLiveStream(std::string reso, std::string fps, std::string quality)
{
    SetNonEmpty(m_LiveStm, reso, fps, quality);
    return 0;
}

bool DeviceAPI::NeedSetLiveStm(const STM_PROFILE& p) const
{
    return p.LiveStm.StmNo != p.RecStm.StmNo;
}

bool DeviceAPI::NeedSetMobileStm(const STM_PROFILE& p) const
{
    return p.MobileStm.StmNo != p.RecStm.StmNo && p.MobileStm.StmNo != p.LiveStm.StmNo;
}

bool DeviceAPI::IsStmUsed(const STM_PROFILE& p, int stmNo) const
{
    return p.RecStm.StmNo == stmNo || p.LiveStm.StmNo == stmNo || p.MobileStm.StmNo == stmNo;
}

bool DeviceAPI::SetOneStmOnly(const STM_PROFILE& p) const
{
    return p.RecStm.StmNo == p.LiveStm.StmNo && p.LiveStm.StmNo == p.MobileStm.StmNo;
}

void DeviceAPI::FillDefStmEle(StreamCap* stmCap, STM_ELEMENT& ele)
{
    if (!stmCap) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Failed to get default stream elements: Null stream capability.\n");
        return;
    }
    const int vdoType = ele.VdoType;
    ele.StmNo = stmCap->GetStmNo();
    ele.Reso = stmCap->GetDefReso(vdoType);
    ele.Cbr = stmCap->GetDefCbr(vdoType, ele.Reso);
    ele.BitrateCtrl = stmCap->GetDefBitrateCtrl(vdoType);
    ele.Fps = stmCap->GetDefFps(vdoType, ele.Reso);
    ele.Quality = stmCap->GetDefImageQuality();
    ele.AvgBitrate = stmCap->GetDefAvgBitrate(vdoType, ele.Reso);
}

std::string DeviceAPI::GetStmMaxReso(int stmNo)
{
    StreamCap* cap = m_DevCap.GetStmCap(m_TvStandard, m_Fov, stmNo, "", 0, "");
    if (!cap) {
        return std::string();
    }
    const std::list<std::string> list = cap->GetResoList(m_VdoType);
    return list.empty() ? std::string() : list.back();
}

std::string DeviceAPI::GetStmMinReso(int stmNo)
{
    StreamCap* cap = m_DevCap.GetStmCap(m_TvStandard, m_Fov, stmNo, m_Channel, m_MountType, m_VideoMode);
    if (!cap) {
        return std::string();
    }
    const std::list<std::string> list = cap->GetResoList(m_VdoType);
    return list.empty() ? std::string() : list.front();
}

bool IsCBRListFormat(DeviceCap& cap, int tvStd, const std::string& fov, int stmNo, int vdoType,
                     const std::string& channel, int mountType, const std::string& videoMode)
{
    StreamCap* stmCap = cap.GetStmCap(tvStd, fov, stmNo, channel, mountType, videoMode);
    if (!stmCap) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Failed to get cbr format, since stm cap is NULL.\n");
        return false;
    }
    const std::string key = VdoType2Str(vdoType);
    if (FindSubStrInList(stmCap->GetCbrListCodecList(), key)) {
        return true;
    }
    if (FindSubStrInList(stmCap->GetCbrRangeCodecList(), key)) {
        return false;
    }
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Failed to get cbr format, since no cbr key in conf.\n");
    return false;
}

std::list<std::string> DeviceAPI::GetCbrList(int tvStd, const std::string& fov, int stmNo, int vdoType,
                                             const std::string& reso, const std::string& fps, int mountType,
                                             const std::string& videoMode)
{
    StreamCap* stmCap = m_DevCap.GetStmCap(tvStd, fov, stmNo, m_Channel, mountType, videoMode);
    const bool blList = IsCBRListFormat(m_DevCap, tvStd, fov, stmNo, vdoType, m_Channel, mountType, videoMode);
    if (!stmCap) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE,
              "Failed to get cbr RangeList, since stm cap is NULL.\n");
        return {};
    }
    const int fpsNum = TextToInt(fps);
    for (const CAM_CAP_CBR_INFO& rule : stmCap->GetCbrInfoList(vdoType, blList)) {
        bool resoOk = rule.resos.empty();
        for (const std::string& r : rule.resos) {
            resoOk = resoOk || r == reso;
        }
        const bool fpsOk = rule.fpses.empty() ||
                           (TextToInt(rule.fpses.front()) <= fpsNum && TextToInt(rule.fpses.back()) >= fpsNum);
        if (resoOk && fpsOk) {
            return rule.bitrates;
        }
    }
    return {};
}

std::list<std::string> DeviceAPI::GetCbrList(const STM_ELEMENT& e)
{
    return GetCbrList(e.TvStandard, e.Fov, e.StmNo, e.VdoType, e.Reso, e.Fps, e.MountType, e.VideoMode);
}

std::string DeviceAPI::GetBitRateByQual(int tvStd, int stmNo, int vdoType, const std::string& reso,
                                        const std::string& fps, const std::string& quality, const std::string& fov,
                                        int mountType, const std::string& videoMode)
{
    static const char* const kDefault = "1024";
    const int q = TextToInt(quality);
    const bool blList = IsCBRListFormat(m_DevCap, tvStd, fov, stmNo, vdoType, "", 0, "");
    const std::list<std::string> list = GetCbrList(tvStd, fov, stmNo, vdoType, reso, fps, mountType, videoMode);
    if (list.empty()) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE,
              "Failed to get bitrate by quality, since cbr list is empty.\n");
        return kDefault;
    }
    if (blList) {
        const int n = static_cast<int>(list.size());
        const long idx = std::lround(static_cast<double>((q - 1) * (n - 1)) / 4.0);
        // Levels outside 1..5 would index outside the list: they take the nearest entry.
        const long clamped = idx < 0 ? 0 : (idx >= n ? n - 1 : idx);
        auto it = list.begin();
        std::advance(it, clamped);
        return *it;
    }
    const int lo = TextToInt(list.front());
    const int hi = TextToInt(list.back());
    return itos(lo + ((q - 1) * (hi - lo)) / 4);
}

std::string DeviceAPI::GetBitRateByQual(const STM_ELEMENT& e)
{
    return GetBitRateByQual(e.TvStandard, e.StmNo, e.VdoType, e.Reso, e.Fps, e.Quality, e.Fov, e.MountType,
                            e.VideoMode);
}
