// Motion, tampering and audio: which detector each camera family gets.
#include "factory/detrules.h"

namespace {

constexpr const char* kVivotekJpg = "VivotekJpgDetector";
constexpr const char* kVivotekMp4 = "VivotekMp4Detector";

std::vector<DetAppParam> AxisMotionApps(const DetContext& ctx)
{
    DetAppParam app;
    app.topicPaths = {"tns1:VideoAnalytics/tnsaxis:MotionDetection"};
    app.blBuiltinTopics = true;
    app.propertyState = ctx.Quirk("SKIP_CHECK_EVENT") ? 0 : 1;
    return {app};
}

std::vector<DetAppParam> AxisTamperingApps(const DetContext& ctx)
{
    DetAppParam app;
    app.name = "Tampering";
    if (ctx.Quirk("SKIP_CHECK_EVENT")) {
        app.topicPaths = {"tns1:VideoSource/tnsaxis:Tampering"};
        app.blBuiltinTopics = true;
    }
    return {app};
}

std::vector<DetAppParam> AxisAudioApps(const DetContext&)
{
    DetAppParam app;
    app.topicPaths = {"tns1:AudioSource/tnsaxis:TriggerLevel"};
    return {app};
}

DetRules BuildMotionRules()
{
    return {
        Rule({"onvif", "milesight", "speco", "jufeng", "vultech", "uniview", "tplink", "ezwatching", "sharpv2", "imou",
              "ezwatching-onvif"})
            .OrQuirk("ONVIF_MD")
            .Make("OnvifMD"),
        Rule({"acti", "actitcm", "actide"}).WithQuirk("MD_CGI").Make("ActiCgiMD"),
        Rule({"acti", "actitcm", "actide"}).Make("ActiMD"),
        Rule({"axisv3", "axisv3s", "axisv5s"}).Make("AxisMD"),
        Rule({"axisv5"}).Make("AcapAxisDet").Apps(&AxisMotionApps).Ints(1),
        Rule({"level1gr2"}).Make("LevelOneGr2MD"),
        Rule({"level1gr4", "dynacolor"}).WithQuirk("MD_CGI_QUERY").Make("LevelOneGr4MDCgiQuery"),
        Rule({"level1gr4", "dynacolor"}).Make("LevelOneGr4MD"),
        Rule({"panasonicfw1"}).Vdo({DET_VDO_MJPEG}).Make("PanaJpgDIMD").Flag(DetFlag::Fifo).Ints(1, 0),
        Rule({"panasonicfw3", "panasonicfw4", "panasonicmp"}).Make("PanaJpgDIMD").Flag(DetFlag::FifoMjpeg).Ints(1, 0),
        Rule({"panasonicipro", "panasonicipro2"}).Make("PanaProMD"),
        Rule({"ipuxfw1", "ipux5m"}).FifoMjpeg().Make("IpuxStmFifoMD"),
        Rule({"ipuxfw1", "ipux5m"}).Make("IpuxMD"),
        Rule({"vivotek2"}).Vdo({DET_VDO_MJPEG}).Make(kVivotekJpg).Flag(DetFlag::Fifo).Ints(0, 1),
        Rule({"vivotek2"}).None(),
        Rule({"vivotek7v1"}).Vdo({DET_VDO_MPEG4}).Make(kVivotekMp4).Ints(1, 1),
        Rule({"vivotek7v1"}).None(),
        Rule({"vivotek7v2"}).Vdo({DET_VDO_MJPEG}).Make(kVivotekJpg).Flag(DetFlag::Fifo).Ints(2, 1),
        Rule({"vivotek7v2"}).Vdo({DET_VDO_MPEG4}).Make(kVivotekMp4).Ints(2, 1),
        Rule({"vivotek7v2"}).None(),
        Rule({"vivotek8"}).Vdo({DET_VDO_MJPEG}).Make(kVivotekJpg).Flag(DetFlag::Fifo).Ints(3, 1),
        Rule({"vivotek8"}).Make(kVivotekMp4).Ints(3, 1),
        Rule({"vivotekvs"}).Vdo({DET_VDO_MJPEG}).Make(kVivotekJpg).Flag(DetFlag::Fifo).Ints(4, 1),
        Rule({"vivotekvs"}).Vdo({DET_VDO_MPEG4, DET_VDO_H264}).Make(kVivotekMp4).Ints(4, 1),
        Rule({"vivotekvs"}).None(),
        Rule({"ycam", "ycamv3"}).Make("YcamMD"),
        Rule({"ycamv2"}).Make("YcamV2MD"),
        Rule({"iqeyev1", "iqeyev3", "iqeyev4", "iqeyev5"}).Make("IQeyeV1MD"),
        Rule({"iqeyev2"}).Make("IQeyeV2MD"),
        Rule({"jvc", "jvcvnt", "jvcvnh"}).Make("JvcJpgMD").Flag(DetFlag::FifoMjpeg),
        Rule({"sonygen3", "sonygen4", "sonygen5", "sonygen6", "sonygen7"}).Make("SonyMD"),
        Rule({"mobotix"}).Make("MobotixMD"),
        Rule({"edimaxv2", "edimaxv3"}).Make("EdimaxMD"),
        Rule({"edimaxvp"}).Make("EdimaxVPMD"),
        Rule({"dlinknipca", "dlinknipcav2", "dlinknipcav3", "dlinknipcav4"}).WithQuirk("MD_CGI").Make("DLinkMDCGIQuery"),
        Rule({"dlinknipca", "dlinknipcav2", "dlinknipcav3", "dlinknipcav4"}).Make("DLinkMD"),
        Rule({"dlinkdcsv9v2"}).Make("DLinkV9V2MD"),
        Rule({"dahua"}).Make("DahuaMD"),
        Rule({"airlivev1", "airlivev2", "airlivev3", "airlivegen2", "avipcv2"})
            .Make("AirliveMD")
            .Flag(DetFlag::Quirk, "VMD"),
        Rule({"arecont"}).Make("ArecontMD"),
        Rule({"arecontv2"}).Make("DivioTecV2MD"),
        Rule({"hikvision", "hikvisionv2"}).Make("HikVisionMD"),
        Rule({"hikvisionv3"}).Make("HikVisionV3MD"),
        Rule({"hikvision-onvif"}).Make("HikVisionOnvifMD"),
        Rule({"etrovision", "etrovisionv2", "etrovisionmp", "etrovisionmpv2"}).Make("EtrovisionMD"),
        Rule({"sanyohd2v1", "sanyohd2v2", "sanyohdv5"}).Make("SanyoMD"),
        Rule({"pixordv1"}).Make("PixordMD"),
        Rule({"pixordv2"}).Make("PixordV2MD"),
        Rule({"messoa"}).Make("MessoaMD"),
        Rule({"messoa-pro", "messoav2"}).Make("MessoaProMD"),
        Rule({"messoasdk05"}).Make("MessoaSDK05MD").Flag(DetFlag::Quirk, "GROUP11"),
        Rule({"messoaa02"}).Make("MessoaA02MD"),
        Rule({"messoa03"}).Make("Messoa03MD"),
        Rule({"brickcom", "brickcomv2"}).Make("BrickcomMD"),
        Rule({"compro", "comproip530"}).Make("ComproMD"),
        Rule({"hunt"}).Make("HuntMD"),
        Rule({"huntv2"}).Make("HuntV2MD"),
        Rule({"storageoptions"}).Make("StorageMD"),
        Rule({"zaviomega", "zaviomegav2", "zaviomegav4", "zaviovga"}).Make("ZavioMD"),
        Rule({"zavioprofile", "zaviomegav3"}).Make("ZavioV3MD"),
        Rule({"canon"}).Make("CanonMD"),
        Rule({"foscam"}).Make("FoscamMD"),
        Rule({"foscam-h264"}).Make("InstarMD"),
        Rule({"foscam-h264-v2"}).Make("FoscamV2MD"),
        Rule({"basler"}).Vdo({DET_VDO_MJPEG}).Make("BaslerJpgMD").Flag(DetFlag::Fifo),
        Rule({"basler"}).Vdo({DET_VDO_MPEG4, DET_VDO_H264}).Make("BaslerMp4MD"),
        Rule({"basler"}).None(),
        Rule({"baslerv2"}).Make("BaslerV2MD"),
        Rule({"itx"}).Make("ItxMD"),
        Rule({"samsung", "samsungv2"}).Make("SamsungMD"),
        Rule({"samsungv3"}).Make("SamsungV3MD"),
        Rule({"eneov2"}).Make("EneoMD"),
        Rule({"imege"}).Make("ImegeMD"),
        Rule({"stardot"}).Make("StarDotStmFifoMD"),
        Rule({"raylios"}).Make("RayliosMD"),
        Rule({"rayliosv2"}).Make("RayliosV2MD"),
        Rule({"hitron", "hitronv2", "hitronv3"}).Make("HitronMD"),
        Rule({"avtech", "avtechp", "avtechv2"}).Make("AVTECHMD"),
        Rule({"everfocus"}).Make("EverFocusMD"),
        Rule({"alinking", "alinking-cmos"}).Make("AlinkingMD"),
        Rule({"hisharp"}).Make("HiSharpMD"),
        Rule({"lilin", "lilinv2", "lilinv3"}).Make("LilinMD"),
        Rule({"bosch"}).Make("BoschMD"),
        Rule({"beward"}).Make("BewardMD"),
        Rule({"siemens"}).Make("SiemensMD"),
        Rule({"shany"}).Make("ShanyMD"),
        Rule({"oncamgrandeye"}).Make("OncamGrandeyeMD"),
        Rule({"acumen"}).Make("AcumenMD"),
        Rule({"nexcom"}).Make("NexcomMD"),
        Rule({"grandstream"}).Make("GrandStreamMD"),
        Rule({"truen"}).Make("TruenMD"),
        Rule({"diviotec"}).Make("DivioTecMD"),
        Rule({"diviotecv2"}).Make("DivioTecV2MD"),
        Rule({"geovision"}).Make("GeoVisionMD"),
        Rule({"sumpple"}).Make("SumppleMD"),
        Rule({"tvt"}).Make("TVTMD"),
        Rule({"aver"}).Make("AVerMD"),
        Rule({"reolinkv1"}).Make("ReolinkMD"),
        Rule({"jovision", "jovisionv2"}).Make("JovisionMD"),
        Rule({"vacron"}).Make("VACRONMD"),
        Rule({"sunell"}).Make("SunellMD"),
        Rule({"2n"}).Make("ZNMD"),
        Rule({"abus"}).Make("AbusMD"),
        Rule({"chunda"}).Make("ChundaMD"),
        Rule({"doorbird"}).Make("DoorBirdMD"),
        Rule({"idis"}).Make("IDISMD"),
        Rule({"vdi"}).Make("VDIMD"),
        Rule({"korvanto"}).Make("KorvantoMD"),
    };
}

DetRules BuildTamperingRules()
{
    return {
        Rule({"onvif", "ezwatching", "imou", "ezwatching-onvif", "uniview"}).OrQuirk("ONVIF_TD").Make("OnvifTD"),
        Rule({"axisv5"}).Make("AcapAxisDet").Apps(&AxisTamperingApps).Ints(3),
        Rule({"arecontv2"}).Make("DivioTecV2TD"),
        Rule({"vivotek8"}).Vdo({DET_VDO_MJPEG}).Make(kVivotekJpg).Flag(DetFlag::Fifo).Ints(3, 3),
        Rule({"vivotek8"}).Make(kVivotekMp4).Ints(3, 3),
        Rule({"samsung"}).Make("SamsungTD"),
        Rule({"samsungv3"}).Make("SamsungV3TD"),
        Rule({"eneov2"}).Make("EneoTD"),
        Rule({"level1gr4", "dynacolor"}).Make("LevelOneGr4TD"),
        Rule({"hikvisionv2"}).Make("HikVisionTD"),
        Rule({"hikvisionv3"}).Make("HikVisionV3TD"),
        Rule({"alinking-cmos"}).Make("AlinkingTD"),
        Rule({"dahua"}).Make("DahuaTD"),
        Rule({"nexcom"}).Make("NexcomTD"),
        Rule({"diviotec"}).Make("DivioTecTD"),
        Rule({"diviotecv2"}).Make("DivioTecV2TD"),
        Rule({"sonygen7"}).Make("SonyTD"),
        Rule({"lilinv2"}).Make("LilinTD"),
        Rule({"idis"}).Make("IDISTD"),
        Rule({"zavioprofile"}).Make("ZavioTD"),
        Rule({"korvanto"}).Make("KorvantoTD"),
    };
}

DetRules BuildAudioRules()
{
    return {
        Rule({"onvif", "ezwatching", "uniview"}).OrQuirk("ONVIF_AD").Make("OnvifAD"),
        Rule({"axisv5"}).Make("AcapAxisDet").Apps(&AxisAudioApps).Ints(4),
        Rule({"samsung"}).Make("SamsungAD"),
        Rule({"samsungv3"}).Make("SamsungV3AD"),
        Rule({"dlinkdcsv9v2", "dlinknipcav3", "dlinknipcav4"}).Make("DLinkAD"),
        Rule({"hikvisionv3"}).Make("HikVisionAD"),
        Rule({"lilinv2"}).Make("LilinAD"),
        Rule({"zavioprofile"}).Make("ZavioAD"),
        Rule({"dahua"}).Make("DahuaAD"),
        Rule({"sumpple"}).Make("SumppleAD"),
        Rule({"foscam-h264"}).Make("InstarAD"),
        Rule({"foscam-h264-v2"}).Make("FoscamV2AD"),
        Rule({"vivotek8"}).Make("Vivotek8AD"),
        Rule({"etrovisionmpv2"}).Make("EtrovisionAD"),
        Rule({"level1gr4", "dynacolor"}).Make("LevelOneGr4AD"),
        Rule({"panasonicipro"}).Vdo({DET_VDO_MJPEG}).Make("PanaProJpgAD").Flag(DetFlag::Fifo),
        Rule({"panasonicipro"}).Make("PanaProAD"),
        Rule({"panasonicipro2"}).Make("PanaProADV2"),
        Rule({"canon-v2"}).Make("CanonAD"),
        Rule({"2n"}).Make("ZNAD"),
        Rule({"abus"}).Make("AbusAD"),
        Rule({"idis"}).Make("IDISAD"),
        Rule({"avtechv2"}).Make("AVTECHAD"),
        Rule({"korvanto"}).Make("KorvantoAD"),
    };
}

}  // namespace

const DetRules& MotionRules()
{
    static const DetRules s_Rules = BuildMotionRules();
    return s_Rules;
}

const DetRules& TamperingRules()
{
    static const DetRules s_Rules = BuildTamperingRules();
    return s_Rules;
}

const DetRules& AudioRules()
{
    static const DetRules s_Rules = BuildAudioRules();
    return s_Rules;
}
