// Digital inputs, inputs and outputs, relay output states and doorbells: which detector each
// camera family gets.
#include "factory/detrules.h"

namespace {

std::vector<DetAppParam> AxisDIApps(const DetContext& ctx)
{
    DetAppParam app;
    app.topicPaths = {ctx.Quirk("DI_TOPIC_V2") ? "tns1:Device/Trigger/DigitalInput" : "tns1:Device/tnsaxis:IO/Port"};
    app.propertyState = 1;
    app.blBuiltinTopics = true;
    return {app};
}

std::vector<DetAppParam> AxisDoorbellApps(const DetContext&)
{
    DetAppParam app;
    app.topicPaths = {"tns1:Device/tnsaxis:IO/Port"};
    app.blBuiltinTopics = true;
    return {app};
}

DetRules BuildDIRules()
{
    const auto panasonic = [] { return Rule({"panasonicfw1", "panasonicfw3", "panasonicfw4", "panasonicmp"}); };
    const auto level1gr4 = [] { return Rule({"level1gr4", "dynacolor"}); };
    return {
        Rule({"onvif", "uniview", "vultech", "ezwatching", "sharpv2", "ezwatching-onvif"}).OrQuirk("ONVIF_DI").Make("OnvifDI"),
        Rule({"acti", "actitcm", "actide"}).WithQuirk("ACTI_SHARED_DET").Make("ActiDIV2"),
        Rule({"acti", "actitcm", "actide"}).Make("ActiDI"),
        Rule({"axisv3", "axisv3s", "axisv5s", "axisio"}).Make("AxisDI"),
        Rule({"axisv5"}).WithQuirk("DI_CGI_QUERY").Make("AxisDI"),
        Rule({"axisv5"}).Make("AcapAxisDet").Apps(&AxisDIApps).Ints(2),
        // Port mode: 2 for the two models named, else by the input count (1: 0, 2: 1, other: none).
        panasonic().Models({"BB-HCM701", "BB-HCM705"}).Make("PanaJpgDIMD").Flag(DetFlag::FifoMjpeg).Ints(2, 2),
        panasonic().DICount(1).Make("PanaJpgDIMD").Flag(DetFlag::FifoMjpeg).Ints(2, 0),
        panasonic().DICount(2).Make("PanaJpgDIMD").Flag(DetFlag::FifoMjpeg).Ints(2, 1),
        panasonic().None(),
        Rule({"panasonicipro"}).WithQuirk("DI_CGI_V2").Make("PanaProCGIDI"),
        Rule({"panasonicipro"}).Make("PanaProDI"),
        Rule({"panasonicipro2"}).Make("PanaProCGIDI"),
        Rule({"ipuxfw1", "ipux5m"}).FifoMjpeg().Make("IpuxStmFifoDI"),
        Rule({"ipuxfw1", "ipux5m"}).Make("IpuxDI"),
        Rule({"vivotek2", "vivotek7v1"}).Make("Vivotek2DI"),
        Rule({"vivotek8"}).Make("Vivotek8DI").Ints(3),
        Rule({"vivotek7v2"}).Make("Vivotek8DI").Ints(2),
        Rule({"vivotekvs"}).Make("Vivotek8DI").Ints(4),
        Rule({"level1gr1"}).Make("LevelOneGr1DI"),
        level1gr4().Models({"FCS-1141"}).Make("LevelOneGr4DICgiQuery"),
        level1gr4().WithQuirk("DI_CGI_QUERY").Make("LevelOneGr4DICgiQuery"),
        level1gr4().Make("LevelOneGr4DI"),
        Rule({"level1gr5"}).Make("LevelOneGr5DI"),
        Rule({"iqeyev2", "iqeyev3", "iqeyev4"}).Make("IQeyeDI"),
        Rule({"jvc", "jvcvnt", "jvcvnh"}).Make("JvcDI"),
        Rule({"sonygen2", "sonygen3", "sonygen4", "sonygen5", "sonygen6", "sonygen7"}).Make("SonyDI"),
        Rule({"mobotix"}).Make("MobotixDI"),
        Rule({"airlivev1", "airlivev2", "airlivev3", "airlivegen2", "avipcv2"}).Make("AirliveDI"),
        Rule({"dlinknipca", "dlinknipcav2", "dlinknipcav3"}).Make("DLinkDI"),
        Rule({"dahua"}).WithQuirk("DAHUA_DET_INDIVIDUAL").Make("DahuaDIV2"),
        Rule({"dahua"}).Make("DahuaDI"),
        Rule({"hikvision", "hikvisionv2"}).Make("HikVisionDI"),
        Rule({"hikvisionv3"}).Make("HikVisionV3DI"),
        Rule({"etrovision", "etrovisionv2", "etrovisionmp", "etrovisionmpv2"}).Make("EtrovisionDI"),
        Rule({"sanyohd2v1", "sanyohd2v2", "sanyohdv5"}).Make("SanyoDI"),
        Rule({"pixordv1"}).Make("PixordDI"),
        Rule({"pixordv2"}).Make("PixordV2DI"),
        Rule({"messoa"}).Make("MessoaDI"),
        Rule({"messoa-pro", "messoav2"}).Make("MessoaProDI"),
        Rule({"messoasdk05"}).Make("MessoaSDK05DI").Flag(DetFlag::Quirk, "GROUP11"),
        Rule({"messoaa02"}).Make("MessoaA02DI"),
        Rule({"messoa03"}).Make("Messoa03DI"),
        Rule({"brickcom", "brickcomv2"}).Make("BrickcomDI"),
        Rule({"compro", "comproip530"}).Make("ComproDI"),
        Rule({"hunt"}).Make("HuntDI"),
        Rule({"huntv2"}).Make("HuntV2DI"),
        Rule({"storageoptions"}).Make("StorageDI"),
        Rule({"zaviomega", "zaviomegav2", "zaviomegav4", "zaviovga", "zavioprofile"}).Make("ZavioDI"),
        Rule({"canon", "canon-v2"}).Make("CanonDI"),
        Rule({"foscam"}).Make("FoscamDI"),
        Rule({"foscam-h264"}).Make("InstarDI"),
        Rule({"foscam-h264-v2"}).Make("FoscamV2DI"),
        Rule({"basler"}).Vdo({DET_VDO_MJPEG}).Make("BaslerJpgDI").Flag(DetFlag::Fifo),
        Rule({"basler"}).Vdo({DET_VDO_MPEG4, DET_VDO_H264}).Make("BaslerMp4DI"),
        Rule({"basler"}).None(),
        Rule({"baslerv2"}).Make("BaslerV2DI"),
        Rule({"itx"}).Make("ItxDI"),
        Rule({"samsung", "samsungv2"}).Make("SamsungDI"),
        Rule({"samsungv3"}).Make("SamsungV3DI"),
        Rule({"eneov2"}).Make("EneoDI"),
        Rule({"imege"}).Make("ImegeDI"),
        Rule({"stardot"}).Make("StarDotDI"),
        Rule({"ycamv2"}).Make("YcamV2DI"),
        Rule({"hitron", "hitronv2", "hitronv3"}).Make("HitronDI"),
        Rule({"edimaxvp"}).Make("EdimaxVPDI"),
        Rule({"avtech", "avtechp", "avtechv2"}).Make("AVTECHDI"),
        Rule({"everfocus"}).Make("EverFocusDI"),
        Rule({"alinking", "alinking-cmos"}).Make("AlinkingDI"),
        Rule({"lilin"}).Make("LilinDI"),
        Rule({"lilinv2", "lilinv3"}).Make("LilinV2DI"),
        Rule({"bosch"}).Make("BoschDI"),
        Rule({"beward"}).Make("BewardDI"),
        Rule({"siemens"}).Make("SiemensDI"),
        Rule({"shany"}).Make("ShanyDI"),
        Rule({"arecont"}).Make("ArecontDI"),
        Rule({"oncamgrandeye"}).Make("OncamGrandeyeDI"),
        Rule({"acumen"}).Make("AcumenDI"),
        Rule({"nexcom"}).Make("NexcomDI"),
        Rule({"truen"}).Make("TruenDI"),
        Rule({"milesight"}).WithQuirk("DI_V2").Make("MilesightV2DI"),
        Rule({"milesight"}).Make("MilesightDI"),
        Rule({"geovision"}).Make("GeoVisionDI"),
        Rule({"advantechio"}).Make("AdvantechDI"),
        Rule({"advantechiov2"}).Make("AdvantechV2DI"),
        Rule({"hybrexio"}).Make("HybrexDI"),
        Rule({"2n"}).Make("ZNDI"),
        Rule({"abus"}).Make("AbusDI"),
        Rule({"idis"}).Make("IDISDI"),
        Rule({"chiyuio"}).Make("ChiyuDI"),
        Rule({"flir"}).Make("FLIRDI"),
    };
}

DetRules BuildDIORules() { return {Rule({"korvanto"}).Make("KorvantoDIO")}; }

DetRules BuildRelayRules()
{
    return {
        Rule({"axisv5"}).Make("AxisRelay"),
        AnyKey().OnvifDOSup().Make("OnvifDO"),
        Rule({"2n"}).Make("ZNRelay"),
    };
}

DetRules BuildDoorbellRules()
{
    return {
        Rule({"axisv5"}).WithQuirk("DI_CGI_QUERY").Make("AxisDoorbell"),
        Rule({"axisv5"}).Make("AcapAxisDet").Apps(&AxisDoorbellApps).Ints(7),
        Rule({"2n"}).Make("ZNDoorbell"),
        Rule({"doorbird"}).Make("DoorBirdDoorbell"),
        Rule({"hikvisionv3"}).Make("HikVisionV3DoorBell"),
        Rule({"dahua"}).Make("DahuaDoorbell"),
        Rule({"reolinkv1"}).Make("ReolinkDoorbell"),
        Rule({"samsungv3"}).Make("SamsungV3Doorbell"),
    };
}

}  // namespace

const DetRules& DIRules()
{
    static const DetRules s_Rules = BuildDIRules();
    return s_Rules;
}

const DetRules& DIORules()
{
    static const DetRules s_Rules = BuildDIORules();
    return s_Rules;
}

const DetRules& RelayRules()
{
    static const DetRules s_Rules = BuildRelayRules();
    return s_Rules;
}

const DetRules& DoorbellRules()
{
    static const DetRules s_Rules = BuildDoorbellRules();
    return s_Rules;
}
