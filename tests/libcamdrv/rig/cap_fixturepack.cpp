#include "cap_fixturepack.h"

#include <filesystem>

#include "fixturesdir.h"

namespace fs = std::filesystem;

namespace captest {

const char* const kCameraCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/Acme.conf";
const char* const kCapInfoDir = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo";

FixturePack::FixturePack()
{
    const fs::path source = fs::path(owtest::FixturesDir()) / "capability";
    fs::copy(source, m_Dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

DeviceCap LoadCamera(const std::string& vendor, const std::string& model, const std::string& firmware,
                     const std::string& capPath, int* pRet, int devType)
{
    Json::Value options(Json::objectValue);
    options["vendor"] = vendor;
    options["model"] = model;
    if (!firmware.empty()) {
        options["firmware"] = firmware;
    }
    DeviceCap cap;
    const int ret = cap.Load(devType, options, capPath);
    if (pRet) {
        *pRet = ret;
    }
    return cap;
}

}  // namespace captest
