// The group-4 driver: construction, the factory row, the parameter requests every file of the
// driver uses, the model predicates, the stream and snapshot locations, and digital I/O.
#include "deviceapi/camapi/levelone/levelonegr4api.h"

#include <cstdio>

#include "deviceapi/camapi/levelone/levelonegr4log.h"
#include "deviceapi/camapi/levelone/levelonegr4page.h"
#include "deviceapi/camapi/levelone/levelonepaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/longupload.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "commonutils.h"
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(level1gr4, LevelOneGr4API, NewCommonForm);

namespace {

// Index names of the digital I/O parameters.
std::string Gr4IndexedName(const char* format, int index)
{
    char buf[64];
    snprintf(buf, sizeof(buf), format, index);
    return buf;
}

// The group-4 param.cgi page: read with one GET (10 s), written as one update (30 s) of the
// changed pairs in ascending key order after the fixed pair; a read key written without its
// "root." prefix. The capability's unencoded characters stay as they are in the values.
kit::KeyValPage Gr4ParamPage(const std::string& listPath, const std::string& updatePath, const std::string& keep)
{
    kit::KeyValPage page(listPath, updatePath);
    page.Options(kit::RequestOptions().Timeout(10))
        .WriteOptions(kit::RequestOptions().Timeout(30))
        .SortKeys()
        .KeepChars(keep);
    return page;
}

}  // namespace

std::unique_ptr<kit::ParamPage> levelone::Gr4EditPage(const std::string& listPath, const std::string& keepChars,
                                                      bool blDropRoot, const std::string& updatePath)
{
    kit::KeyValPage page = Gr4ParamPage(listPath, updatePath.empty() ? kGr4Update : updatePath, keepChars);
    if (blDropRoot) {
        page.WriteName(kGr4RootPrefix, "");
    }
    return std::unique_ptr<kit::ParamPage>(new kit::KeyValPage(std::move(page)));
}

std::string levelone::Gr4Now(kit::ParamEdit& edit, const std::string& key)
{
    std::string value;
    return edit.Current(key, value) == 0 ? value : "";
}

LevelOneGr4API::LevelOneGr4API(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

LevelOneGr4API::~LevelOneGr4API() = default;

std::string LevelOneGr4API::Gr4KeyPrefix()
{
    return IsApiSpecified("SET_WITHOUT_ROOT") ? "" : levelone::kGr4RootPrefix;
}

int LevelOneGr4API::Gr4List(const std::string& listPath, std::map<std::string, std::string>& params)
{
    if (params.empty()) {
        return 0;
    }
    kit::KeyValPage page = Gr4ParamPage(listPath, levelone::kGr4Update, m_DevCap.GetUrlUnencodedChars());
    std::vector<std::string> keys;
    for (const auto& kv : params) {
        keys.push_back(kv.first);
    }
    const int ret = page.Read(*this, keys);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        std::string value;
        kv.second = page.Find(kv.first, value) ? value : "";
    }
    return 0;
}

int LevelOneGr4API::Gr4Update(const std::map<std::string, std::string>& changes, const std::string& updatePath)
{
    kit::ChangeList list;
    for (const auto& kv : changes) {
        if (!kv.second.empty()) {  // an empty value leaves the camera's value as it is
            list.emplace_back(kv.first, kv.second);
        }
    }
    if (list.empty()) {
        return 0;
    }
    kit::KeyValPage page = Gr4ParamPage("", updatePath.empty() ? levelone::kGr4Update : updatePath,
                                        m_DevCap.GetUrlUnencodedChars());
    return page.Write(*this, list);
}

// ---- model predicates ----

bool LevelOneGr4API::IsModelInList(const std::string& models, const std::string& vendor) const
{
    if (m_DevCap.GetVendor() != vendor) {
        return false;
    }
    const std::string model = m_DevCap.GetModel();
    for (const std::string& name : String2StrVector(models, ",")) {
        if (model.compare(0, name.size(), name) == 0 && name.size() <= model.size()) {
            return true;
        }
    }
    return false;
}

bool LevelOneGr4API::IsOemModel() const
{
    const std::string vendor = m_DevCap.GetVendor();
    return (vendor == "Beward" && IsModelInList("BD46", "Beward")) ||
           (vendor == "DynaColor" && !IsModelInList("W", "DynaColor")) || vendor == "DivioTec" ||
           vendor == "SHARP" || IsModelInList("IC", "HJT");
}

// ---- stream and snapshot locations ----

