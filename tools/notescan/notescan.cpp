#include "notescan.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "capfile/capfile.h"
#include "host/dputils_host.h"
#include "tools/toollog.h"
#include "utils/dputils.h"

namespace {

#define NOTES_LOG(...) TOOL_NOTICE_LOG("notescan", __VA_ARGS__)

typedef std::map<std::string, std::list<DeviceNotes>> NotesMap_t;

void Usage()
{
    std::printf("Usage:\n");
    std::printf("\t%-30s%s\n", "-h", "Help");
    std::printf("\t%-30s%s\n", "-t", "Run test");
    std::printf("\t%-30s%s\n", "-i note file", "Check notes with file content");
}

int LoadNotes(const std::string& strFilePath, NotesMap_t& NotesMap)
{
    std::ifstream in(strFilePath, std::ios::binary);
    if (!in) {
        NOTES_LOG("Failed to open conf file[%s]\n", strFilePath.c_str());
        return -1;
    }
    std::string line;
    while (std::getline(in, line)) {
        const size_t comma = line.find(',');
        if (comma == std::string::npos) {
            NOTES_LOG("Failed to read line content [%s]\n", line.c_str());
            continue;
        }
        const std::string vendor = line.substr(0, comma);
        const size_t eq = line.find('=', comma + 1);
        const std::string model = line.substr(comma + 1, eq == std::string::npos ? std::string::npos : eq - comma - 1);
        const std::string notes = eq == std::string::npos ? "" : line.substr(eq + 1);
        NotesMap[vendor].push_back(DeviceNotes(vendor.c_str(), model.c_str(), notes.c_str()));
    }
    return 0;
}

}  // namespace

DeviceNotes::DeviceNotes(const char* szVendor, const char* szModel, const char* szNotes)
    : strVendor(szVendor ? szVendor : ""), strModel(szModel ? szModel : ""), strNotes(szNotes ? szNotes : "")
{
}

void CheckNotes(const NotesMap_t& NotesMap)
{
    for (const auto& vendorNotes : NotesMap) {
        for (const DeviceNotes& entry : vendorNotes.second) {
            const std::string section = entry.strVendor + "*" + entry.strModel;
            const std::string path = std::string(CAMERA_SUPPORT_DIR) + "/" + entry.strVendor + ".conf";
            std::list<KeyValueMap> maps;
            int checksum = 0;
            if (LoadConfDesc(section, path, maps, checksum, true) != 0) {
                NOTES_LOG("Failed to load conf vendor:%s model:%s\n\n", entry.strVendor.c_str(), entry.strModel.c_str());
                continue;
            }
            std::string confNotes;
            const auto basic = GetBasicSettingsMapIter(maps);
            if (basic != maps.end()) {
                const auto it = basic->find("device_limitation_notes");
                confNotes = it == basic->end() ? "" : it->second;
            }
            const char* vendor = entry.strVendor.c_str();
            const char* model = entry.strModel.c_str();
            if (confNotes.empty()) {
                std::printf("Vendor[%s] model[%s] Key[%s] is empty in conf\n", vendor, model, entry.strNotes.c_str());
                continue;
            }
            const std::list<std::string> keys = String2StrList(entry.strNotes, ",");
            const std::list<std::string> confKeys = String2StrList(confNotes, ",");
            if (keys.size() < confKeys.size()) {
                std::printf("Vendor[%s] model[%s] Key different. Key[%s] confKey[%s]\n", vendor, model,
                            entry.strNotes.c_str(), confNotes.c_str());
                continue;
            }
            std::list<std::string> missing;
            for (const std::string& key : keys) {
                if (std::find(confKeys.begin(), confKeys.end(), key) == confKeys.end()) {
                    missing.push_back(key);
                }
            }
            if (!missing.empty()) {
                std::printf("Vendor[%s] model[%s] Key[%s] not found.\n", vendor, model, StrList2String(missing, ",").c_str());
            }
        }
    }
}

int NoteScanMain(int argc, char** argv)
{
    bool blTest = false;
    std::string strFile;
    std::string strVendor;
    bool blVendor = false;
    int opt;
    while ((opt = getopt(argc, argv, "hti:b:")) != -1) {
        switch (opt) {
        case 't': blTest = true; break;
        case 'i': strFile = optarg; break;
        case 'b':
            strVendor = optarg;
            blVendor = true;
            break;
        default: Usage(); break;
        }
    }
    if (blTest) {
        NotesMap_t notes;
        notes["ACTi"].push_back(DeviceNotes(
            "ACTi", "A416",
            "owr_unsupport_audio_detection,owr_unsupport_tampering_detection,owr_unsupport_mjpeg_over_2048"));
        CheckNotes(notes);
    } else if (!strFile.empty()) {
        NotesMap_t notes;
        if (LoadNotes(strFile, notes) != 0) {
            std::printf("Error to get notes.\n");
        } else if (blVendor) {
            NotesMap_t one;
            const auto it = notes.find(strVendor);
            one[strVendor] = it == notes.end() ? std::list<DeviceNotes>() : it->second;
            CheckNotes(one);
        } else {
            CheckNotes(notes);
        }
    } else {
        std::printf("No input file parammeter.\n");
    }
    std::fflush(stdout);
    return 0;
}
