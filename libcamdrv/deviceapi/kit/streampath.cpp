// Path and port from a stream path table.
#include "deviceapi/kit/streampath.h"

#include "deviceapi/kit/kitaccess.h"
#include "deviceapi/kit/streamkeys.h"
#include "utils/textint.h"

namespace kit {

namespace {

const StreamPathRow* FindStreamPathRow(const DeviceAPI& api, const StreamPathRow* rows, size_t count)
{
    const int vdoType = DeviceAPIKitAccess::VdoType(api);
    const int stmType = DeviceAPIKitAccess::StmType(api);
    for (size_t i = 0; i < count; ++i) {
        const StreamPathRow& row = rows[i];
        if ((row.vdoType != 0 && row.vdoType != vdoType) ||
            (stmType != 0 && row.stmType != 0 && row.stmType != stmType)) {
            continue;
        }
        return &row;
    }
    return nullptr;
}

}  // namespace

int PortOnPage::Read(DeviceAPI& api, int& port)
{
    const int ret = m_Page->Read(api, {m_Key});
    if (ret != 0) {
        return ret;
    }
    std::string value;
    port = m_Page->Find(m_Key, value) ? TextToInt(value) : 0;
    return 0;
}

std::string StreamPathOf(const DeviceAPI& api, const StreamPathRow& row, int stmNo)
{
    std::string path = FillNumber(row.path, stmNo + row.numberAdd);
    const std::string channel = DeviceAPIKitAccess::Channel(api);
    for (size_t at = path.find("%c"); at != std::string::npos; at = path.find("%c", at + channel.size())) {
        path.replace(at, 2, channel);
    }
    return path;
}

int PathPortFromTable(const DeviceAPI& api, const StreamPathRow* rows, size_t count, CAM_PROFILE_TYPE type,
                      std::string& path, int& port)
{
    const StreamPathRow* row = FindStreamPathRow(api, rows, count);
    if (row == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = StreamPathOf(api, *row, DeviceAPIKitAccess::Stream(api, type).StmNo);
    port = row->port > 0 ? row->port : DeviceAPIKitAccess::Port(api);
    return 0;
}

int PathPortFromTable(DeviceAPI& api, const StreamPathRow* rows, size_t count, CAM_PROFILE_TYPE type,
                      PortOnPage& portOnPage, std::string& path, int& port)
{
    const StreamPathRow* row = FindStreamPathRow(api, rows, count);
    if (row == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = StreamPathOf(api, *row, DeviceAPIKitAccess::Stream(api, type).StmNo);
    if (row->port != kPortOnPage) {
        port = row->port > 0 ? row->port : DeviceAPIKitAccess::Port(api);
        return 0;
    }
    return portOnPage.Read(api, port);
}

}  // namespace kit