int LevelOneGr4API::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    const bool blD1FromSub = IsApiSpecified("D1_FROM_SUB_STM");
    const int height = DPCommonUtils::GetResoHeight(m_RecStm.Reso);
    if (m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (m_VdoType == VDO_TYPE_MPEG4) {
        path = "/mpeg4";
    } else if (m_VdoType == VDO_TYPE_MJPEG) {
        path = "/jpeg";
    } else if (m_VdoType == VDO_TYPE_H264) {
        // Without a stream number, a D1 stream of these cameras comes from the second H.264 stream.
        path = stmNo >= 2 || (stmNo <= 0 && blD1FromSub && height < 720) ? "/h264_2" : "/h264";
    } else {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::map<std::string, std::string> params{{"root.Network.RTSP.Port", ""}};
    const int ret = Gr4List(std::string(levelone::kGr4List) + "Network.RTSP", params);
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Get params failed.\n");
        return ret;
    }
    port = TextToInt(params["root.Network.RTSP.Port"]);
    return 0;
}

int LevelOneGr4API::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int LevelOneGr4API::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int LevelOneGr4API::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int LevelOneGr4API::GetDetPathPort(std::string& path, int& port)
{
    path = "";
    port = 5656;
    return 0;
}

int LevelOneGr4API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    const bool blJpegCgi = IsModelInList("P,Q,NH820,Z2", "DynaColor") || IsModelInList("BD46", "Beward") ||
                           m_DevCap.GetModel() == "Z4SF-D" || m_DevCap.GetVendor() == "SHARP" ||
                           IsModelInList("IC", "HJT");
    path = blJpegCgi ? "/cgi-bin/jpg/jpeg.cgi" : "/cgi-bin/jpg/image.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}

// ---- connection and identity ----

int LevelOneGr4API::TestConn()
{
    return SendHttpGet(std::string(levelone::kGr4List) + "Image");
}

int LevelOneGr4API::GetModel(std::string& model)
{
    std::string reply;
    const int ret = SendHttpGet(std::string(levelone::kGr4List) + "Brand", reply);
    if (ret != 0) {
        return ret;
    }
    return FindKeyVal(reply, "root.Brand.ProdNbr", model, "=", "\n", false) == 0 ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int LevelOneGr4API::RestartCam()
{
    return SendHttpGet("/cgi-bin/admin/restart.cgi?button=Reboot");
}

int LevelOneGr4API::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

// ---- digital input and output ----

int LevelOneGr4API::SetNormalState(const std::map<int, int>& states, bool blOutputs, const std::string& listPath)
{
    if (states.empty()) {
        return 0;
    }
    // The same name is read and written: outputs by the prefix rule, inputs always bare.
    const std::string prefix = blOutputs ? Gr4KeyPrefix() : "";
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(listPath, m_DevCap.GetUrlUnencodedChars(), false));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Read();
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Get normal state failed.\n");
        return ret;
    }
    for (const auto& kv : states) {
        edit.Want(prefix + Gr4IndexedName(blOutputs ? "Output.O%d.Active" : "Input.I%d.Trig", kv.first),
                  kv.second != 0 ? "open" : "closed");
    }
    ret = edit.Commit();
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Set normal state failed.\n");
        return ret;
    }
    return 0;
}

int LevelOneGr4API::SetDINormalState(const std::map<int, int>& states)
{
    return SetNormalState(states, false, std::string(levelone::kGr4List) + "Input");
}

int LevelOneGr4API::SetDONormalState(const std::map<int, int>& states)
{
    return SetNormalState(states, true, std::string(levelone::kGr4List) + "Output");
}

int LevelOneGr4API::GetDOCurrentState(std::map<int, int>& states)
{
    std::map<std::string, std::string> trigger;
    std::map<std::string, std::string> normal;
    for (const auto& kv : states) {
        trigger[Gr4IndexedName("Output%d", kv.first + 1)] = "";
        normal["root." + Gr4IndexedName("Output.O%d.Active", kv.first)] = "";
    }
    int ret = Gr4List("/cgi-bin/io/output.cgi?checkactive=1", trigger);
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, " Get trigger state failed.\n");
        return ret;
    }
    ret = Gr4List(std::string(levelone::kGr4List) + "Output", normal);
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, " Get normal state failed.\n");
        return ret;
    }
    for (auto& kv : states) {
        const bool blActive = trigger[Gr4IndexedName("Output%d", kv.first + 1)] == "active";
        const bool blClosed = normal["root." + Gr4IndexedName("Output.O%d.Active", kv.first)] == "closed";
        // 1 reports a closed contact.
        kv.second = blClosed ? (blActive ? 1 : 0) : (blActive ? 0 : 1);
    }
    return 0;
}

int LevelOneGr4API::TriggerDO(int output, bool blOn)
{
    return SendHttpGet("/cgi-bin/io/output.cgi?action=" + std::to_string(output + 1) + ":" + (blOn ? "/" : "\\"));
}
