#include "rtspscan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <list>
#include <regex>
#include <vector>

#include "capfile/capfile.h"
#include "host/dputils_host.h"
#include "owpaths.h"
#include "tools/toollog.h"
#include "utils/dputils.h"
#include "vbasefile.h"

namespace {

#define SCAN_LOG(...) TOOL_PLAIN_LOG("rtspscan", __VA_ARGS__)

const char* const kCodecKeys[] = {"mjpeg", "mpeg4", "h264", "smart_264", "h265", "smart_265", "mxpeg"};
const char* const kRtspKeys[] = {"rtsp_protocol", "default_rtsp_protocol", "rtsp_keepalive"};

// The description files of the folder, in listing order.
std::vector<std::string> ListConfFiles(const std::string& realDir)
{
    std::string pattern = "*.conf";
    StringReplaceSymbol(pattern, ".", "\\.");
    StringReplaceSymbol(pattern, "*", ".*");
    const std::regex re("^" + pattern + "$");
    std::vector<std::string> names;
    DIR* dir = opendir(realDir.c_str());
    if (!dir) {
        return names;
    }
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        struct stat st;
        if (name == "." || name == ".." || !std::regex_match(name, re) ||
            stat((realDir + "/" + name).c_str(), &st) != 0) {
            continue;
        }
        names.push_back(name);
    }
    closedir(dir);
    return names;
}

bool HasRtspKey(const std::string& line)
{
    for (const char* key : kRtspKeys) {
        if (line.find(key) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A section whose basic settings carry RTSP parameters though no codec comes over RTSP.
bool IsToClean(std::list<KeyValueMap>& maps)
{
    KeyValueMap& basic = *GetBasicSettingsMapIter(maps);
    for (const char* key : kCodecKeys) {
        if (basic[key] == "rtsp") {
            return false;
        }
    }
    for (const char* key : kRtspKeys) {
        if (!basic[key].empty()) {
            return true;
        }
    }
    return false;
}

void ScanFile(const std::string& fixedDir, const std::string& realDir, const std::string& name)
{
    const std::string vendor = name.substr(0, name.find(".conf"));
    const std::string fixedPath = fixedDir + "/" + name;
    const std::string realPath = realDir + "/" + name;
    std::ifstream in(realPath, std::ios::binary);
    if (!in) {
        return;
    }
    bool blDrop = false;
    bool blChanged = false;
    std::string strOutput;
    std::list<std::string> models;
    std::string strModelText;
    std::string line;
    while (std::getline(in, line)) {
        if (!(blDrop && HasRtspKey(line))) {
            strOutput += line;
            if (!in.eof()) {
                strOutput += "\n";
            }
        }
        if (line.empty() || line[0] != '[') {
            continue;
        }
        std::string section = line.substr(1);
        StringEraseCharacter(section, ']');
        const size_t star = section.find('*');
        models.push_back(star == std::string::npos ? section : section.substr(star + 1));
        std::list<KeyValueMap> maps;
        int checksum = 0;
        const int count = FileGetSectionMapList(fixedPath.c_str(), section.c_str(), maps, checksum);
        if (count < 0) {
            SCAN_LOG("Failed to enum section in file %s.\n", fixedPath.c_str());
            return;
        }
        if (count == 0) {
            continue;
        }
        if (IsToClean(maps)) {
            strModelText += models.size() == 1 ? models.front() + " " : "[" + StrList2String(models, ",") + "] ";
            blChanged = true;
            blDrop = true;
        } else {
            blDrop = false;
        }
        models.clear();
    }
    in.close();
    if (!blChanged) {
        return;
    }
    if (VBASEFileReplaceContent(realPath.c_str(), strOutput.data(), strOutput.size()) != 0) {
        SCAN_LOG("Failed to write %s.\n", fixedPath.c_str());
    }
    SCAN_LOG("Vendor = %s\n", vendor.c_str());
    SCAN_LOG("Model = %s\n", strModelText.c_str());
}

}  // namespace

int StringReplaceSymbol(std::string& strInput, std::string strTarget, std::string strReplacement)
{
    if (strTarget.empty()) {
        return 0;
    }
    int count = 0;
    for (size_t pos = strInput.find(strTarget); pos != std::string::npos;
         pos = strInput.find(strTarget, pos + strReplacement.size())) {
        strInput.replace(pos, strTarget.size(), strReplacement);
        ++count;
    }
    return count;
}

int RtspScanMain(int, char**)
{
    const std::string fixedDir = CAMERA_SUPPORT_DIR;
    const std::string realDir = OWPaths::Resolve(fixedDir);
    for (const std::string& name : ListConfFiles(realDir)) {
        ScanFile(fixedDir, realDir, name);
    }
    return 0;
}
