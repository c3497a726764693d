// Firmware-specific sections ("<firmware>::<section>"): the firmware's BasicSettings changes and
// its added, replaced or removed streams, applied after the base sections.
#include "capfile/capfile.h"
#include "capfile/caplist.h"
#include "capmodel/devicecap.h"
#include "utils/dputils.h"
#include "owdebuglog.h"

int AdjustByFirmware(DeviceCap& cap, std::list<KeyValueMap>& list)
{
    KeyValueMap& basic = *GetBasicSettingsMapIter(list);
    const std::string origFov = cap.m_strFieldOfView;
    const std::string origVideoModes = cap.m_strVideoModeList;

    if (cap.m_strFirmware == "default_firmware") {
        const std::list<std::string> firmwares = String2StrList(cap.m_strFirmwareList, ",");
        cap.m_strFirmware = firmwares.empty() ? std::string() : firmwares.back();
        basic["firmware"] = cap.m_strFirmware;
    }

    for (KeyValueMap& section : list) {
        const std::string name = section[CAP_SECTION_NAME_KEY];
        if (!IsSubSectionName(name)) {
            continue;
        }
        std::string firmware, part;
        SplitSectionName(name, firmware, part);
        if (!cap.IsFirmwareListed(firmware)) {
            CAP_PLAIN_LOG("devicecap", "[Error] Unmatched firmware version.\n");
            return -1;
        }
        if (firmware != cap.m_strFirmware) {
            continue;
        }
        if (part == "BasicSettings") {
            for (auto& kv : section) {
                if (kv.second == "remove") {
                    kv.second.clear();
                }
                // BasicSettings keeps its own name.
                if (kv.first != CAP_SECTION_NAME_KEY) {
                    basic[kv.first] = kv.second;
                }
            }
            cap.ParseBasicSettings(basic);
            cap.ParseOnvifSettings(basic);
            cap.ParseCamParamSettings(basic);
            cap.ParseDeviceResolutions(basic);
            cap.ParseApplications(basic);
            continue;
        }
        StreamCap stm;
        stm.ParseStreamSection(section, cap.m_strFieldOfView, cap.m_strChannelList, cap.m_strVideoModeList);
        cap.RemoveStmCap(stm);
        if (section["stream"] != "remove") {
            cap.m_StmCapList.push_back(stm);
        }
    }

    if (cap.m_strFieldOfView != origFov) {
        cap.FilterStreamsByFov();
    }
    if (cap.m_strVideoModeList != origVideoModes) {
        cap.FilterStreamsByVideoMode();
    }
    return 0;
}
