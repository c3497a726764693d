#include "devicetest.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "capfile/capfile.h"
#include "owpaths.h"

template void FillValueIfNotInList<std::string>(std::list<std::string>&, std::string);

namespace {

std::string Lower(std::string s)
{
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string FirstCaseless(const std::list<std::string>& candidates, const std::string& wanted)
{
    const std::string lw = Lower(wanted);
    for (const std::string& c : candidates) {
        if (Lower(c) == lw) {
            return c;
        }
    }
    return "";
}

}  // namespace

std::string SectionHeaderName(const std::string& line)
{
    std::string name = line.substr(1);
    name.erase(std::remove(name.begin(), name.end(), ']'), name.end());
    return name;
}

std::string MaskIfPassword(const std::string& key, const std::string& value)
{
    return Lower(key).find("password") != std::string::npos && !value.empty() ? "******" : value;
}

void GetUsrPassword(const std::string& text, DeviceTestConfig& config)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return;
    }
    config.strUsr = text.substr(0, colon);
    config.strPass = text.substr(colon + 1);
}

std::string GetTargetSecName(const std::string& brand, const std::string& model) { return brand + "*" + model; }

bool IsVdoTypeInCap(int vdoType, unsigned int mask)
{
    unsigned int bit = 0;
    switch (vdoType) {
    case 1: bit = 0x1; break;
    case 2: bit = 0x2; break;
    case 3: bit = 0x4; break;
    case 5: bit = 0x8; break;
    case 6: bit = 0x10; break;
    case 7: bit = 0x20; break;
    case 8: bit = 0x40; break;
    default: return false;
    }
    return (mask & bit) != 0;
}

std::list<std::string> GetModelList(const std::string& path)
{
    std::list<std::string> models;
    std::ifstream in(OWPaths::Resolve(path));
    std::string line;
    while (in && std::getline(in, line)) {
        if (line.empty() || line[0] != '[') {
            continue;
        }
        const std::string name = SectionHeaderName(line);
        const size_t star = name.find('*');
        if (star != std::string::npos) {
            models.push_back(name.substr(star + 1));
        }
    }
    return models;
}

std::list<std::string> ListCameraSupportFiles(int mode)
{
    std::list<std::string> names;
    DIR* dir = opendir(OWPaths::Resolve(CAMERA_SUPPORT_DIR).c_str());
    if (!dir) {
        return names;
    }
    while (const dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        names.push_back(mode == 1 ? name.substr(0, name.find('.')) : name);
    }
    closedir(dir);
    return names;
}

std::string GetRealModelName(const std::string& path, const std::string& model)
{
    return FirstCaseless(GetModelList(path), model);
}

std::string GetRealBrandName(const std::string& brand) { return FirstCaseless(ListCameraSupportFiles(1), brand); }

std::list<std::string> GetApiList()
{
    std::list<std::string> apis;
    const std::string dir = OWPaths::Resolve(CAMERA_SUPPORT_DIR);
    for (const std::string& entry : ListCameraSupportFiles(0)) {
        std::ifstream in(dir + "/" + entry);
        std::string line;
        while (in && std::getline(in, line)) {
            line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\t' || c == ' '; }),
                       line.end());
            if (line.find("api=") != std::string::npos) {
                FillValueIfNotInList(apis, line.substr(line.find('=') + 1));
            }
        }
    }
    return apis;
}

bool CheckKeyExist(std::list<std::map<std::string, std::string>>& list, const std::string& key, bool exact,
                   const std::string& namePart)
{
    for (const auto& map : list) {
        const auto name = map.find(CAP_SECTION_NAME_KEY);
        if (name == map.end() || name->second.empty()) {
            printf("Failed to get section");
            return false;
        }
        if (!namePart.empty() && name->second.find(namePart) == std::string::npos) {
            continue;
        }
        if (exact) {
            if (map.count(key)) {
                return true;
            }
            continue;
        }
        for (const auto& kv : map) {
            if (kv.first.find(key) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}
