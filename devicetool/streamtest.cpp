#include "streamtest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <typeinfo>

#include "capfile/capfile.h"
#include "capfile/capfilenames.h"
#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/kitaccess.h"
#include "interface/libentry.h"
#include "owclock.h"
#include "owpaths.h"
#include "probelog.h"
#include "utils/dputils.h"

#define STM_LOG(level, ...) PROBE_LOG("devicetool/streamtest", level, __VA_ARGS__)

namespace {

const char* const kGeneratedCasePath = "/tmp/tmp_devicestm.conf";
const char* const kDefaultReportPath = "/tmp/DeviceStmTest.conf";

// The report: created or opened without following a link, and used only when it is a regular
// file with one link; then emptied.
FILE* OpenReport(const std::string& fixedPath)
{
    const int fd = open(OWPaths::Resolve(fixedPath).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || ftruncate(fd, 0) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, "w");
    if (!f) {
        close(fd);
    }
    return f;
}

void WriteReportBlock(FILE* f, const StmTestConfig& tc)
{
    const STM_PROFILE& p = tc.StmProfile;
    const char* name = tc.strTestCaseName.c_str();
    fprintf(f, "=========== TestCaseName: %s ============ \n", name);
    fprintf(f, "\tTvstd: %d\n\tVdoType: %d\n\tStmType: %d\n\tMountType: %d\n\tRtspProtocol: %d\n", p.TvStandard,
            p.VdoType, p.StmType, p.MountType, p.RtspProtocol);
    fprintf(f, "\tRecStreamNo: %d\n\tRecReso: %s\n\tRecFPS: %s\n\tBitrateCtrl: %d\n", p.RecStm.StmNo,
            p.RecStm.Reso.c_str(), p.RecStm.Fps.c_str(), p.RecStm.BitrateCtrl);
    fprintf(f, "\tRecSmartBitrateCtrl: %d\n\tRecQual: %s\n\tRecCbrBitrate: %d\n\tRecAvgBitrate: %d\n",
            p.RecStm.SmartBitrateCtrl, p.RecStm.Quality.c_str(), p.RecStm.Cbr, p.RecStm.AvgBitrate);
    fprintf(f, "=========== end TestCaseName: %s ============ \n", name);
    fflush(f);
}

std::string Digits(const std::string& ip)
{
    std::string out;
    for (char c : ip) {
        if (c != '.') {
            out += c;
        }
    }
    return out;
}

}  // namespace

StreamTest::StreamTest(const DeviceTestConfig& config) : DeviceTest(config) { Init(); }

StreamTest::~StreamTest()
{
    if (m_pDevApi) {
        delete m_pDevApi;
        m_pDevApi = nullptr;
    }
    m_Sections.clear();
}

std::string StreamTest::GetConfigVal(const std::string& value, GET_CONFIG_VAL_TYPE type, const Json::Value& lookup)
{
    std::string out;
    switch (type) {
    case GET_BRAND:
        out = GetRealBrandName(value);
        return out.empty() ? m_TestCaseConfig.GetBrandName() : out;
    case GET_MODEL:
        out = GetRealModelName(lookup.get("conf_file", "").asString(), value);
        return out.empty() ? m_TestCaseConfig.GetModelName() : out;
    case GET_USERNAME:
        out = value.empty() ? m_TestCaseConfig.GetUsername() : value;
        return out.empty() ? GetConfKeyVal(m_Sections, "default_username") : out;
    case GET_PASSWORD:
        out = value.empty() ? m_TestCaseConfig.GetPassword() : value;
        return out.empty() ? GetConfKeyVal(m_Sections, "default_password") : out;
    }
    return "";
}

void StreamTest::Init()
{
    Json::Value options(Json::objectValue);
    Json::Value lookup(Json::objectValue);
    DeviceTestConfig& cfg = m_DevTestConfig;
    if (!cfg.strStmConfFilePath.empty() && !m_TestCaseConfig.LoadTestCaseMapList("", cfg.strStmConfFilePath)) {
        STM_LOG(LOG_LEVEL_NOTICE, "Failed to load test case conf:%s vendor:%s model:%s\n\n",
                cfg.strStmConfFilePath.c_str(), cfg.strBrand.c_str(), cfg.strModel.c_str());
        return;
    }
    std::string brand = GetConfigVal(cfg.strBrand, GET_BRAND, lookup);
    std::string model = cfg.strModel;
    std::string descPath;
    const bool generic = IsGenericApi(brand, model);
    if (generic) {
        descPath = std::string(CAP_INFO_DIR) + "/" + brand + "_0_" + Digits(cfg.strIP) + cfg.strPort;
    } else {
        descPath = std::string(CAMERA_SUPPORT_DIR) + "/" + brand + ".conf";
        lookup["conf_file"] = descPath;
        model = GetConfigVal(model, GET_MODEL, lookup);
    }
    const std::string section = GetTargetSecName(brand, model);
    int checksum = 0;
    if (brand.empty() || model.empty() || LoadConfDesc(section, descPath, m_Sections, checksum, true) != 0) {
        STM_LOG(LOG_LEVEL_NOTICE, "Failed to load conf vendor:%s model:%s\n\n", brand.c_str(), model.c_str());
        return;
    }
    const std::string defChannel = GetConfKeyVal(m_Sections, "default_channel");
    const std::list<std::string> firmwares = String2StrList(GetConfKeyVal(m_Sections, "firmware_list"), ",");
    const std::string firmware = m_TestCaseConfig.GetFirmware();
    cfg.strUsr = GetConfigVal(cfg.strUsr, GET_USERNAME, lookup);
    cfg.strPass = GetConfigVal(cfg.strPass, GET_PASSWORD, lookup);
    cfg.strBrand = brand;
    cfg.strModel = model;
    options["vendor"] = brand;
    options["model"] = model;
    options["channel"] = defChannel;
    if (!firmware.empty()) {
        options["firmware"] = firmware;
    } else if (!firmwares.empty()) {
        options["firmware"] = firmwares.back();
    }
    if (!cfg.strIP.empty() && !cfg.strPort.empty()) {
        try {
            const int port = static_cast<int>(strtol(cfg.strPort.c_str(), nullptr, 10));
            // This library's factory takes the capability file last (a stream path comes first).
            DPObjectBase* obj = NewDeviceAPIFactory(1, 0, cfg.strIP, port,
                                                    cfg.strUsr, cfg.strPass, options, "", STM_PROFILE(),
                                                    generic ? descPath : "");
            m_pDevApi = dynamic_cast<DeviceAPI*>(obj);
            if (!m_pDevApi) {
                ReleaseDeviceAPIFactory(obj);
            }
        } catch (const std::bad_cast& e) {
            STM_LOG(LOG_LEVEL_INFO, "Failed to downcast. [%s]\n", e.what());
        }
    }
    const std::string capPath = generic ? descPath : "";
    if (m_DevCap.Load(1, options, capPath) != 0) {
        STM_LOG(LOG_LEVEL_INFO, "Failed to load camera cap.\n");
        return;
    }
    if (!m_pDevApi) {
        STM_LOG(LOG_LEVEL_INFO, "Failed to create device api\n\n");
        return;
    }
    DumpMapList();
}

