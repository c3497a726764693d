// The test driver of the detector tests: it records what detectors ask and answers from its
// script, reached through DeviceAPI as detectors reach it.
#include "testdetdriver.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "owhttp.h"

namespace {

TEST(TestDetDriver, RecordsTheCallsAndAnswersFromTheScript)
{
    owtest::TestDetDriver drv;
    drv.setResult = 1;
    drv.detParamResult = 2;
    drv.detPath = "/evt";
    drv.detPort = 8081;
    drv.userAgent = "UA/1";
    drv.httpVersion = 2;
    drv.appConfigs["vmd"] = Json::Value("cfg");
    drv.connAuthResult = 0;
    drv.connAuthHeaders = {"Cookie: sid=1"};
    DeviceAPI& api = drv;

    EXPECT_EQ(api.SetMotion(5), 1);
    EXPECT_EQ(api.SetAlarm(), 1);
    EXPECT_EQ(api.SetTamperingDet(), 1);
    EXPECT_EQ(api.SetAudioDet(), 1);
    EXPECT_EQ(api.SetPirDet(), 1);
    EXPECT_EQ(api.SetAppDet(3), 1);
    EXPECT_EQ(api.SetDetParam(2, {{1, "50"}, {7, "1"}}, 0), 2);
    std::string path;
    int port = 0;
    EXPECT_EQ(api.GetDetPathPort(path, port), 0);
    EXPECT_EQ(path, "/evt");
    EXPECT_EQ(port, 8081);
    EXPECT_EQ(api.GetUsrAgent(), "UA/1");
    DPNet::OWHttpClient client;
    Json::Value auth;
    auth["x"] = 1;
    EXPECT_EQ(api.UpdateConnAuth(client, auth), 0);
    EXPECT_NE(client.GetReqAuthStr().find("Cookie: sid=1"), std::string::npos);
    EXPECT_EQ(api.GetHttpVersion(), 2);
    Json::Value cfg;
    EXPECT_EQ(api.GetApplicationConfig("vmd", cfg), 0);
    EXPECT_EQ(cfg.asString(), "cfg");
    EXPECT_EQ(api.GetApplicationConfig("other", cfg), 2);

    EXPECT_EQ(drv.Calls(), (std::vector<std::string>{
                               "SetMotion(5)", "SetAlarm()", "SetTamperingDet()", "SetAudioDet()",
                               "SetPirDet()", "SetAppDet(3)", "SetDetParam(2,{1=50,7=1},0)",
                               "GetDetPathPort()", "GetUsrAgent()", "UpdateConnAuth({\"x\":1})",
                               "GetHttpVersion()", "GetApplicationConfig(vmd)",
                               "GetApplicationConfig(other)"}));
    EXPECT_EQ(drv.CallCount("GetApplicationConfig"), 2);
    drv.ClearCalls();
    EXPECT_TRUE(drv.Calls().empty());
}

TEST(TestDetDriver, SoapRepliesAreParsedForTheCaller)
{
    owtest::TestDetDriver drv;
    _xmlDoc* reply = reinterpret_cast<_xmlDoc*>(1);
    DeviceAPI& api = drv;
    EXPECT_EQ(api.SendSOAPMsg(static_cast<SOAP_HEADER_TYPE>(2), "<b/>", reply), 2);
    EXPECT_EQ(reply, nullptr);
    drv.soapResult = 0;
    drv.soapReply = "<Envelope><Body>ok</Body></Envelope>";
    ASSERT_EQ(api.SendSOAPMsg(static_cast<SOAP_HEADER_TYPE>(2), "<b/>", reply), 0);
    ASSERT_NE(reply, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(xmlDocGetRootElement(reply)->name), "Envelope");
    xmlFreeDoc(reply);
    EXPECT_EQ(drv.CallCount("SendSOAPMsg"), 2);
}

}  // namespace
