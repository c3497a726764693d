// Path and port from a stream path table.
#include "deviceapi/kit/streampath.h"

#include "deviceapi/kit/kitaccess.h"
#include "deviceapi/kit/streamkeys.h"

namespace kit {

int PathPortFromTable(const DeviceAPI& api, const StreamPathRow* rows, size_t count, CAM_PROFILE_TYPE type,
                      std::string& path, int& port)
{
    const int vdoType = DeviceAPIKitAccess::VdoType(api);
    const int stmType = DeviceAPIKitAccess::StmType(api);
    for (size_t i = 0; i < count; ++i) {
        const StreamPathRow& row = rows[i];
        if (row.vdoType != vdoType || (stmType != 0 && row.stmType != 0 && row.stmType != stmType)) {
            continue;
        }
        path = FillNumber(row.path, DeviceAPIKitAccess::Stream(api, type).StmNo);
        port = row.port > 0 ? row.port : DeviceAPIKitAccess::Port(api);
        return 0;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

}  // namespace kit
