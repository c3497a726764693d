// The SOAP messages of the event plug-in on the wire: the body goes to the device service in an
// envelope whose Body declares the device namespace, with the camera's authentication method;
// the parsed reply is the caller's; faults are results and leave the reply alone.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "onvif/soap/onvifxmlns.h"
#include "onvifrig.h"

namespace {

std::string RootName(xmlDocPtr doc)
{
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    return root ? reinterpret_cast<const char*>(root->name) : "";
}

TEST(OnvifSoapMsg, DeviceServiceBodyWithBothAuthenticationForms)
{
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        SCOPED_TRACE(AuthName(auth));
        OnvifRig rig(OnvifMediaForms::Media1, auth);
        _xmlDoc* reply = nullptr;
        ASSERT_EQ(0, rig.api->SendSOAPMsg(SOAP_HEADER_ONVIF_DEVICE, "<tds:GetDeviceInformation/>", reply));
        ASSERT_NE(nullptr, reply);
        EXPECT_EQ("Envelope", RootName(reply));
        xmlFreeDoc(reply);
        const auto calls = rig.cam.Answered("GetDeviceInformation");
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(OnvifCameraModel::kDevicePath, calls[0].path);
        EXPECT_EQ(OnvifNs::kDevice, calls[0].ns) << "the Body declares the tds prefix";
        EXPECT_EQ(auth == Auth::Token, calls[0].hasToken);
        EXPECT_EQ((Ops{"GetDeviceInformation"}), rig.cam.Ops());
    }
}

TEST(OnvifSoapMsg, ResultsWithoutAReply)
{
    struct Case {
        const char* name;
        SOAP_HEADER_TYPE type;
        const char* body;
        bool blFail;
        owtest::FakeReply fault;
        int ret;
        Ops ops;
    };
    const Case cases[] = {
        // A body that declares its own namespace needs none on the Body.
        {"own namespace", SOAP_HEADER_NONE, "<GetDeviceInformation xmlns=\"http://www.onvif.org/ver10/device/wsdl\"/>",
         false, {}, 0, {"GetDeviceInformation"}},
        {"vendor action", SOAP_HEADER_VENDOR_ACTION, "<aa:GetActionRules/>", false, {}, 2, {}},
        {"vendor event", SOAP_HEADER_VENDOR_EVENT, "<aev:GetEventInstances/>", false, {}, 2, {}},
        {"refused", SOAP_HEADER_ONVIF_DEVICE, "<tds:GetDeviceInformation/>", true, NotAuthorized(), 5,
         {"GetDeviceInformation"}},
        {"fault", SOAP_HEADER_ONVIF_DEVICE, "<tds:GetDeviceInformation/>", true, ReceiverFault(), 6,
         {"GetDeviceInformation"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Media1, Auth::Token);
        if (c.blFail) {
            rig.cam.FailCall("GetDeviceInformation", c.fault, 1, 0);
        }
        _xmlDoc* reply = nullptr;
        EXPECT_EQ(c.ret, rig.api->SendSOAPMsg(c.type, c.body, reply));
        EXPECT_EQ(c.ret == 0, reply != nullptr);
        if (reply) {
            xmlFreeDoc(reply);
        }
        EXPECT_EQ(c.ops, rig.cam.Ops());
    }
}

// Through the base class, as the event plug-in calls it.
TEST(OnvifSoapMsg, ReachedThroughTheDriverBase)
{
    OnvifRig rig(OnvifMediaForms::Media1, Auth::Digest);
    DeviceAPI& base = *rig.api;
    _xmlDoc* reply = nullptr;
    ASSERT_EQ(0, base.SendSOAPMsg(SOAP_HEADER_ONVIF_DEVICE, "<tds:GetServices><tds:IncludeCapability>false"
                                                            "</tds:IncludeCapability></tds:GetServices>",
                                  reply));
    EXPECT_EQ("Envelope", RootName(reply));
    xmlFreeDoc(reply);
    EXPECT_EQ((Ops{"GetServices"}), rig.cam.Ops());
}

}  // namespace
