// Reading the camera application catalog and the questions asked about its lists.
#include "catalog/camappcatalog.h"

#include <fstream>

#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owpaths.h"
#include "utils/textint.h"

namespace {

struct AppApi {
    const char* szApi;
    const char* szFile;
    int detType;
};

const AppApi kAppApis[] = {
    {"axisv5", "ACAP.conf", 0},
    {"hikvisionv3", "HikSmartEvent.conf", 1},
    {"dahua", "DahuaIVS.conf", 2},
    {"reolinkv1", "ReolinkSmartEvent.conf", 3},
    {"actide", "ACTiIVS.conf", 4},
    {"vivotek8", "VivotekSmartVCA.conf", 5},
    {"korvanto", "KorvSmartEvent.conf", 6},
    {"samsungv3", "SamsungAnalytics.conf", 7},
    {"foscam-h264", "InstarSmartEvent.conf", 8},
    {"dynacolor", "MobotixVideoAnalytics.conf", 9},
    {"lilinv3", "LilinSmartEvent.conf", 10},
};

const AppApi* FindApi(const std::string& strApi)
{
    for (const AppApi& api : kAppApis) {
        if (strApi == api.szApi) {
            return &api;
        }
    }
    return nullptr;
}

const KeyValueMap& DefaultApp()
{
    static const KeyValueMap kDefaults = {
        {"application", ""}, {"vendor", ""},     {"name", ""},           {"version", ""},
        {"installed", "unknown"}, {"configuration_page", ""}, {"live_view_edit", "no"},
        {"topic_path", ""},  {"data_det_area_name", ""}, {"idx", "0"}, {"firmware_version", ""},
        {"supported", "yes"}};
    return kDefaults;
}

std::string Clean(std::string strText)
{
    StringEraseCharacter(strText, '\r');
    StringEraseCharacter(strText, '\n');
    StringEraseCharacter(strText, '\t');
    return Trim(strText, " ");
}

// Splits a key line; false when the line is to be ignored.
bool SplitAppKeyLine(const std::string& line, std::string& key, std::string& value)
{
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        key = value = Clean(line);
        return !key.empty();
    }
    const size_t open = line.find('[');
    const size_t close = line.find(']');
    if (open != std::string::npos && close != std::string::npos && open < eq && eq < close) {
        eq = line.find('=', close);
        if (eq == std::string::npos) {
            return false;
        }
    }
    key = Clean(line.substr(0, eq));
    value = Clean(line.substr(eq + 1));
    return !key.empty();
}

int IdxOf(const KeyValueMap& app)
{
    auto it = app.find("idx");
    return it == app.end() ? 0 : TextToInt(it->second);
}

}  // namespace

int LoadAppConf(const std::string& strApi, std::list<KeyValueMap>& appList)
{
    const AppApi* pApi = FindApi(strApi);
    const std::string path = std::string(APPLICATION_SUPPORT_DIR) + "/" + (pApi ? pApi->szFile : "");
    std::ifstream in;
    if (pApi) {
        in.open(OWPaths::Resolve(path), std::ios::binary);
    }
    if (!in.is_open()) {
        CAP_PLAIN_LOG("appfile", "Failed to open file. [%s]\n", path.c_str());
        return -1;
    }
    std::string line, vendor, key, value;
    bool inApp = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            std::string header = line.substr(1);
            for (char c : {']', '\r', '\n', '\t'}) {
                StringEraseCharacter(header, c);
            }
            KeyValueMap app = DefaultApp();
            const size_t star = header.find('*');
            if (star != std::string::npos) {
                vendor = header.substr(0, star);
                app["application"] = header.substr(star + 1);
            } else {
                app["application"] = header;
            }
            app["vendor"] = vendor;
            appList.push_back(std::move(app));
            inApp = true;
        } else if (inApp && SplitAppKeyLine(line, key, value)) {
            // Key lines before the first header belong to no application and are ignored.
            appList.back()[key] = value;
        }
    }
    return 0;
}

int GetAppConfList(std::list<KeyValueMap>& appList, const std::string& strApi)
{
    return LoadAppConf(strApi, appList);
}

int GetAppDetType(const std::string& strApi)
{
    const AppApi* pApi = FindApi(strApi);
    return pApi ? pApi->detType : -1;
}

bool IsAppVMD(const std::string& strVendor, int idx) { return strVendor == "AXIS" && (idx == 0 || idx == 4); }

bool IsKorvCamDiscreteDisplayApp(const std::string& strVendor, int idx)
{
    return strVendor == "Korvanto" && static_cast<unsigned int>(idx) < 6;
}

bool IsDiscreteDisplayApp(const std::string& strVendor, int idx)
{
    return IsKorvCamDiscreteDisplayApp(strVendor, idx) || IsAppVMD(strVendor, idx);
}

KeyValueMap GetAppInList(const std::list<KeyValueMap>& appList, unsigned int pos)
{
    if (pos >= appList.size()) {
        return KeyValueMap();
    }
    auto it = appList.begin();
    std::advance(it, pos);
    return *it;
}

int GetAppIdxInList(const std::list<KeyValueMap>& appList, unsigned int pos)
{
    if (pos >= appList.size()) {
        return 0;
    }
    auto it = appList.begin();
    std::advance(it, pos);
    return IdxOf(*it);
}

KeyValueMap GetAppByAppIdx(const std::list<KeyValueMap>& appList, unsigned int idx)
{
    for (const KeyValueMap& app : appList) {
        if (static_cast<int64_t>(IdxOf(app)) == static_cast<int64_t>(idx)) {
            return app;
        }
    }
    return KeyValueMap();
}

std::vector<int> GetAppIdxVector(const std::list<KeyValueMap>& appList)
{
    std::vector<int> idxs;
    for (const KeyValueMap& app : appList) {
        idxs.push_back(IdxOf(app));
    }
    return idxs;
}

std::vector<int> GetAppVMDIdxVector(const std::list<KeyValueMap>& appList)
{
    std::vector<int> idxs;
    for (const KeyValueMap& app : appList) {
        auto vendor = app.find("vendor");
        const int idx = IdxOf(app);
        if (IsAppVMD(vendor == app.end() ? std::string() : vendor->second, idx)) {
            idxs.push_back(idx);
        }
    }
    return idxs;
}
