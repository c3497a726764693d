// Database steps of versions 2795 to 5714: the packadvance steps, then the packrevert steps, each
// with its table in stored order.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "migration/steptables.h"

namespace {

using Migration::kSqlFailed;

// The Reolink E1 Pro steps: the query, its failure line, the fixed settings, and the picture
// sizes that each direction turns from one form into the other.
const char* const kElProQuery = "SELECT * FROM camera WHERE vendor = 'Reolink' AND model = 'E1 Pro';";
const char* const kElProSqlFailed = "Failed to execute sql: [%s]\n";
const char* const kElProFixed = "UPDATE camera SET osd_position = 6, osd_format = 0, exposure_mode = 4, ";
const char* const szResoList[] = {"resolution", "live_resolution", "mobile_resolution"};
const char* const kResoFpsColumns[] = {"fps_2", "live_fps", "mobile_fps"};  // ResoKeyFpsKeyMap

struct ResoChange {
    const char* from;
    const char* to;
    bool setsFps4;  // the stream's frame rate becomes 4 as well
};

// One E1 Pro camera's statement: the fixed settings (`fixedTail` ends them), then each stream
// whose size is one of `changes`.
void AddElProStatement(const Migration::Row& row, const char* fixedTail, const std::vector<ResoChange>& changes,
                       Migration::Batch& batch)
{
    std::string sql = std::string(kElProFixed) + fixedTail;
    for (size_t i = 0; i < sizeof(szResoList) / sizeof(szResoList[0]); ++i) {
        const std::string strReso = row.Text(szResoList[i]);
        for (const ResoChange& c : changes) {
            if (strReso != c.from) {
                continue;
            }
            sql += std::string(", ") + szResoList[i] + " = '" + c.to + "'";
            if (c.setsFps4) {
                sql += std::string(", ") + kResoFpsColumns[i] + " = 4";
            }
        }
    }
    sql += " WHERE id = ?";
    batch.Add(sql, {DBParam::Int(row.Int("id"))});
}

// The FLIR renames of version 3200, one statement per model in byte order of the old names.
std::vector<std::string> RenameFlirStatements(bool forward)
{
    static const char* const kModels[] = {"A400", "A500", "A700"};
    std::vector<std::string> out;
    for (const char* model : kModels) {
        const std::string smart = std::string(model) + "-Smart Sensor";
        const std::string from = forward ? model : smart;
        const std::string to = forward ? smart : model;
        out.push_back("UPDATE camera SET model = '" + to + "' WHERE model = '" + from + "';");
    }
    return out;
}

}  // namespace

