// Database steps of versions 2350 to 2765: the packadvance steps, then the packrevert steps, each
// with its table in stored order.
#include <map>
#include <string>

#include "migration/steptables.h"

namespace {

// The AXIS A8105-E cameras, and the codes of connected_wire (single bytes, not digits).
const char* const kAxisA8105EQuery =
    "SELECT id,id_on_rec_server,owner_nx_id,connected_wire from camera WHERE vendor='AXIS' AND model='A8105-E';";
const char* const kNoCamera = "There's no info in camera table.\n";
const char kWireInput = 1;
const char kWireOutput = 2;

void AddAxisA8105EWire(Migration::Batch& batch, const std::string& wire, int id)
{
    batch.Add("UPDATE camera SET connected_wire=? WHERE vendor='AXIS' AND model='A8105-E' AND id=?",
              {DBParam::Text(wire), DBParam::Int(id)});
}

// The TV-standard steps: the frame-rate columns of the recording, live-view and mobile streams.
using Migration::kSqlFailed;
const char* const kFpsColumns[] = {"fps_2", "live_fps", "mobile_fps"};
const char* const kActiModels = "('E13','E13A','E920','E920M','E921','E921M');";

// The ACTi frame rates under the new TV standard: `rates` maps each stored rate to the one
// written; a rate that it lacks gets no assignment (logged).
void AddActiRates(const char* stepName, const Migration::Row& row, const std::map<int, const char*>& rates,
                  std::string& sql)
{
    for (const char* column : kFpsColumns) {
        const int fps = row.Int(column);
        const auto it = rates.find(fps);
        if (it == rates.end()) {
            Migration::Log(stepName, "Camera %d: no frame rate for %s %d, left as it is.\n", row.Int("id"), column,
                           fps);
            continue;
        }
        sql += std::string(", ") + column + "=" + it->second;
    }
}

}  // namespace

