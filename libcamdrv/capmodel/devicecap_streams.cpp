// The stream sections of a capability and the stream filters used after a firmware adjustment.
#include "capmodel/devicecap.h"
#include "utils/dputils.h"

void DeviceCap::ParseStreamSections(std::list<KeyValueMap>& list)
{
    for (KeyValueMap& section : list) {
        const std::string& name = section[CAP_SECTION_NAME_KEY];
        if (name == "BasicSettings" || IsSubSectionName(name)) {
            continue;
        }
        // A stream's own image quality list is never used.
        section["image_quality"] = section["api"] == "modeled" ? "" : "1,2,3,4,5";
        StreamCap stm;
        stm.ParseStreamSection(section, m_strFieldOfView, m_strChannelList, m_strVideoModeList);
        m_StmCapList.push_back(stm);
    }
    SetFisheyeFeature();
}

namespace {

// Keeps the streams whose selector is one of the device list's entries; with an empty device
// list only the streams without that selector stay.
template <typename Fn>
void KeepStreams(std::list<StreamCap>& streams, const std::string& strDeviceList, Fn selector)
{
    const std::set<std::string> allowed = String2StrSet(strDeviceList, ",");
    streams.remove_if([&](const StreamCap& stm) {
        const std::string value = selector(stm);
        return allowed.empty() ? !value.empty() : allowed.count(value) == 0;
    });
}

}  // namespace

void DeviceCap::FilterStreamsByVideoMode()
{
    KeepStreams(m_StmCapList, m_strVideoModeList, [](const StreamCap& s) { return s.GetVideoMode(); });
}

void DeviceCap::FilterStreamsByFov()
{
    KeepStreams(m_StmCapList, m_strFieldOfView, [](const StreamCap& s) { return s.GetFov(); });
}