namespace PackAdvance {
namespace {

const Migration::SqlStep kUpdateMilesightC8262Firmware{"UpdateMilesightC8262Firmware", Migration::StepKind::InTurn, {
    "UPDATE camera SET firmware='43.7.0.68-FLPR-r2' WHERE vendor='Milesight' AND (model='MS-C8262-FPB' OR model='MS-C8262-FIPB') AND firmware='';",
}};

const Migration::SqlStep kUpdateWrongBrandName{"UpdateWrongBrandName", Migration::StepKind::Joined, {
    "UPDATE camera SET vendor='LevelOne' WHERE vendor='Levelone';",
    "UPDATE camera SET vendor='TRENDnet' WHERE vendor='TRENDNet';",
    "UPDATE camera SET vendor='Y-cam' WHERE vendor='Y-CAM';",
    "UPDATE camera SET vendor='TP-Link' WHERE vendor='TP-LINK';",
    "UPDATE camera SET vendor='Canon' WHERE vendor='CANON';",
}};

// Folds the Reolink sensor label (fov) into the model name: RLC-410 with "4MP" becomes
// RLC-410-4MP with no label (and no firmware label for 4MP models).
int FoldReolinkLabel(const Migration::Row& row, Migration::Batch& batch)
{
    const std::string strModel = row.Text("model");
    const std::string strFOV = row.Text("fov");
    std::string sql = "UPDATE camera SET model=?, fov=''";
    if (strFOV.find("4MP") != std::string::npos) {
        sql += ", firmware=''";
    }
    sql += " WHERE id=?";
    batch.Add(sql, {DBParam::Text(strModel + "-" + strFOV), DBParam::Int(row.Int("id"))});
    return 0;
}

const Migration::QueryStep kUpdateReolinkModel{
    "UpdateReolinkModel",
    std::string("select id, model, fov from camera") + " WHERE vendor='Reolink' and model IN (" +
        "'RLC-411','RLC-411S','RLC-411WS'," + "'RLC-410','RLC-410W'," + "'RLC-420'," +
        "'RLC-423','RLC-423S','RLC-423WS'," + "'RLC-422','RLC-422W');",
    Migration::RowWalk::UntilEnd, &FoldReolinkLabel, kSqlFailed, kSqlFailed};

const Migration::SqlStep kUpdateHJTRTSPProtocol{"UpdateHJTRTSPProtocol", Migration::StepKind::InTurn, {
    "UPDATE camera SET rtsp_protocol=4 WHERE vendor='HJT' AND model IN ('ICD410','ICB410','ICMD411') AND rtsp_protocol=1;",
}};

// Fixed picture settings for every Reolink E1 Pro; named picture sizes become pixel sizes.
int SetElProConfig(const Migration::Row& row, Migration::Batch& batch)
{
    AddElProStatement(row,
                      "exposure_control = 6, video_mirror = '1', video_flip = '1', time_server = '', param_chklist = 0, "
                      "motion_sensitivity = 0",
                      {{"720P", "1280x720", false}, {"1080P", "1920x1080", false}, {"640x480", "640x360", true}}, batch);
    return 0;
}

const Migration::QueryStep kUpdateReolinkElProConfig{"UpdateReolinkElProConfig", kElProQuery,
                                                     Migration::RowWalk::UntilEnd, &SetElProConfig, kElProSqlFailed,
                                                     kElProSqlFailed};

const Migration::SqlStep kUpdateFoscam4MReso{"UpdateFoscam4MReso", Migration::StepKind::Joined, {
    "UPDATE camera SET resolution='2304x1536' WHERE vendor='FOSCAM' AND model IN ('G4','G4P','G4EP','QJ4','FI9901P','FI9901EP V3') AND resolution='2560x1440';",
    "UPDATE camera SET live_resolution='2304x1536' WHERE vendor='FOSCAM' AND model IN ('G4','G4P','G4EP','QJ4','FI9901P','FI9901EP V3') AND live_resolution='2560x1440';",
    "UPDATE camera SET mobile_resolution='2304x1536' WHERE vendor='FOSCAM' AND model IN ('G4','G4P','G4EP','QJ4','FI9901P','FI9901EP V3') AND mobile_resolution='2560x1440';",
}};

const Migration::SqlStep kUpdatePanasonicBBHCM511HCM531{"UpdatePanasonicBBHCM511HCM531", Migration::StepKind::InTurn, {
    "UPDATE camera SET rtsp_protocol=1 WHERE vendor='Panasonic' AND model IN ('BB-HCM511', 'BB-HCM531');",
}};

const Migration::SqlStep kUpdateWansViewQ3S{"UpdateWansViewQ3S", Migration::StepKind::InTurn, {
    "UPDATE camera SET firmware='00.24000.00.64' WHERE vendor='WansView' AND model='Q3S';",
}};

// AXIS P3245 streams in control mode 2 (MJPEG only) move to mode 1 with quality 5.
int SetAxisP3245BitrateCtrl(const Migration::Row& row, Migration::Batch& batch)
{
    // BitRateQualityMap in its byte order: each control-mode column and its quality column.
    static const char* const kBitRateQuality[][2] = {
        {"live_bitrate_ctrl", "live_quality"},
        {"mobile_bitrate_ctrl", "mobile_quality"},
        {"rec_bitrate_ctrl", "quality"},
    };
    std::string strSql;
    for (const auto& entry : kBitRateQuality) {
        if (row.Int(entry[0]) != 2) {
            continue;
        }
        if (!strSql.empty()) {
            strSql += ", ";
        }
        strSql += std::string(entry[0]) + " = " + Migration::itos(1) + ", " + entry[1] + " = 5";
    }
    if (!strSql.empty()) {
        batch.Add("Update camera SET " + strSql + " WHERE id = ?", {DBParam::Int(row.Int("id"))});
    }
    return 0;
}

const Migration::QueryStep kUpdateAxisP3245{
    "UpdateAxisP3245",
    std::string("SELECT id, rec_bitrate_ctrl, live_bitrate_ctrl, mobile_bitrate_ctrl FROM camera WHERE vendor = 'AXIS'") +
        "AND model IN ('P3245-V', 'P3245-VE', 'P3245-LV', 'P3245-LVE') AND video_type = " + Migration::itos(1) + ";",
    Migration::RowWalk::UntilEnd, &SetAxisP3245BitrateCtrl, kSqlFailed, Migration::kExecuteFailed};

// Every HIKVISION DS-2CD6414FWD-C1 gets the rotation 0, and its rotation flag (8) is cleared.
int ResetHikvisionRotation(const Migration::Row& row, Migration::Batch& batch)
{
    batch.Add("UPDATE camera SET video_rotation=" + Migration::itos(0) + ", param_chklist=? WHERE id=?",
              {DBParam::Int(row.U32("param_chklist") & ~8u), DBParam::Int(row.Int("id"))});
    return 0;
}

const Migration::QueryStep kUpdateHikvisionDS2CD6414FWDC1Rotation{
    "UpdateHikvisionDS2CD6414FWDC1Rotation",
    "SELECT id, param_chklist, video_rotation FROM camera WHERE vendor='HIKVISION' AND model='DS-2CD6414FWD-C1';",
    Migration::RowWalk::Counted, &ResetHikvisionRotation, Migration::kExecuteFailed, kSqlFailed};

const Migration::SqlStep kRenameFLIRModels{"RenameFLIRModels", Migration::StepKind::Joined, RenameFlirStatements(true)};

// The DS-2CD2086G2-I and -IU are one camera; the model name follows the audio switch ("-IU" with
// audio on).
int MatchHikvisionAudioModel(const Migration::Row& row, Migration::Batch& batch)
{
    static const std::string kWithoutAudio = "DS-2CD2086G2-I";
    static const std::string kWithAudio = "DS-2CD2086G2-IU";
    const std::string strModel = row.Text("model");
    const std::string strEnableAudio = row.Text("enable_audio");
    if ((strEnableAudio == "0" && strModel == kWithoutAudio) || (strEnableAudio == "1" && strModel == kWithAudio)) {
        return 0;
    }
    const std::string& model = strEnableAudio == "0" ? kWithoutAudio : kWithAudio;
    batch.Add("UPDATE camera SET model='" + model + "' WHERE id=?", {DBParam::Int(row.Int("id"))});
    return 0;
}

const Migration::QueryStep kUpdateHikvisionDS2CD2086G2IAudio{
    "UpdateHikvisionDS2CD2086G2IAudio",
    "SELECT id, model, enable_audio FROM camera WHERE vendor='HIKVISION' AND model IN ('DS-2CD2086G2-I', "
    "'DS-2CD2086G2-IU');",
    Migration::RowWalk::Counted, &MatchHikvisionAudioModel, Migration::kExecuteFailed, kSqlFailed};

const Migration::SqlStep kRenameInstarIN9408ModelName{"RenameInstarIN9408ModelName", Migration::StepKind::InTurn, {
    "UPDATE camera SET model = 'IN-9408 2K+' WHERE model = 'IN-9408'",
}};

const Migration::SqlStep kUpdateReolinkTrackMix{"UpdateReolinkTrackMix", Migration::StepKind::Joined, {
    "UPDATE camera SET channel='Normal' WHERE vendor='Reolink' AND model IN('TrackMix PoE','TrackMix WiFi') AND channel = '1';",
    "UPDATE camera SET firmware='' WHERE vendor='Reolink' AND model IN('TrackMix PoE','TrackMix WiFi') AND firmware <> '';",
}};

const Migration::SqlStep kUpdatePanasonicWVS3131L{"UpdatePanasonicWVS3131L", Migration::StepKind::InTurn, {
    "UPDATE camera SET video_type=3, audio_format=2, enable_audio='1', rec_stream_no=1, live_stream_no=1, mobile_stream_no=1, fps_2=15, live_fps=15, mobile_fps=15, ui_stream_no='1,1,1' WHERE vendor='Panasonic' AND model='WV-S3131L' AND video_type=1;",
}};

const Migration::SqlStep kUpdateAxisVendorAndModel{"UpdateAxisVendorAndModel", Migration::StepKind::InTurn, {
    "UPDATE camera SET vendor='AXIS' WHERE vendor='Axis' AND model NOT LIKE '%*';UPDATE camera SET model='Q1615 Mk II', fov='1280x720 (16:9) @ 100/120 fps (no WDR)', firmware='8.40.3.3' WHERE vendor='AXIS' AND model='Q1615MKII';",
}};

const Migration::SqlStep kUpdateKX500BitrateAndResolution{"UpdateKX500BitrateAndResolution", Migration::StepKind::InTurn, {
    "UPDATE camera SET rec_cbr_bitrate=6656 WHERE vendor = 'Korvanto' AND model = 'KX500' AND rec_cbr_bitrate > 6656;UPDATE camera SET live_cbr_bitrate=1536 WHERE vendor = 'Korvanto' AND model = 'KX500' AND live_cbr_bitrate > 1536;UPDATE camera SET live_resolution='1280x960' WHERE vendor = 'Korvanto' AND model = 'KX500' AND NOT((live_resolution)IN('1280x960','1280x720')) AND((fov)IN('1O+1R','1O+4R'));",
}};

const Migration::SqlStep kRenameHIKVISION_DS2CD2386G2ISUSL{"RenameHIKVISION_DS2CD2386G2ISUSL", Migration::StepKind::InTurn, {
    "UPDATE camera SET model = 'DS-2CD2386G2-ISU/SL (C)' WHERE vendor = 'HIKVISION' AND model = 'DS-2CD2386G2-ISU/SL'",
}};

const Migration::SqlStep kUpdateKX500FPSAndBitrate4RStream2{"UpdateKX500FPSAndBitrate4RStream2", Migration::StepKind::InTurn, {
    "UPDATE camera SET live_fps=10 WHERE vendor = 'Korvanto' AND model = 'KX500' AND fov = '1O+4R' AND live_fps > 10;UPDATE camera SET live_cbr_bitrate=1280 WHERE vendor = 'Korvanto' AND model = 'KX500' AND fov = '1O+4R' AND live_cbr_bitrate > 1280;",
}};

const Migration::SqlStep kUpdatePanasonic2iProPanasonic{"UpdatePanasonic2iProPanasonic", Migration::StepKind::InTurn, {
    "UPDATE camera SET vendor='i-Pro (Panasonic)' WHERE vendor='Panasonic';",
}};

}  // namespace

const UPD_LIST kSteps2795To5714[] = {
    {2795, &Migration::Run<kUpdateMilesightC8262Firmware>},
    {2801, &Migration::Run<kUpdateWrongBrandName>},
    {2853, &Migration::RunQuery<kUpdateReolinkModel>},
    {2931, &Migration::Run<kUpdateHJTRTSPProtocol>},
    {2975, &Migration::RunQuery<kUpdateReolinkElProConfig>},
    {2977, &Migration::Run<kUpdateFoscam4MReso>},
    {2982, &Migration::Run<kUpdatePanasonicBBHCM511HCM531>},
    {3040, &Migration::Run<kUpdateWansViewQ3S>},
    {3044, &Migration::RunQuery<kUpdateAxisP3245>},
    {3101, &Migration::RunQuery<kUpdateHikvisionDS2CD6414FWDC1Rotation>},
    {3200, &Migration::Run<kRenameFLIRModels>},
    {3425, &Migration::RunQuery<kUpdateHikvisionDS2CD2086G2IAudio>},
    {3461, &Migration::Run<kRenameInstarIN9408ModelName>},
    {5234, &Migration::Run<kUpdateReolinkTrackMix>},
    {5445, &Migration::Run<kUpdatePanasonicWVS3131L>},
    {5516, &Migration::Run<kUpdateAxisVendorAndModel>},
    {5624, &Migration::Run<kUpdateKX500BitrateAndResolution>},
    {5652, &Migration::Run<kRenameHIKVISION_DS2CD2386G2ISUSL>},
    {5660, &Migration::Run<kUpdateKX500FPSAndBitrate4RStream2>},
    {5714, &Migration::Run<kUpdatePanasonic2iProPanasonic>},
    {0, nullptr},
};

}  // namespace PackAdvance

