// The fifth IQEYE generation: the class, its stream paths and its stream profile.
#include "iqeyev5api.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "iqeyeoid.h"
#include "iqeyev5paths.h"
#include "utils/textint.h"

OW_DRIVER(iqeyev5, IQEYEAPI_V5, NewCommonForm);

IQEYEAPI_V5::IQEYEAPI_V5(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

IQEYEAPI_V5::~IQEYEAPI_V5() = default;

int IQEYEAPI_V5::TestConn()
{
    return iqeye::TestAccessPage(*this);
}

int IQEYEAPI_V5::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/now.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int IQEYEAPI_V5::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int IQEYEAPI_V5::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int IQEYEAPI_V5::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int IQEYEAPI_V5::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/now.jpg?snap=spush";
        if (stmNo > 1) {
            path += "&stream=" + std::to_string(stmNo);
        }
        port = m_Port;
        return 0;
    }
    if (m_VdoType != VDO_TYPE_H264 || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/stream" + std::to_string(stmNo);
    std::string value;
    const int ret = iqeye::GetOid(*this, iqeye::kGen5Form, "1.17.3.1", value);
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    port = TextToInt(value);
    return 0;
}

IQEYEAPI_V5::OidMap IQEYEAPI_V5::Changed(const OidMap& oids, const OidMap& read)
{
    OidMap changed;
    for (const auto& kv : oids) {
        const auto r = read.find(kv.first);
        if (r == read.end() || r->second != kv.second) {
            changed.insert(kv);
        }
    }
    return changed;
}

int IQEYEAPI_V5::CheckStmProfile(const STM_PROFILE& profile, bool& blSame)
{
    const STM_ELEMENT eles[] = {STM_ELEMENT(0, profile), STM_ELEMENT(1, profile), STM_ELEMENT(2, profile)};
    const bool blUsed[] = {true, NeedSetLiveStm(profile), NeedSetMobileStm(profile)};
    OidMap maps[3];
    for (int i = 0; i < 3; ++i) {
        if (!blUsed[i]) {
            continue;
        }
        const int ret = InitGetStmParamMap(maps[i], profile, eles[i].StmNo);
        if (ret != 0) {
            blSame = true;
            return ret;
        }
    }
    bool blChanged = false;
    for (int i = 0; i < 3; ++i) {
        if (blUsed[i]) {
            blChanged = FillStmParamMap(eles[i], maps[i], eles[i].StmNo) || blChanged;
        }
    }
    blSame = !blChanged;
    return 0;
}

int IQEYEAPI_V5::SetStmProfile(STM_PROFILE& profile)
{
    const bool blPerStream = IsApiSpecified("SET_STM_INDEPENDENT");
    const STM_ELEMENT eles[] = {STM_ELEMENT(0, profile), STM_ELEMENT(1, profile), STM_ELEMENT(2, profile)};
    const bool blUsed[] = {true, NeedSetLiveStm(profile), NeedSetMobileStm(profile)};
    StmOidMaps stmMaps;
    for (int i = 0; i < 3; ++i) {
        const int stmNo = eles[i].StmNo;
        if (!blUsed[i] || stmMaps.count(stmNo) != 0) {
            continue;
        }
        const int ret = InitGetStmParamMap(stmMaps[stmNo], profile, stmNo);
        if (ret != 0) {
            return ret;
        }
    }
    // The spare streams below a used one carry a copy of it; each is read before it is
    // compared, so that a camera that holds the copy already is not written again.
    std::vector<std::pair<int, int>> spares;  // stream, element index
    const int count = m_DevCap.GetMultiStmCnt();
    for (int spare = 1; spare <= 3; ++spare) {
        if (spare == eles[0].StmNo || spare == eles[1].StmNo || spare == eles[2].StmNo) {
            continue;
        }
        for (int i = spare; i <= count; ++i) {
            for (int k = 0; k < 3; ++k) {
                if (i == eles[k].StmNo) {
                    spares.emplace_back(spare, k);
                    break;
                }
            }
        }
    }
    for (const auto& spare : spares) {
        if (stmMaps.count(spare.first) == 0) {
            const int ret = InitGetStmParamMap(stmMaps[spare.first], profile, spare.first);
            if (ret != 0) {
                return ret;
            }
        }
    }
    const StmOidMaps readMaps = stmMaps;
    bool blChanged = false;
    for (int i = 0; i < 3; ++i) {
        if (blUsed[i]) {
            blChanged = FillStmParamMap(eles[i], stmMaps[eles[i].StmNo], eles[i].StmNo) || blChanged;
        }
    }
    for (const auto& spare : spares) {
        STM_ELEMENT ele = eles[spare.second];
        if (spare.first == 1) {
            const std::string candidate =
                GetResoByType(ele.Fov, ele.VdoType, 1, GetResoTypeByProfile(ele, 1), ele.Reso);
            const std::string camName = iqeye::V5CamResoName(ele.Reso);
            if (camName == "qvga" || camName == "sif" || camName == "vga" || camName == "480p") {
                ele.Reso = candidate;
            }
        }
        blChanged = FillStmParamMap(ele, stmMaps[spare.first], spare.first) || blChanged;
    }
    if (blChanged) {
        const int ret = iqeye::SetAccepted(SetAllStmParams(stmMaps, readMaps, blPerStream));
        if (ret != 0) {
            DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}

int IQEYEAPI_V5::SetAllStmParams(const StmOidMaps& stmMaps, const StmOidMaps& readMaps, bool blPerStream)
{
    int ret = 0;
    if (blPerStream) {
        for (const auto& stm : stmMaps) {
            const auto read = readMaps.find(stm.first);
            ret = SetSingleStmParams(stm.second, read == readMaps.end() ? OidMap() : read->second);
            if (ret != 0 && ret != RET_CAMAPI_RESPONSE_ERROR) {
                return ret;
            }
        }
    } else {
        OidMap merged;
        OidMap mergedRead;
        for (const auto& stm : stmMaps) {
            for (const auto& kv : stm.second) {
                merged[kv.first] = kv.second;
            }
            const auto read = readMaps.find(stm.first);
            if (read != readMaps.end()) {
                for (const auto& kv : read->second) {
                    mergedRead[kv.first] = kv.second;
                }
            }
        }
        ret = iqeye::SetOids(*this, iqeye::kGen5Form, Changed(merged, mergedRead));
        if (ret != 0 && ret != RET_CAMAPI_RESPONSE_ERROR) {
            DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
            return ret;
        }
    }
    const int activate = m_DevCap.GetActivateTime();
    kit::WaitAfterChange(activate > 0 ? activate : 2)();
    return ret;
}

int IQEYEAPI_V5::SetSingleStmParams(const OidMap& oids, const OidMap& read)
{
    static const char* const kFailed[] = {"Set single stm codec and reso failed %d\n",
                                          "Set single stm fps and gop failed %d\n",
                                          "Set single stm bit rate failed %d\n"};
    const OidMap changed = Changed(oids, read);
    int ret = 0;
    for (int group = 0; group < 3; ++group) {
        const OidMap part = iqeye::V5StmParamGroup(changed, group);
        if (part.empty()) {
            continue;  // nothing of the group changed
        }
        ret = iqeye::SetOids(*this, iqeye::kGen5Form, part);
        if (ret != 0 && ret != RET_CAMAPI_RESPONSE_ERROR) {
            DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, kFailed[group], ret);
            return ret;
        }
        kit::WaitAfterChange(2)();
    }
    return ret;
}
