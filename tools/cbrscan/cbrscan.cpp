#include "cbrscan.h"

#include <fstream>
#include <list>
#include <string>

#include "capfile/capfile.h"
#include "devicetool/devcaphandler.h"
#include "devicetool/probelog.h"
#include "owpaths.h"

namespace {

#define SCAN_LOG(...) PROBE_PLAIN_LOG("cbrscan", __VA_ARGS__)

const char* const kBrands[] = {"3S", "AMCREST", "ARHUB", "CPPLUS", "DAHUA", "LUPUS", "i-Pro (Panasonic)", "Speco"};
const char* const kFlag = "CBR_CAP_BY_TOOL";

std::string GetModelName(const std::string& strLine)
{
    const size_t star = strLine.find('*');
    const size_t close = strLine.find(']');
    if (star == std::string::npos || close == std::string::npos) {
        SCAN_LOG("Wrong input format. [%s]\n", strLine.c_str());
        return "";
    }
    return close > star ? strLine.substr(star + 1, close - star - 1) : strLine.substr(star + 1);
}

std::list<std::string> GetModelListByGroup(const std::string& strFilePath)
{
    std::list<std::string> models;
    std::ifstream in(OWPaths::Resolve(strFilePath));
    if (!in) {
        SCAN_LOG("Failed to open conf file[%s]\n", strFilePath.c_str());
        return models;
    }
    std::string pending;
    bool blPending = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            pending = GetModelName(line);
            blPending = true;
            continue;
        }
        if (blPending) {
            models.push_back(pending);
            blPending = false;
        }
    }
    return models;
}

void ReloadCamCap(const DevCapHandler& Cap, const std::string& strVendor, const std::string& strModel,
                  const std::string& strFirmware)
{
    Json::Value options;
    options["vendor"] = strVendor;
    options["model"] = strModel;
    options["firmware"] = strFirmware;
    // The handles call through the bound capability; the handler itself is not changed.
    if (const_cast<DevCapHandler&>(Cap).Load(1, options, "") != 0) {
        SCAN_LOG("Failed to load cap. vendor[%s], model[%s]\n", strVendor.c_str(), strModel.c_str());
    }
}

void CheckAPISpecific(const std::string& strVendor, const std::list<std::string>& listModel)
{
    for (const std::string& model : listModel) {
        DevCapHandler cap;
        ReloadCamCap(cap, strVendor, model, "");
        if (cap.GetAPIName() != "dahua") {
            continue;
        }
        if (!cap.IsApiSpecified(std::string(kFlag))) {
            SCAN_LOG("Missing CBR_CAP_BY_TOOL specific !!! Vendor[%s], Model[%s]\n", strVendor.c_str(), model.c_str());
        }
        for (const std::string& fw : cap.GetFirmwareList()) {
            ReloadCamCap(cap, strVendor, model, fw);
            if (!cap.IsApiSpecified(std::string(kFlag))) {
                SCAN_LOG("Missing CBR_CAP_BY_TOOL specific !!! Vendor[%s], Model[%s], Firmware[%s]\n",
                         strVendor.c_str(), model.c_str(), fw.c_str());
            }
        }
    }
}

}  // namespace

int CbrScanMain(int, char**)
{
    for (const char* brand : kBrands) {
        const std::string path = std::string(CAMERA_SUPPORT_DIR) + "/" + brand + ".conf";
        CheckAPISpecific(brand, GetModelListByGroup(path));
    }
    return 0;
}