namespace PackAdvance {
namespace {

const Migration::SqlStep kUpdateTpLinkNC450{"UpdateTpLinkNC450", Migration::StepKind::InTurn, {
    "UPDATE camera SET firmware='1.20' WHERE vendor='TP-LINK' AND model='NC450' AND firmware='';",
}};

// The AXIS A8105-E gained its second output: each camera without the output row gets it, and
// its connected_wire codes move with it. A camera's UPDATE and INSERT commit together.
int AddAxisA8105EOutput(const Migration::Row& row, Migration::Batch& batch)
{
    const int id = row.Int("id");
    const std::string query = "SELECT * FROM camdeviceoutput WHERE cam_id = " + Migration::itos(id) +
                              " AND idx = 1 AND type = 1;";
    DBResult* outputs = nullptr;
    if (OWDB::Execute(OWDB::DBI_SYSTEM, query, &outputs, false) != 0) {
        Migration::Log("UpdateAxisA8105E", Migration::kExecuteFailed, query.c_str());
        return -1;
    }
    const unsigned long found = VADOZINumRows(outputs);
    OWDB::OWDBFreeResult(outputs);
    if (found > 0) {
        return 0;
    }
    std::string wire = row.Text("connected_wire");
    if (wire.size() < 2) {
        wire = std::string{kWireOutput, kWireInput};
    } else {
        wire[0] = kWireOutput;
        if (wire.size() > 2 && wire[2] == kWireOutput) {
            wire[2] = kWireInput;
        }
    }
    AddAxisA8105EWire(batch, wire, id);
    batch.Add("INSERT INTO camdeviceoutput (cam_id, cam_id_on_rec_server, owner_nx_id, type, idx, name) VALUES "
              "(?, ?, ?, 1, 1, 'DO 2')",
              {DBParam::Int(id), DBParam::Int(row.Int("id_on_rec_server")), DBParam::Int(row.Int("owner_nx_id"))});
    return 0;
}

const Migration::QueryStep kUpdateAxisA8105E{
    "UpdateAxisA8105E", kAxisA8105EQuery, Migration::RowWalk::Counted, &AddAxisA8105EOutput,
    Migration::kExecuteFailed, Migration::kExecuteFailed, true, kNoCamera};

const Migration::SqlStep kUpdateFoscam3MReso{"UpdateFoscam3MReso", Migration::StepKind::Joined, {
    "UPDATE camera SET resolution='2304x1296' WHERE vendor='FOSCAM' AND model IN ('FI9901EP','R4') AND resolution='2048x1536';",
    "UPDATE camera SET live_resolution='2304x1296' WHERE vendor='FOSCAM' AND model IN ('FI9901EP','R4') AND live_resolution='2048x1536';",
    "UPDATE camera SET mobile_resolution='2304x1296' WHERE vendor='FOSCAM' AND model IN ('FI9901EP','R4') AND mobile_resolution='2048x1536';",
}};

const Migration::SqlStep kRenameASUSAiCamNightViewModel{"RenameASUSAiCamNightViewModel", Migration::StepKind::InTurn, {
    "UPDATE camera SET model='AiCam 2' WHERE vendor='ASUS' AND model='AiCam NightView';",
}};

const Migration::SqlStep kUpdateReolinkRLC411And423Series{"UpdateReolinkRLC411And423Series", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='4MP' WHERE vendor='Reolink' AND model IN ('RLC-423','RLC-411','RLC-411S','RLC-411WS') AND fov='';",
}};

// Sets the TV standard of the Vivotek IP8371E from its exposure control, once (while it is 0),
// and caps the frame rates that the sensor mode no longer allows.
int SetVivotekTvStandard(const Migration::Row& row, Migration::Batch& batch)
{
    const int TvStd = row.Int("exposure_control") == 1 ? 2 : 1;
    const int VdoType = row.Int("video_type");
    const std::string fov = row.Text("fov");
    std::string sql = "UPDATE camera SET tv_standard=" + Migration::itos(TvStd) +
                      ", exposure_control=" + Migration::itos(6) + ", param_chklist=?";
    int cap = 0;
    if (fov == "1080P Full HD (16:9) (MAX 60fps)" && (TvStd == 2 || VdoType == 2)) {
        cap = 50;
    } else if (fov == "3-Megapixel (4:3) (MAX 30fps)" && TvStd == 2) {
        cap = 25;
    }
    for (const char* column : kFpsColumns) {
        if (cap > 0 && row.Int(column) > cap) {
            sql += std::string(", ") + column + "=" + Migration::itos(cap);
        }
    }
    sql += " WHERE id=? AND tv_standard=" + Migration::itos(0);
    batch.Add(sql, {DBParam::Int(row.U32("param_chklist") & ~16u), DBParam::Int(row.Int("id"))});
    return 0;
}

const Migration::QueryStep kUpdateVivotekIP8371ETVStandard{
    "UpdateVivotekIP8371ETVStandard",
    std::string("select id, exposure_control, param_chklist, video_type, fov") +
        ", fps_2, live_fps, mobile_fps from camera WHERE vendor='Vivotek' and model='IP8371E';",
    Migration::RowWalk::Counted, &SetVivotekTvStandard, kSqlFailed, kSqlFailed};

const Migration::SqlStep kUpdateReolinkRLC410AndRLC420{"UpdateReolinkRLC410AndRLC420", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='4MP' WHERE vendor='Reolink' AND model IN ('RLC-410','RLC-420') AND fov='';",
}};

const Migration::SqlStep kRenameAmcrestIP4M1056Model{"RenameAmcrestIP4M1056Model", Migration::StepKind::InTurn, {
    "UPDATE camera SET model='IP4M-1056EW' WHERE vendor='AMCREST' AND model='IP4M-1056E';",
}};

// Sets the TV standard of the ACTi E13 group from its exposure control, once (while it is 0);
// under PAL the frame rates move to their PAL counterparts.
int SetActiTvStandard(const Migration::Row& row, Migration::Batch& batch)
{
    static const std::map<int, const char*> FPSMap = {{1, "1"}, {3, "3"}, {5, "7"}, {15, "13"}, {30, "25"}};
    const int TvStd = row.Int("exposure_control") == 1 ? 2 : 1;
    std::string sql = "UPDATE camera SET tv_standard=" + Migration::itos(TvStd) +
                      ", exposure_control=" + Migration::itos(6) + ", param_chklist=?";
    if (TvStd == 2) {
        AddActiRates("UpdateACTiE13GroupTvStandard", row, FPSMap, sql);
    }
    sql += " WHERE id=? AND tv_standard=" + Migration::itos(0);
    batch.Add(sql, {DBParam::Int(row.U32("param_chklist") & ~16u), DBParam::Int(row.Int("id"))});
    return 0;
}

