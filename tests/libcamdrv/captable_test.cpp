#include <gtest/gtest.h>

#include <string>

#include "captable.h"
#include "tempdir.h"

namespace {

TEST(CapTableTest, VideoOffsetByModelAndApi)
{
    owtest::TempDir dir;
    const std::string cam = "/var/packages/Ostwatch/target/device_pack/camera_support";
    dir.WriteFile(cam + "/iPUX.conf",
                  "[iPUX*ICS1300]\n{}\n\tapi = ipuxfw1\n[iPUX*ICS2330]\n{}\n\tapi = ipux5m\n"
                  "[iPUX*ICS8220]\n{}\n\tapi = ipuxv3\n");
    struct Row {
        const char* vendor;
        const char* model;
        int expected;
    };
    const Row rows[] = {
        {"i-Pro (Panasonic)", "WV-NW960", 26},  // no capability needed
        {"iPUX", "ICS1300", 28},
        {"iPUX", "ICS2330", 28},
        {"iPUX", "ICS8220", 0},
        {"iPUX", "Missing", 0},
        {"Nobody", "X", 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.expected, GetVideoOffset(r.vendor, r.model, "ignored", "")) << r.model;
    }
}

}  // namespace