namespace PackRevert {
namespace {

const Migration::SqlStep kRevUpdateMilesightC8262Firmware{"RevUpdateMilesightC8262Firmware", Migration::StepKind::InTurn, {
    "UPDATE camera SET firmware='' WHERE vendor='Milesight' AND (model='MS-C8262-FPB' OR model='MS-C8262-FIPB') AND firmware='43.7.0.68-FLPR-r2';",
}};

const Migration::SqlStep kRevUpdateWrongBrandName{"RevUpdateWrongBrandName", Migration::StepKind::Joined, {
    "UPDATE camera SET vendor='Levelone' WHERE vendor='LevelOne';",
    "UPDATE camera SET vendor='TRENDNet' WHERE vendor='TRENDnet';",
    "UPDATE camera SET vendor='Y-CAM' WHERE vendor='Y-cam';",
    "UPDATE camera SET vendor='TP-LINK' WHERE vendor='TP-Link';",
    "UPDATE camera SET vendor='CANON' WHERE vendor='Canon';",
}};

// Splits the sensor label off every Reolink model name that carries one ("4MP" when the name
// holds "-4MP", else "5MP"). The name is cut at the first label of either kind, so that a name
// holding both loses both at once and a second run finds nothing more to do.
int SplitReolinkLabel(const Migration::Row& row, Migration::Batch& batch)
{
    const std::string strModel = row.Text("model");
    const size_t Pos4MP = strModel.find("-4MP");
    const size_t Pos5MP = strModel.find("-5MP");
    const size_t pos = std::min(Pos4MP, Pos5MP);
    if (pos == std::string::npos) {
        return 0;
    }
    const char* label = Pos4MP != std::string::npos ? "4MP" : "5MP";
    batch.Add("UPDATE camera SET model=?, fov=? WHERE id=?",
              {DBParam::Text(strModel.substr(0, pos)), DBParam::Text(label), DBParam::Int(row.Int("id"))});
    return 0;
}

const Migration::QueryStep kRevUpdateReolinkModel{
    "RevUpdateReolinkModel", std::string("select id, model from camera") + " WHERE vendor='Reolink';",
    Migration::RowWalk::UntilEnd, &SplitReolinkLabel, kSqlFailed, kSqlFailed};

// The E1 Pro's fixed settings once more (motion sensitivity 90); pixel sizes back to names.
int RestoreElProConfig(const Migration::Row& row, Migration::Batch& batch)
{
    AddElProStatement(row,
                      "exposure_control = 6, video_mirror = '1', video_flip = '1', time_server = '', param_chklist = 0, "
                      "motion_sensitivity = 90",
                      {{"1280x720", "720P", false}, {"1920x1080", "1080P", false}, {"640x360", "640x480", true}}, batch);
    return 0;
}

const Migration::QueryStep kRevReolinkElProConfig{"RevReolinkElProConfig", kElProQuery, Migration::RowWalk::UntilEnd,
                                                  &RestoreElProConfig, kElProSqlFailed, kElProSqlFailed};

const Migration::SqlStep kRenameFLIRModels{"RenameFLIRModels", Migration::StepKind::Joined, RenameFlirStatements(false)};

const Migration::SqlStep kRevUpdateHJTModel{"RevUpdateHJTModel", Migration::StepKind::InTurn, {
    "UPDATE camera SET video_mode='', audio_format=2, osd_position=6 WHERE vendor='HJT' AND model IN ('ICB410','ICD410','ICMD411');",
}};

const Migration::SqlStep kRevUpdateFoscam4MReso{"RevUpdateFoscam4MReso", Migration::StepKind::Joined, {
    "UPDATE camera SET resolution='2560x1440' WHERE vendor='FOSCAM' AND model IN ('G4','G4P','G4EP','QJ4','FI9901P','FI9901EP V3') AND resolution='2304x1536';",
    "UPDATE camera SET live_resolution='2560x1440' WHERE vendor='FOSCAM' AND model IN ('G4','G4P','G4EP','QJ4','FI9901P','FI9901EP V3') AND live_resolution='2304x1536';",
    "UPDATE camera SET mobile_resolution='2560x1440' WHERE vendor='FOSCAM' AND model IN ('G4','G4P','G4EP','QJ4','FI9901P','FI9901EP V3') AND mobile_resolution='2304x1536';",
}};

const Migration::SqlStep kRevPanasonicBBHCM511HCM531{"RevPanasonicBBHCM511HCM531", Migration::StepKind::InTurn, {
    "UPDATE camera SET rtsp_protocol=4 WHERE vendor='Panasonic' AND model IN ('BB-HCM511', 'BB-HCM531');",
}};

}  // namespace

const UPD_LIST kSteps2795To5714[] = {
    {2795, &Migration::Run<kRevUpdateMilesightC8262Firmware>},
    {2801, &Migration::Run<kRevUpdateWrongBrandName>},
    {2853, &Migration::RunQuery<kRevUpdateReolinkModel>},
    {2924, &Migration::Run<kRevUpdateHJTModel>},
    {2975, &Migration::RunQuery<kRevReolinkElProConfig>},
    {2977, &Migration::Run<kRevUpdateFoscam4MReso>},
    {2982, &Migration::Run<kRevPanasonicBBHCM511HCM531>},
    {3200, &Migration::Run<kRenameFLIRModels>},
    {0, nullptr},
};

}  // namespace PackRevert
