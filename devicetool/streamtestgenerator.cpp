#include "streamtestgenerator.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "devicetest.h"
#include "owpaths.h"
#include "probelog.h"
#include "utils/dputils.h"

#define GEN_LOG(level, ...) PROBE_LOG("devicetool/streamtestgenerator", level, __VA_ARGS__)

namespace {

const char* CodecWord(int vdoType)
{
    switch (vdoType) {
    case 1: return "mjpeg";
    case 2: return "mpeg4";
    case 3: return "h264";
    case 5: return "mxpeg";
    case 6: return "h265";
    case 7: return "smart_264";
    default: return nullptr;
    }
}

const char* BitrateCtrlWord(int code)
{
    switch (code) {
    case 1: return "vbr";
    case 2: return "cbr";
    case 4: return "smart";
    default: return nullptr;
    }
}

int Decimal(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

int RtspProtocolOf(unsigned int mask)
{
    if (mask & 0x10) return 5;
    if (mask & 0x08) return 4;
    if (mask & 0x01) return 1;
    if (mask & 0x02) return 2;
    if (mask & 0x04) return 3;
    return 0;
}

// The bit rates of the first rule that covers the resolution and frame rate. A rule without
// resolutions covers all; one without frame rates covers every frame rate of its resolutions.
std::list<std::string> GetCbrBitrateByList(const std::list<CAM_CAP_CBR_INFO>& rules, const std::string& reso,
                                           int fps)
{
    for (const CAM_CAP_CBR_INFO& rule : rules) {
        bool match = rule.resos.empty();
        if (!match && std::find(rule.resos.begin(), rule.resos.end(), reso) != rule.resos.end()) {
            match = rule.fpses.empty() || (Decimal(rule.fpses.front()) <= fps && Decimal(rule.fpses.back()) >= fps);
        }
        if (match) {
            for (const std::string& cbr : rule.bitrates) {
                GEN_LOG(LOG_LEVEL_DEBUG, "strCbr:%s\n\n", cbr.c_str());
            }
            return rule.bitrates;
        }
    }
    return {};
}

bool Matches(const QueryCond& q, const ProfileConfig& p)
{
    return (q.strFov.empty() || q.strFov == p.strFov) && (q.strReso.empty() || q.strReso == p.strReso) &&
           (q.Fps == 0 || q.Fps == p.Fps) && (q.StmNo == -1 || q.StmNo == p.StmNo) &&
           (q.BitrateCtrl == 0 || q.BitrateCtrl == p.BitrateCtrl) &&
           (q.strVbrQuality.empty() || q.strVbrQuality == p.strVbrQuality) &&
           (q.CbrBitrate == 0 || q.CbrBitrate == p.CbrBitrate);
}

int TestCaseNum(const std::string& name)
{
    const size_t pos = name.find("Test");
    return Decimal(pos == std::string::npos ? name : name.substr(pos + 4));
}

}  // namespace

bool CmpByKeyTestCaseNum(const std::string& a, const std::string& b) { return TestCaseNum(a) < TestCaseNum(b); }

int GetStmType(unsigned int mask)
{
    if (mask & 0x02) return 2;
    if (mask & 0x01) return 1;
    return 0;
}

StreamTestGenerator::StreamTestGenerator(DevCapHandler& devCap, std::list<std::map<std::string, std::string>>& sections)
    : m_DevCap(devCap), m_Sections(sections)
{
}

int StreamTestGenerator::GetCbrBitrate(StmCapHandler& stm, int vdoType, const std::string& reso, int fps, bool avg,
                                       GET_CBR_BITRATE_TYPE which)
{
    const int stmNo = stm.GetStmNo();
    const std::string section = stmNo > 0 ? "stream_" + itos(stmNo) : "";
    const char* word = CodecWord(vdoType);
    const std::string key = std::string("cbr_list_") + (word ? word : "");
    const bool listForm = CheckKeyExist(m_Sections, key, false, section);
    const std::list<CAM_CAP_CBR_INFO> rules =
        avg ? stm.GetAvgBitrateInfoList(vdoType, listForm) : stm.GetCbrInfoList(vdoType, listForm);
    GEN_LOG(LOG_LEVEL_DEBUG, "CbrInfoList:%d\n", static_cast<int>(rules.size()));
    const std::list<std::string> cbrs = GetCbrBitrateByList(rules, reso, fps);
    if (cbrs.empty()) {
        return 0;
    }
    if (cbrs.size() == 1) {
        return Decimal(cbrs.front());
    }
    if (which == GET_CBR_BITRATE_FIRST) {
        return Decimal(cbrs.front());
    }
    if (which == GET_CBR_BITRATE_LAST) {
        return Decimal(cbrs.back());
    }
    return 0;
}

std::list<ProfileConfig> StreamTestGenerator::GenProfConfigListByStm(StmCapHandler& stm, int vdoType)
{
    std::list<ProfileConfig> out;
    ProfileConfig work;
    work.TvStandard = stm.GetTvStandard();
    work.strFov = stm.GetFov();
    work.strChannel = stm.GetChannel();
    work.StmNo = stm.GetStmNo();
    const std::set<int> mounts = stm.GetMountTypeSet();
    work.MountType = mounts.empty() ? 0 : *mounts.begin();
    work.VdoType = vdoType;
    work.StmType = GetStmType(m_DevCap.GetStreamingCap(vdoType));
    work.RtspProtocol = RtspProtocolOf(m_DevCap.GetRtspProtocolCap());

    const std::list<std::string> resos = stm.GetResoList(vdoType);
    if (resos.empty()) {
        GEN_LOG(LOG_LEVEL_INFO, "\t VdoType:%d has no strResoList \n\n", vdoType);
        return out;
    }
    const unsigned int mask = stm.GetBitrateCtrlCap(vdoType);
    auto addPair = [&](ProfileConfig p) {
        p.strVbrQuality = "1";
        p.CbrBitrate = p.LowBitrate;
        p.AvgBitrate = (mask & 4) ? p.CbrBitrate : 0;
        out.push_back(p);
        p.strVbrQuality = "5";
        p.CbrBitrate = p.HighBitrate;
        p.AvgBitrate = (mask & 4) ? p.CbrBitrate : 0;
        out.push_back(p);
    };
    for (const std::string& reso : resos) {
        work.strReso = reso;
        const std::list<int> fpses = stm.GetFpsList(vdoType, reso);
        // A resolution without frame rates has no profile to test.
        if (fpses.empty()) {
            continue;
        }
        const int fpsEnds[2] = {fpses.front(), fpses.back()};
        work.SmartBitrateCtrl = 1;
        if (mask & 1) {
            work.BitrateCtrl = 1;
            work.LowBitrate = work.HighBitrate = 0;
            for (int fps : fpsEnds) {
                work.Fps = fps;
                addPair(work);
            }
        }
        if (mask & 2) {
            work.BitrateCtrl = 2;
            for (int fps : fpsEnds) {
                work.Fps = fps;
                work.LowBitrate = GetCbrBitrate(stm, vdoType, reso, fps, false, GET_CBR_BITRATE_FIRST);
                work.HighBitrate = GetCbrBitrate(stm, vdoType, reso, fps, false, GET_CBR_BITRATE_LAST);
                addPair(work);
            }
        }
        if (mask & 4) {
            work.BitrateCtrl = 4;
            const unsigned int smart = stm.GetSmartBitrateCtrlCap(vdoType);
            if (smart == 0) {
                if (m_DevCap.GetAPIName() == "vivotek8") {
                    work.LowBitrate = work.HighBitrate = 0;
                    for (int fps : fpsEnds) {
                        work.Fps = fps;
                        addPair(work);
                    }
                }
            } else if (smart & 1) {
                work.SmartBitrateCtrl = 1;
                for (int fps : fpsEnds) {
                    work.Fps = fps;
                    work.LowBitrate = GetCbrBitrate(stm, vdoType, reso, fps, true, GET_CBR_BITRATE_FIRST);
                    work.HighBitrate = GetCbrBitrate(stm, vdoType, reso, fps, true, GET_CBR_BITRATE_LAST);
                    addPair(work);
                }
            }
        }
    }
    return out;
}

std::list<ProfileConfig> StreamTestGenerator::GetProfConfigListByCond(TestCaseCond& cond)
{
    std::list<ProfileConfig> result;
    const unsigned int vdoMask = m_DevCap.GetVdoTypeCap();
    std::list<int> codecs;
    for (const auto& bit : {std::make_pair(0x01u, 1), std::make_pair(0x08u, 5), std::make_pair(0x02u, 2),
                            std::make_pair(0x04u, 3), std::make_pair(0x10u, 6), std::make_pair(0x20u, 7)}) {
        if (vdoMask & bit.first) {
            codecs.push_back(bit.second);
        }
    }
    const std::list<DPObjectBase*> stmCaps = m_DevCap.GetStmCapList();
    std::list<int> stmNos;
    for (DPObjectBase* cap : stmCaps) {
        StmCapHandler h(cap);
        FillValueIfNotInList(stmNos, h.GetStmNo());
    }
    for (DPObjectBase* cap : stmCaps) {
        StmCapHandler stm(cap);
        for (int v : codecs) {
            const std::list<ProfileConfig> cands = GenProfConfigListByStm(stm, v);
            const std::string defFov = m_DevCap.GetDefFov(v);
            const int defLive = m_DevCap.GetDefLiveStm(v);
            const bool known = std::find(stmNos.begin(), stmNos.end(), defLive) != stmNos.end();
            const int liveStm = (known || stmNos.empty()) ? defLive : stmNos.front();
            if (cands.empty()) {
                GEN_LOG(LOG_LEVEL_INFO, "\t Unable to gen profile:%d\n\n", v);
                continue;
            }
            const std::list<std::string> resos = stm.GetResoList(v);
            const unsigned int mask = stm.GetBitrateCtrlCap(v);
            if (resos.empty()) {
                GEN_LOG(LOG_LEVEL_INFO, "\t VdoType:%d has no strResoList \n\n", v);
                continue;
            }
            const std::string fov = stm.GetFov();
            const int stmNo = stm.GetStmNo();
            if (cond.blDefFovOnly && fov != defFov && stmNo != liveStm) {
                continue;
            }
            std::list<QueryCond> queries;
            QueryCond q1;
            q1.strFov = fov;
            q1.StmNo = stmNo;
            if (cond.blLastReso) {
                q1.strReso = resos.back();
            }
            if (cond.blLastFps) {
                const std::list<int> f = stm.GetFpsList(v, q1.strReso);
                q1.Fps = f.empty() ? 0 : f.back();
            }
            if (cond.blMainBitrateCtrl) {
                if (mask & 1) {
                    q1.BitrateCtrl = 1;
                    q1.strVbrQuality = "5";
                } else if (mask & 2) {
                    q1.BitrateCtrl = 2;
                    q1.CbrBitrate = GetCbrBitrate(stm, v, q1.strReso, q1.Fps, false, GET_CBR_BITRATE_LAST);
                }
            }
            queries.push_back(q1);
            if (cond.blLiveStmCase && stmNo == liveStm && !(cond.blDefFovOnly && fov != defFov)) {
                QueryCond q2;
                q2.StmNo = q1.StmNo;
                q2.strReso = resos.front();
                if (cond.blFirstFps) {
                    const std::list<int> f = stm.GetFpsList(v, q2.strReso);
                    q2.Fps = f.empty() ? 0 : f.front();
                }
                if (cond.blLiveBitrateCtrl) {
                    if (mask & 2) {
                        q2.BitrateCtrl = 2;
                        q2.CbrBitrate = GetCbrBitrate(stm, v, q2.strReso, q2.Fps, false, GET_CBR_BITRATE_LAST);
                    } else if (mask & 1) {
                        q2.BitrateCtrl = 1;
                        q2.strVbrQuality = "1";
                    }
                }
                queries.push_back(q2);
            }
            std::list<ProfileConfig> matches;
            for (const QueryCond& q : queries) {
                for (const ProfileConfig& p : cands) {
                    if (Matches(q, p)) {
                        matches.push_back(p);
                    }
                }
            }
            matches.unique();
            result.splice(result.end(), matches);
        }
    }
    return result;
}

bool WriteFileReplacing(const std::string& path, const std::string& content)
{
    const std::string tmp = path + ".XXXXXX";
    std::string templ = tmp;
    const int fd = mkstemp(&templ[0]);
    if (fd < 0) {
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (ok && done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    ok = (close(fd) == 0) && ok && rename(templ.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(templ.c_str());
    }
    return ok;
}

int StreamTestGenerator::GenStmConfFile(std::list<ProfileConfig>& list, const std::string& section,
                                        const std::string& path)
{
    if (list.empty()) {
        GEN_LOG(LOG_LEVEL_INFO, "No ProfConfigList\n");
        return -1;
    }
    std::map<std::string, std::map<std::string, std::string>, bool (*)(const std::string&, const std::string&)>
        cases(&CmpByKeyTestCaseNum);
    int n = 0;
    for (const ProfileConfig& p : list) {
        std::map<std::string, std::string> keys;
        auto put = [&keys](const char* key, const std::string& value) {
            if (!value.empty()) {
                keys[key] = value;
            }
        };
        const char* tv[] = {"none", "ntsc", "pal"};
        put("tv_standard", p.TvStandard >= 0 && p.TvStandard <= 2 ? tv[p.TvStandard] : "");
        put("field_of_view", p.strFov);
        put("channel", p.strChannel);
        put("stm_type", p.StmType == 1 ? "rtsp" : p.StmType == 2 ? "http" : "");
        const char* mount[] = {"ceiling", "wall", "floor"};
        put("mount_type", p.MountType >= 0 && p.MountType <= 2 ? mount[p.MountType] : "");
        put("video_codec", CodecWord(p.VdoType) ? CodecWord(p.VdoType) : "");
        put("stream_no", itos(p.StmNo));
        put("resolution", p.strReso);
        put("fps", itos(p.Fps));
        put("bitrate_control", BitrateCtrlWord(p.BitrateCtrl) ? BitrateCtrlWord(p.BitrateCtrl) : "");
        put("smart_bitrate_control",
            BitrateCtrlWord(p.SmartBitrateCtrl) ? BitrateCtrlWord(p.SmartBitrateCtrl) : "");
        put("vbr_quality", p.strVbrQuality);
        put("cbr_bitrate", itos(p.CbrBitrate));
        put("avg_bitrate", itos(p.AvgBitrate));
        put("wait_check_time", "10");
        put("wait_next_round_time", "3");
        cases["Test" + itos(++n)] = keys;
    }
    std::string text = "[" + section + "]\n";
    for (const auto& c : cases) {
        text += "{" + c.first + "}\n";
        for (const auto& kv : c.second) {
            text += "\t" + kv.first + " = " + kv.second + "\n";
        }
    }
    // Written beside the file and renamed over it: a link planted at the fixed path is
    // replaced, never followed.
    if (!WriteFileReplacing(OWPaths::Resolve(path), text)) {
        GEN_LOG(LOG_LEVEL_INFO, "Error opening file. path:[%s]\n\n", path.c_str());
        return -1;
    }
    return 0;
}
