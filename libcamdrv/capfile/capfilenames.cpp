// Capability-file folders, names and paths, and the vendor/model/API-name classes.
#include "capfile/capfilenames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <set>
#include <utility>
#include <vector>

#include "capfile/capfile.h"
#include "capmodel/devicecap.h"
#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owpaths.h"

namespace {

const int kAutoGenericFeature = 37;

// A device-reported text put into a file name must stay one name in the folder: "/" (and NUL,
// which would cut the path short) become "_".
std::string FileNamePart(std::string strText)
{
    for (char& c : strText) {
        if (c == '/' || c == '\0') {
            c = '_';
        }
    }
    return strText;
}

// Makes one folder (fixed path) with mode 0755. 0 when made or present, -1 otherwise.
int MakeDir(std::string& strDir, const char* szFixedPath)
{
    strDir = szFixedPath;
    const std::string real = OWPaths::Resolve(strDir);
    if (mkdir(real.c_str(), 0755) == 0) {
        SetFileOwnerToOW(real);
        chmod(real.c_str(), 0755);
        return 0;
    }
    if (errno == EEXIST) {
        return 0;
    }
    CAP_PLAIN_LOG("cameracaputils", "Failed to create %s folder: error no = %d\n", strDir.c_str(), errno);
    strDir.clear();
    return -1;
}

bool Exists(const std::string& strFixedPath)
{
    struct stat st;
    return stat(OWPaths::Resolve(strFixedPath).c_str(), &st) == 0;
}

}  // namespace

int CheckAndMakeCapDir(std::string& strDir)
{
    struct stat st;
    if (stat(OWPaths::Resolve(OW_DATA_LINK_DIR).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        CAP_PLAIN_LOG("cameracaputils", "OW service data link is not alive.\n");
        return -1;
    }
    return MakeDir(strDir, CAP_INFO_DIR);
}

int CheckAndMakeInteSupDir(std::string& strDir)
{
    if (CheckAndMakeCapDir(strDir) != 0) {
        return -1;
    }
    return MakeDir(strDir, INTE_SUP_CAP_DIR);
}

std::string GetIdHostPortStr(int nxId, const std::string& strHost, int port)
{
    std::string host = FileNamePart(strHost);
    for (char& c : host) {
        if (c == '.') {
            c = '_';
        }
    }
    return itos(nxId) + "_" + host + "_" + itos(port);
}

std::string GetCapFileName(const std::string& strVendor, const std::string& strModel, int nxId,
                           const std::string& strHost, int port)
{
    std::string name = FileNamePart(strVendor) + "_" + GetIdHostPortStr(nxId, strHost, port);
    if (!strModel.empty() && !IsGenericModel(strVendor, strModel) && !IsZelvoApi(strVendor, strModel)) {
        name += "_" + HttpBase64EncodeUnsigned(reinterpret_cast<const unsigned char*>(strModel.data()),
                                               static_cast<int>(strModel.size()), true);
    }
    return name;
}

std::string GetInteCapFileName(const std::string& strVendor, const std::string& strModel)
{
    if (!IsInteSupApi(strModel)) {
        return "";
    }
    return FileNamePart(strVendor) + "_" + FileNamePart(strModel.substr(0, strModel.size() - 1)) + ".conf";
}

std::string GetTmpCapFilePath(int nxId, const std::string& strHost, int port)
{
    return TMP_CAP_FILE_PREFIX + GetIdHostPortStr(nxId, strHost, port);
}

std::string GetCapFilePath(const std::string& strVendor, const std::string& strModel, int nxId,
                           const std::string& strHost, int port, std::string strDir)
{
    std::string name = GetCapFileName(strVendor, strModel, nxId, strHost, port);
    if (strDir.empty()) {
        CheckAndMakeCapDir(strDir);
    }
    if (IsInteSupApi(strModel)) {
        name = GetInteCapFileName(strVendor, strModel);
        CheckAndMakeInteSupDir(strDir);
    }
    return strDir + "/" + name;
}

std::string GetRealCapFilePath(const std::string& strVendor, const std::string& strModel, int nxId,
                               const std::string& strHost, int port, const std::string& strDir)
{
    const std::string path = GetCapFilePath(strVendor, strModel, nxId, strHost, port, strDir);
    if (Exists(path)) {
        return path;
    }
    const std::string tmp = GetTmpCapFilePath(nxId, strHost, port);
    if (Exists(tmp)) {
        return tmp;
    }
    return "";
}

int ReplaceNxIdInCapFileName(std::string& strName, int nxId)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t pos = strName.find('_'); pos != std::string::npos; pos = strName.find('_', start)) {
        fields.push_back(strName.substr(start, pos - start));
        start = pos + 1;
    }
    fields.push_back(strName.substr(start));
    if (fields.size() < 2) {
        CAP_PLAIN_LOG("cameracaputils", "Wrong cap file name format. [%s]\n", strName.c_str());
        return -1;
    }
    fields[1] = itos(nxId);
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) {
        joined += (i ? "_" : "") + fields[i];
    }
    strName = joined;
    return 0;
}

