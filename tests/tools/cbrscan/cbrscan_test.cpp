// cbrscan over a catalog of its own: the messages it logs, and only those.
#include <gtest/gtest.h>

#include "cbrscan.h"
#include "logcapture.h"
#include "tempdir.h"
#include "toolrun.h"

namespace {

const std::string kDir = "/var/packages/Ostwatch/target/device_pack/camera_support/";

TEST(CbrScan, ReportsDahuaModelsAndFirmwaresWithoutTheFlag)
{
    owtest::TempDir dir;
    dir.WriteFile(kDir + "DAHUA.conf",
                  "[DAHUA*OK-1]\n{BasicSettings}\n\tapi = dahua\n\tapi_specific = CBR_CAP_BY_TOOL\n"
                  "[DAHUA*FW-1]\n{BasicSettings}\n\tapi = dahua\n\tapi_specific = CBR_CAP_BY_TOOL\n"
                  "\tfirmware_list = 1.0,2.0\n{2.0::BasicSettings}\n\tapi_specific = OTHER\n"
                  "[DAHUA*NO-1]\n{BasicSettings}\n\tapi = dahua\n"
                  "[DAHUA*ONVIF-1]\n{BasicSettings}\n\tapi = onvif\n"
                  "[Dahua-Model]\n\n"
                  "[DAHUA*LAST]\n");
    dir.WriteFile(kDir + "Speco.conf", "[Speco*S-1]\n{BasicSettings}\n\tapi = dahua\n\tapi_specific = CBR_CAP_BY_TOOL\n");
    owtest::LogCapture log;
    EXPECT_EQ(0, owtest::RunTool(&CbrScanMain, "cbrscan", {"ignored", "-x"}));
    std::vector<std::string> messages;
    for (const auto& r : log.Records()) {
        if (r.file == "cbrscan") {
            EXPECT_EQ("", r.categ);
            EXPECT_EQ("", r.level);
            messages.push_back(r.message);
        }
    }
    const std::vector<std::string> want = {
        "Failed to open conf file[" + kDir + "3S.conf]\n",
        "Failed to open conf file[" + kDir + "AMCREST.conf]\n",
        "Failed to open conf file[" + kDir + "ARHUB.conf]\n",
        "Failed to open conf file[" + kDir + "CPPLUS.conf]\n",
        "Wrong input format. [[Dahua-Model]]\n",
        "Missing CBR_CAP_BY_TOOL specific !!! Vendor[DAHUA], Model[FW-1], Firmware[2.0]\n",
        "Missing CBR_CAP_BY_TOOL specific !!! Vendor[DAHUA], Model[NO-1]\n",
        // the malformed header's empty model, listed because a line follows it: no model loads
        "Failed to load cap. vendor[DAHUA], model[]\n",
        "Failed to open conf file[" + kDir + "LUPUS.conf]\n",
        "Failed to open conf file[" + kDir + "i-Pro (Panasonic).conf]\n",
    };
    EXPECT_EQ(want, messages);
}

}  // namespace