void StreamTest::DumpMapList()
{
    if (!ChkLogLevel(LOG_CATEG_DEVICE_TOOL, LOG_LEVEL_DEBUG)) {
        return;
    }
    for (const auto& map : m_Sections) {
        for (const auto& kv : map) {
            STM_LOG(LOG_LEVEL_DEBUG, "line %s = %s\n\n", kv.first.c_str(), MaskIfPassword(kv.first, kv.second).c_str());
        }
    }
}

bool StreamTest::LoadProfileList(const std::string& section, const std::string& path, std::list<StmTestConfig>& list)
{
    if (!m_TestCaseConfig.GetStatus() && !m_TestCaseConfig.LoadTestCaseMapList(section, path)) {
        STM_LOG(LOG_LEVEL_INFO, "Failed to load test case.\n");
        return false;
    }
    m_TestCaseConfig.GetProfileList(list);
    return true;
}

bool StreamTest::GenProfileList(const std::string& section, const std::string& path, TestCaseCond& cond)
{
    StreamTestGenerator gen(m_DevCap, m_Sections);
    std::list<ProfileConfig> profiles = gen.GetProfConfigListByCond(cond);
    return gen.GenStmConfFile(profiles, section, path) == 0;
}

int StreamTest::RunTest()
{
    const DeviceTestConfig& cfg = m_DevTestConfig;
    if (!m_pDevApi) {
        printf("\t No camera driver: the test cannot run. [%s*%s]\n", cfg.strBrand.c_str(), cfg.strModel.c_str());
        return false;
    }
    const std::string section = GetTargetSecName(cfg.strBrand, cfg.strModel);
    const std::string reportPath = cfg.strOutFilePath.empty() ? kDefaultReportPath : cfg.strOutFilePath;
    std::string casePath = cfg.strStmConfFilePath;
    if (casePath.empty()) {
        casePath = kGeneratedCasePath;
        TestCaseCond cond{true, true, true, true, true, true, true, true, true};
        if (!GenProfileList(section, casePath, cond)) {
            STM_LOG(LOG_LEVEL_INFO, "Failed to gen test case\n\n");
            return false;
        }
    }
    std::list<StmTestConfig> cases;
    LoadProfileList(section, casePath, cases);

    FILE* report = OpenReport(reportPath);
    if (!report) {
        printf("\t Error opening file. path:[%s] \n", reportPath.c_str());
        return true;
    }
    for (StmTestConfig& tc : cases) {
        DeviceAPIKitAccess::SetChannel(*m_pDevApi, tc.strChannel);
        int ret = m_pDevApi->SetStmProfile(tc.StmProfile);
        if (ret != 0) {
            printf("\t Failed to set stm profile. [%d] testcase:%s\n", ret, tc.strTestCaseName.c_str());
            continue;
        }
        if (tc.WaitCheckTime > 0) {
            OWClock::SleepSec(tc.WaitCheckTime);
        }
        bool same = false;
        ret = m_pDevApi->CheckStmProfile(tc.StmProfile, same);
        bool failed = true;
        if (ret == 2) {
            printf("\t This api is umimplemented to check stm profile.\n");
        } else if (ret != 0) {
            printf("\t Failed to check stm profile. [%d] testcase:%s\n", ret, tc.strTestCaseName.c_str());
        } else if (same) {
            printf("\t Stream info is the same as camera. Testcase:%s\n", tc.strTestCaseName.c_str());
            failed = false;
        } else {
            printf("\t Stream info is inconsistent with camera stream info. testcase:%s\n", tc.strTestCaseName.c_str());
            WriteReportBlock(report, tc);
        }
        fflush(stdout);
        if (failed && cfg.blForceStop) {
            break;
        }
        if (tc.WaitNextRoundTime > 0) {
            OWClock::SleepSec(tc.WaitNextRoundTime);
        }
    }
    fclose(report);
    return true;
}