const Migration::QueryStep kUpdateACTiE13GroupTvStandard{
    "UpdateACTiE13GroupTvStandard",
    std::string("select id, exposure_control, param_chklist") +
        ", fps_2, live_fps, mobile_fps from camera WHERE vendor='ACTi' and model IN " + kActiModels,
    Migration::RowWalk::Counted, &SetActiTvStandard, kSqlFailed, kSqlFailed};

}  // namespace

const UPD_LIST kSteps2350To2765[] = {
    {2350, &Migration::Run<kUpdateTpLinkNC450>},
    {2401, &Migration::RunQuery<kUpdateAxisA8105E>},
    {2428, &Migration::Run<kUpdateFoscam3MReso>},
    {2556, &Migration::Run<kRenameASUSAiCamNightViewModel>},
    {2558, &Migration::Run<kUpdateReolinkRLC411And423Series>},
    {2625, &Migration::RunQuery<kUpdateVivotekIP8371ETVStandard>},
    {2626, &Migration::Run<kUpdateReolinkRLC410AndRLC420>},
    {2651, &Migration::Run<kRenameAmcrestIP4M1056Model>},
    {2765, &Migration::RunQuery<kUpdateACTiE13GroupTvStandard>},
    {0, nullptr},
};

}  // namespace PackAdvance

