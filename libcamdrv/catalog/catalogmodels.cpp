#include "catalog/catalogmodels.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <fstream>

#include "owdebuglog.h"
#include "owpaths.h"
#include "capfile/capfile.h"
#include "capfile/capfilenames.h"

namespace {

const char* const kCameraSupportDir = "/var/packages/Ostwatch/target/device_pack/camera_support";
const char* const kIoModuleSupportDir =
    "/var/packages/Ostwatch/target/device_pack/iomodule_support";
const char* const kSpeakerSupportDir = "/var/packages/Ostwatch/target/device_pack/speaker_support";
const char* const kInteSupportDir =
    "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/IntegrationSupported";

const char* SupportDir(int devType)
{
    switch (devType) {
    case 16:
        return kIoModuleSupportDir;
    case 512:
        return kSpeakerSupportDir;
    default:
        return kCameraSupportDir;
    }
}

// The text without blanks, hyphens and slashes: the form in which names are compared.
std::string CompareForm(const std::string& strText)
{
    std::string strOut;
    strOut.reserve(strText.size());
    for (char ch : strText) {
        if (ch != ' ' && ch != '-' && ch != '/') {
            strOut += ch;
        }
    }
    return strOut;
}

// One line of a description file without its line end: LF, or CR LF as a file written on
// another system has it (the CR is not part of a header's name).
bool ReadCatalogLine(std::istream& file, std::string& strLine)
{
    if (!file || !std::getline(file, strLine)) {
        return false;
    }
    if (!strLine.empty() && strLine.back() == '\r') {
        strLine.pop_back();
    }
    return true;
}

// Adds the models named by the section headers of one description file.
void AddModelsOfFile(const std::string& strPath, bool blAutoGeneric, std::set<DeviceModel>& models)
{
    std::ifstream file(strPath);
    std::string strLine;
    while (ReadCatalogLine(file, strLine)) {
        if (strLine.empty() || strLine[0] != '[') {
            blAutoGeneric = false;
            continue;
        }
        const size_t star = strLine.find('*');
        if (star == std::string::npos) {
            continue;
        }
        // The model runs up to, not including, the last character of the line (the "]").
        const size_t modelStart = star + 1;
        const size_t modelEnd = strLine.size() - 1;
        DeviceModel model;
        model.strVendor = strLine.substr(1, star - 1);
        model.strModel =
            modelEnd > modelStart ? strLine.substr(modelStart, modelEnd - modelStart) : "";
        model.blAutoGeneric = blAutoGeneric;
        models.insert(model);
    }
}

}  // namespace

bool IsVendorInList(const std::string& strVendor, const std::list<std::string>& vendors)
{
    for (const std::string& strEntry : vendors) {
        if (strcasecmp(strVendor.c_str(), strEntry.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

int EnumSupportedModels(int devType, std::set<DeviceModel>& models, const std::string& strFolder,
                        const std::list<std::string>& vendors)
{
    const std::string strDir = strFolder.empty() ? OWPaths::Resolve(SupportDir(devType)) : strFolder;
    DIR* pDir = opendir(strDir.c_str());
    if (!pDir) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Failed to open camera support dir.\n");
        return -1;
    }
    while (const struct dirent* pEntry = readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        const size_t conf = strName.find(".conf");
        if (conf == std::string::npos) {
            continue;
        }
        const std::string strVendor = strName.substr(0, conf);
        if (!vendors.empty() && !IsVendorInList(strVendor, vendors)) {
            continue;
        }
        AddModelsOfFile(strDir + "/" + strName, IsAutoGenericVendor(strVendor), models);
    }
    closedir(pDir);
    return 0;
}

int EnumInteSupportCamera(std::set<DeviceModel>& models)
{
    if (EnumSupportedModels(1, models, OWPaths::Resolve(kInteSupportDir), {}) != 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Integration Supported directory doesn't exist\n");
        return -1;
    }
    return 0;
}

int EnumDeviceModels(int devType, std::set<DeviceModel>& models,
                     const std::list<std::string>& vendors)
{
    models.clear();
    if (EnumSupportedModels(devType, models, "", vendors) != 0) {
        return -1;
    }
    if (devType == 1 && EnumInteSupportCamera(models) != 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Integration Supported directory doesn't exist\n");
    }
    return 0;
}

std::string GetDeviceNameInConf(int devType, std::string strVendor, std::string strModel)
{
    const std::string strKey = CompareForm(strVendor + "*" + strModel);
    const std::string strPath = GetDeviceDescFilePath(devType, strVendor);
    // The vendor may come from a device on the network: a NUL would cut the path short.
    if (strVendor.find('\0') != std::string::npos || IsInvalidPath(strPath)) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Invalid file path '%s'\n",
              strPath.c_str());
        return "";
    }
    std::ifstream file(OWPaths::Resolve(strPath));
    std::string strLine;
    while (ReadCatalogLine(file, strLine)) {
        if (strLine.empty() || strLine[0] != '[') {
            continue;
        }
        std::string strHeader = strLine.substr(1);
        strHeader.erase(std::remove(strHeader.begin(), strHeader.end(), ']'), strHeader.end());
        if (CompareForm(strHeader) == strKey) {
            return strHeader.substr(strHeader.find('*') + 1);
        }
    }
    return "";
}