int ReplaceNxIdInCapFilePath(std::string& strPath, int nxId)
{
    const size_t slash = strPath.rfind('/');
    if (slash == std::string::npos) {
        CAP_PLAIN_LOG("cameracaputils", "Wrong cap file path format. [%s]\n", strPath.c_str());
        return -1;
    }
    std::string name = strPath.substr(slash + 1);
    if (ReplaceNxIdInCapFileName(name, nxId) != 0) {
        return -1;
    }
    strPath = strPath.substr(0, slash + 1) + name;
    return 0;
}

bool IsGenericModel(const std::string& strVendor, const std::string& strModel)
{
    static const std::set<std::pair<std::string, std::string>> kGeneric = {
        {"General", "Generic_General"}, {"AXIS", "Generic_AXIS"},
        {"BOSCH", "Generic_BOSCH"},     {"HIKVISION", "Generic_HIKVISION"},
        {"DAHUA", "Generic_DAHUA"},     {"AMCREST", "Generic_AMCREST"},
        {"D-Link", "Generic_D-Link"},
    };
    return strVendor == "ONVIF" || kGeneric.count({strVendor, strModel}) > 0;
}

bool IsAutoGenericVendor(const std::string& strVendor)
{
    return strVendor == "HIKVISION" || strVendor == "DAHUA" || strVendor == "AXIS" ||
           strVendor == "TP-Link";
}

bool IsGenericApi(const std::string& strVendor, const std::string& strModel)
{
    if (IsGenericModel(strVendor, strModel)) {
        return true;
    }
    if (!IsAutoGenericVendor(strVendor)) {
        return false;
    }
    DeviceCap cap;
    Json::Value options(Json::objectValue);
    options["vendor"] = strVendor;
    options["model"] = strModel;
    if (cap.Load(DEVICE_TYPE_CAMERA, options, "") != 0) {
        return false;
    }
    return cap.IsFeatureSup(kAutoGenericFeature);
}

bool IsUserDefinedApi(const std::string& strVendor, const std::string& strModel)
{
    return strVendor == "User" && strModel == "Define";
}

bool IsGenericFisheyeDevice(const std::string& strVendor, const std::string& strModel)
{
    return IsGenericApi(strVendor, strModel) || IsUserDefinedApi(strVendor, strModel);
}

bool IsZelvoApi(const std::string& strVendor, const std::string& strModel)
{
    return strVendor == "Korvanto" && strModel == "Zelvo";
}

bool IsKorvCamApi(const std::string& strVendor, const std::string& strModel)
{
    return strVendor == "Korvanto" && !IsInteSupApi(strModel) && strModel != "Zelvo";
}

bool IsKorvCamKX400ZApi(const std::string& strVendor, const std::string& strModel)
{
    return strVendor == "Korvanto" && strModel == "KX400Z";
}