namespace PackRevert {
namespace {

const Migration::SqlStep kRevUpdateTpLinkNC450{"RevUpdateTpLinkNC450", Migration::StepKind::InTurn, {
    "UPDATE camera SET firmware='' WHERE vendor='TP-LINK' AND model='NC450' AND firmware='1.20';",
}};

// The A8105-E back to one output: the connected_wire codes move back and each camera has the
// second input ("DI 2"), added only where it lacks it. A camera's statements commit together.
int RestoreAxisA8105EInput(const Migration::Row& row, Migration::Batch& batch)
{
    const int id = row.Int("id");
    std::string wire = row.Text("connected_wire");
    if (wire.size() < 2) {
        wire = std::string{kWireInput, kWireInput};
    } else {
        wire[0] = kWireInput;
    }
    AddAxisA8105EWire(batch, wire, id);
    batch.Add("INSERT INTO camdetsetting (cam_id, cam_id_on_rec_server, owner_nx_id, type, idx, name) "
              "SELECT ?, ?, ?, 2, 1, 'DI 2' WHERE NOT EXISTS "
              "(SELECT 1 FROM camdetsetting WHERE cam_id = ? AND type = 2 AND idx = 1)",
              {DBParam::Int(id), DBParam::Int(row.Int("id_on_rec_server")), DBParam::Int(row.Int("owner_nx_id")),
               DBParam::Int(id)});
    return 0;
}

const Migration::QueryStep kRevUpdateAxisA8105E{
    "RevUpdateAxisA8105E", kAxisA8105EQuery, Migration::RowWalk::Counted, &RestoreAxisA8105EInput,
    Migration::kExecuteFailed, Migration::kExecuteFailed, true, kNoCamera};

const Migration::SqlStep kRevUpdateFoscam3MReso{"RevUpdateFoscam3MReso", Migration::StepKind::Joined, {
    "UPDATE camera SET resolution='2048x1536' WHERE vendor='FOSCAM' AND model IN ('FI9901EP','R4') AND resolution='2304x1296';",
    "UPDATE camera SET live_resolution='2048x1536' WHERE vendor='FOSCAM' AND model IN ('FI9901EP','R4') AND live_resolution='2304x1296';",
    "UPDATE camera SET mobile_resolution='2048x1536' WHERE vendor='FOSCAM' AND model IN ('FI9901EP','R4') AND mobile_resolution='2304x1296';",
}};

const Migration::SqlStep kRevUpdateRenameASUSAiCamNightViewModel{"RevUpdateRenameASUSAiCamNightViewModel", Migration::StepKind::InTurn, {
    "UPDATE camera SET model='AiCam NightView' WHERE vendor='ASUS' AND model='AiCam 2';",
}};

const Migration::SqlStep kRevUpdateReolinkRLC411And423Series{"RevUpdateReolinkRLC411And423Series", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='' WHERE vendor='Reolink' AND model IN ('RLC-423','RLC-411','RLC-411S','RLC-411WS') AND fov!='';",
}};

int ClearVivotekTvStandard(const Migration::Row& row, Migration::Batch& batch)
{
    batch.Add("UPDATE camera SET tv_standard=" + Migration::itos(0) + " WHERE id=?", {DBParam::Int(row.Int("id"))});
    return 0;
}

const Migration::QueryStep kRevUpdateVivotekIP8371ETVStandard{
    "RevUpdateVivotekIP8371ETVStandard", "select id from camera WHERE vendor='Vivotek' and model='IP8371E';",
    Migration::RowWalk::Counted, &ClearVivotekTvStandard, kSqlFailed, kSqlFailed};

const Migration::SqlStep kRevUpdateReolinkRLC410AndRLC420{"RevUpdateReolinkRLC410AndRLC420", Migration::StepKind::Joined, {
    "UPDATE camera SET fov='' WHERE vendor='Reolink' AND model IN ('RLC-410','RLC-420') AND fov!='';",
    "UPDATE camera SET tv_standard=2 WHERE vendor='Reolink' AND model IN ('RLC-410','RLC-420');",
    "UPDATE camera SET resolution='640x360' WHERE vendor='Reolink' AND model IN ('RLC-410','RLC-420') AND resolution='640x480';",
    "UPDATE camera SET live_resolution='640x360' WHERE vendor='Reolink' AND model IN ('RLC-410','RLC-420') AND live_resolution='640x480';",
    "UPDATE camera SET mobile_resolution='640x360' WHERE vendor='Reolink' AND model IN ('RLC-410','RLC-420') AND mobile_resolution='640x480';",
    "UPDATE camera SET resolution='2560x1440' WHERE vendor='Reolink' AND model IN ('RLC-410','RLC-420') AND resolution='2560x1920';",
    "UPDATE camera SET live_resolution='2560x1440' WHERE vendor='Reolink' AND model IN ('RLC-410','RLC-420') AND live_resolution='2560x1920';",
    "UPDATE camera SET mobile_resolution='2560x1440' WHERE vendor='Reolink' AND model IN ('RLC-410','RLC-420') AND mobile_resolution='2560x1920';",
}};

const Migration::SqlStep kRenameAmcrestIP4M1056Model{"RenameAmcrestIP4M1056Model", Migration::StepKind::InTurn, {
    "UPDATE camera SET model='IP4M-1056E' WHERE vendor='AMCREST' AND model='IP4M-1056EW';",
}};

// The ACTi E13 group back to no TV standard; PAL frame rates move back to their NTSC ones.
int ClearActiTvStandard(const Migration::Row& row, Migration::Batch& batch)
{
    static const std::map<int, const char*> FPSMap = {{1, "1"}, {3, "3"}, {7, "5"}, {13, "15"}, {25, "30"}};
    std::string sql = "UPDATE camera SET tv_standard=" + Migration::itos(0);
    if (row.Int("tv_standard") == 2) {
        AddActiRates("RevUpdateACTiE13GroupTvStandard", row, FPSMap, sql);
    }
    sql += " WHERE id=?";
    batch.Add(sql, {DBParam::Int(row.Int("id"))});
    return 0;
}

const Migration::QueryStep kRevUpdateACTiE13GroupTvStandard{
    "RevUpdateACTiE13GroupTvStandard",
    std::string("select id, tv_standard, fps_2, live_fps, mobile_fps from camera WHERE vendor='ACTi' and model IN ") +
        kActiModels,
    Migration::RowWalk::Counted, &ClearActiTvStandard, kSqlFailed, kSqlFailed};

}  // namespace

const UPD_LIST kSteps2350To2765[] = {
    {2350, &Migration::Run<kRevUpdateTpLinkNC450>},
    {2401, &Migration::RunQuery<kRevUpdateAxisA8105E>},
    {2428, &Migration::Run<kRevUpdateFoscam3MReso>},
    {2556, &Migration::Run<kRevUpdateRenameASUSAiCamNightViewModel>},
    {2558, &Migration::Run<kRevUpdateReolinkRLC411And423Series>},
    {2625, &Migration::RunQuery<kRevUpdateVivotekIP8371ETVStandard>},
    {2626, &Migration::Run<kRevUpdateReolinkRLC410AndRLC420>},
    {2651, &Migration::Run<kRenameAmcrestIP4M1056Model>},
    {2765, &Migration::RunQuery<kRevUpdateACTiE13GroupTvStandard>},
    {0, nullptr},
};

}  // namespace PackRevert
