// The general probe against a camera that speaks only ONVIF and that no catalog entry describes:
// the capability names no ONVIF service, and the probe still ends on the ONVIF driver (before,
// its connection test asked for the profiles on no service path and the camera fell to the
// user-defined driver).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capfile/capfile.h"
#include "deviceapi/camapi/userdefinedapi.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "fakeclock.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvifcammodel.h"
#include "tempdir.h"

namespace {

const char* const kCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/Testo.conf";

// The probe row and the ONVIF driver of the pack; the vendor candidates are not built here, so
// the probe falls through to ONVIF at once, on the caller's thread.
class OnvifOnlyRegistry {
public:
    OnvifOnlyRegistry()
        : m_Registry({{"general", BuiltinApiNameRegistry().Find("general")},
                      {"onvif", BuiltinApiNameRegistry().Find("onvif")}}),
          m_Prev(InstallApiNameRegistry(&m_Registry))
    {
    }
    ~OnvifOnlyRegistry() { InstallApiNameRegistry(m_Prev); }

private:
    ApiNameRegistry m_Registry;
    const ApiNameRegistry* m_Prev;
};

TEST(OnvifGeneralProbe, OnvifOnlyCameraWithoutCatalogEntryEndsOnTheOnvifDriver)
{
    owtest::TempDir dir;
    owtest::FakeClock clock;
    // The general probe's entry: no ONVIF service address, no version.
    dir.WriteFile(kCatalog, "[Testo*Any]\n{BasicSettings}\n\tapi = general\n\th264 = rtsp\n");
    OnvifOnlyRegistry registry;
    ASSERT_NE(nullptr, BuiltinApiNameRegistry().Find("onvif"));

    for (owtest::OnvifMediaForms forms : {owtest::OnvifMediaForms::Media1, owtest::OnvifMediaForms::Media2}) {
        SCOPED_TRACE(forms == owtest::OnvifMediaForms::Media1 ? "media1" : "media2");
        owtest::OnvifCameraModel cam;
        cam.SetMediaForms(forms);
        cam.Serve();
        Json::Value options(Json::objectValue);
        options["vendor"] = "Testo";
        options["model"] = "Any";
        STM_PROFILE profile;
        std::unique_ptr<DeviceAPI> api(NewDeviceAPI(DEVICE_TYPE_CAMERA, 0, "127.0.0.1", cam.Port(), "admin", "secret",
                                                    options, "rtsp://127.0.0.1/stream", profile, ""));
        ASSERT_TRUE(api);
        EXPECT_NE(nullptr, dynamic_cast<ONVIFAPI*>(api.get()));
        EXPECT_EQ(nullptr, dynamic_cast<UserDefinedAPI*>(api.get()));
        EXPECT_EQ("general", api->GetAPIName());
        // The connection test asked the device service for the addresses first; every profile
        // the test and the capability report made is gone again.
        const std::vector<std::string> ops = cam.Ops();
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ("GetCapabilities", ops.front());
        EXPECT_FALSE(cam.Answered("CreateProfile").empty());
        EXPECT_EQ(cam.Answered("CreateProfile").size(), cam.Answered("DeleteProfile").size());
        EXPECT_EQ(2u, cam.Profiles().size());
    }
}

}  // namespace
