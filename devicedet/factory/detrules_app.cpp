// Camera analytics applications, PIR and QR codes: which detector each camera family gets.
#include "factory/detrules.h"

namespace {

// The applications the factory watches (read from the camera's list).
std::vector<DetAppParam> WatchedApps(const DetContext& ctx) { return ctx.apps; }

std::vector<DetAppParam> AxisPIRApps(const DetContext&)
{
    DetAppParam app;
    app.name = "PIR";
    return {app};
}

DetRules BuildAppRules()
{
    return {
        Rule({"axisv5"}).Make("AcapAxisDet").Apps(&WatchedApps).Ints(5),
        Rule({"hikvisionv3"}).Make("HikVisionV3App").Apps(&WatchedApps),
        Rule({"dahua"}).NeedApps().Make("DahuaApp").Apps(&WatchedApps),
        Rule({"reolinkv1"}).NeedApps().Make("ReolinkApp").Apps(&WatchedApps),
        Rule({"actide"}).Make("ActiApp").Apps(&WatchedApps),
        Rule({"vivotek8"}).NeedApps().Make("VivotekApp").Apps(&WatchedApps),
        Rule({"samsungv3"}).NeedApps().Make("SamsungV3App").Apps(&WatchedApps),
        Rule({"foscam-h264"}).NeedApps().Make("InstarApp").Apps(&WatchedApps),
        Rule({"dynacolor"}).NeedApps().Make("MobotixApp").Apps(&WatchedApps),
        Rule({"lilinv3"}).NeedApps().Make("LilinV3App").Apps(&WatchedApps),
    };
}

DetRules BuildPIRRules()
{
    return {
        Rule({"axisv5"}).Make("AcapAxisDet").Apps(&AxisPIRApps).Ints(6),
        Rule({"hikvisionv2", "hikvisionv3"}).Make("HikVisionV3PD"),
        Rule({"vivotek8", "vivotek7v2"}).Vdo({DET_VDO_MJPEG}).Make("VivotekJpgDetector").Flag(DetFlag::Fifo).Ints(3, 6),
        Rule({"vivotek8", "vivotek7v2"}).Make("VivotekMp4Detector").Ints(3, 6),
        Rule({"dlinknipca", "dlinknipcav2", "dlinknipcav3"}).Make("DLinkPD"),
        Rule({"avtech", "avtechp", "avtechv2"}).Make("AVTECHPD"),
        Rule({"foscam-h264"}).Make("InstarPD"),
        Rule({"dahua"}).WithQuirk("PIR_FROM_DI").Make("DahuaPDFromDI"),
        Rule({"dahua"}).Make("DahuaPD"),
    };
}

DetRules BuildQRCodeRules() { return {Rule({"korvanto"}).Make("KorvantoQR")}; }

}  // namespace

const DetRules& AppRules()
{
    static const DetRules s_Rules = BuildAppRules();
    return s_Rules;
}

const DetRules& PIRRules()
{
    static const DetRules s_Rules = BuildPIRRules();
    return s_Rules;
}

const DetRules& QRCodeRules()
{
    static const DetRules s_Rules = BuildQRCodeRules();
    return s_Rules;
}