bool IsWifiKorvCam(const std::string& strVendor, const std::string& strModel)
{
    if (!IsKorvCamApi(strVendor, strModel)) {
        return false;
    }
    for (auto it = strModel.rbegin(); it != strModel.rend(); ++it) {
        const unsigned char c = static_cast<unsigned char>(*it);
        if (std::isdigit(c)) {
            OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_DEBUG, "[%s] [%s] Wifi: false\n", strVendor.c_str(),
                  strModel.c_str());
            return false;
        }
        if (std::toupper(c) == 'W') {
            OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_DEBUG, "[%s] [%s] Wifi: true\n", strVendor.c_str(),
                  strModel.c_str());
            return true;
        }
    }
    return false;
}

bool IsInteSupApi(const std::string& strName) { return !strName.empty() && strName.back() == '*'; }

bool IsModeledAPICam(const std::string& strVendor, const std::string& strModel)
{
    static const std::set<std::pair<std::string, std::string>> kModeled = {
        {"D-Link", "DCS-900"},        {"LINKSYS", "WVC54GCA"},      {"SIEMENS", "CCIC1410-L"},
        {"SIEMENS", "CCIC1410-LA"},   {"SIEMENS", "CCIC1410-LAW"},  {"Sony", "SNC-RZ30N"},
        {"Sony", "SNC-RZ30P"},        {"Sony", "SNC-Z20N"},         {"Sony", "SNC-Z20P"},
        {"SparkLAN", "CAS-335"},      {"SparkLAN", "CAS-335W"},     {"SparkLAN", "CAS-633"},
        {"SparkLAN", "CAS-633W"},     {"SparkLAN", "CAS-673"},      {"SparkLAN", "CAS-673W"},
        {"TRENDNet", "TV-IP100"},     {"TRENDNet", "TV-IP100W"},    {"TRENDNet", "TV-IP400"},
        {"TRENDNet", "TV-IP400W"},    {"TRENDNet", "TV-IP100-N"},   {"TRENDNet", "TV-IP100W-N"},
        {"TRENDNet", "TV-IP212"},     {"TRENDNet", "TV-IP212W"},    {"TRENDNet", "TV-IP410"},
        {"TRENDNet", "TV-IP410W"},    {"TRENDNet", "TV-IP512P"},    {"iCatch", "KMH-0425MU-J"},
        {"AVTECH", "DGD1008"},        {"Reolink", "RLN8-410-E"},    {"Hanwha", "SPE-420"},
    };
    return kModeled.count({strVendor, strModel}) > 0;
}

bool IsPasswordNeedEncrypt(const std::string& strVendor) { return strVendor == "Beseye"; }

bool IsOverwriteReso(Json::Value jsonInfo)
{
    if (!jsonInfo.isObject()) {
        jsonInfo = Json::Value(Json::objectValue);
    }
    const std::string vendor = jsonInfo.get("vendor", "").isString() ? jsonInfo["vendor"].asString() : "";
    const std::string model = jsonInfo.get("model", "").isString() ? jsonInfo["model"].asString() : "";
    auto intOf = [&](const char* key) {
        const Json::Value& v = jsonInfo[key];
        return v.isInt() ? v.asInt() : 0;
    };
    const int vdoType = intOf("vdoType");
    const bool tiny = intOf("height") < 17 || intOf("width") < 17;
    static const std::set<std::string> kH264Vendors = {"i-Pro (Panasonic)", "Messoa", "D-Link",
                                                       "ETROVISION", "iPUX", "StarDot", "SHANY"};
    if (vdoType == 3 && kH264Vendors.count(vendor)) {
        return true;
    }
    if (vendor == "MOBOTIX" && vdoType == 5) {
        return true;
    }
    if (vendor == "SAMSUNG") {
        return (vdoType == 3 && model == "SNF-8010") || tiny;
    }
    return tiny;
}
