// Database steps of versions 562 to 2321: the packadvance steps, then the packrevert steps, each
// with its table in stored order. Every step of several statements runs them joined, in one call.
#include "migration/steptables.h"

namespace {

// The condition pieces that an upgrade and its downgrade share.
const char* const kDahuaSD4XC212S =
    "WHERE vendor='DAHUA' AND (model='SD40212S-HN' OR model='SD42212S-HN' OR model='SD42C212S-HN')";
const char* const kTrendNetIP311PI = "WHERE vendor='TRENDNet' AND model='TV-IP311PI'";

}  // namespace

namespace PackAdvance {
namespace {

const Migration::SqlStep kUpdateDAHUASD4XC212S{"UpdateDAHUASD4XC212S", Migration::StepKind::Joined,
    Migration::FromPieces(kDahuaSD4XC212S, {
        {"UPDATE camera SET rec_cbr_bitrate=2048, fps_2=10  ", " AND (resolution='1280x960' OR resolution='640x480') AND rec_bitrate_ctrl=2;"},
        {"UPDATE camera SET resolution='1280x720' ", " AND (resolution='1280x960' OR resolution='640x480');"},
        {"UPDATE camera SET live_cbr_bitrate=2048, live_fps=10 ", " AND (live_resolution='1280x960' OR live_resolution='640x480') AND live_bitrate_ctrl=2;"},
        {"UPDATE camera SET live_resolution='1280x720' ", " AND (live_resolution='1280x960' OR live_resolution='640x480');"},
        {"UPDATE camera SET mobile_cbr_bitrate=2048, mobile_fps=10 ", " AND (mobile_resolution='1280x960' OR mobile_resolution='640x480') AND mobile_bitrate_ctrl=2;"},
        {"UPDATE camera SET mobile_resolution='1280x720' ", " AND (mobile_resolution='1280x960' OR mobile_resolution='640x480');"},
    })};

const Migration::SqlStep kUpdateWVSC385{"UpdateWVSC385", Migration::StepKind::Joined,
    Migration::FromPieces("WHERE vendor='Panasonic-iPro' AND model='WV-SC385'", {
        {"UPDATE camera SET fov='16:9', live_stream_no=1, rec_stream_no=1, mobile_stream_no=1, ui_stream_no='1,1,1' ", " AND (video_type=1);"},
        {"UPDATE camera SET fov='4:3 (VGA)', live_stream_no=2, rec_stream_no=2, mobile_stream_no=2, ui_stream_no='2,2,2' ", " AND (video_type=2);"},
        {"UPDATE camera SET fov='16:9', live_stream_no=2, rec_stream_no=2, mobile_stream_no=2, ui_stream_no='2,2,2' ", " AND (video_type=3);"},
    })};

const Migration::SqlStep kUpdateTRENDNetIP311PI{"UpdateTRENDNetIP311PI", Migration::StepKind::Joined,
    Migration::FromPieces(kTrendNetIP311PI, {
        {"UPDATE camera SET live_stream_no=1, rec_stream_no=1, mobile_stream_no=1, ui_stream_no='1,1,1' ", " AND video_type=3 AND rec_stream_no=0;"},
        {"UPDATE camera SET live_stream_no=2, rec_stream_no=2, mobile_stream_no=2, ui_stream_no='2,2,2' ", " AND video_type=1 AND rec_stream_no=0;"},
        {"UPDATE camera SET rec_cbr_bitrate=12288, live_cbr_bitrate=12288, mobile_cbr_bitrate=12288 ", " AND rec_cbr_bitrate>12288 AND video_type=3;"},
    })};

const Migration::SqlStep kUpdatePanasoniciPro2Panasonic{"UpdatePanasoniciPro2Panasonic", Migration::StepKind::InTurn, {
    "UPDATE camera SET vendor='Panasonic' WHERE vendor='Panasonic-iPro';",
}};

const Migration::SqlStep kRenameFoscamFI9828PModelName{"RenameFoscamFI9828PModelName", Migration::StepKind::InTurn, {
    "UPDATE camera SET model = 'FI9828P V2' WHERE model = 'FI9828P'",
}};

const Migration::SqlStep kUpdateYCamBulletHDCodec{"UpdateYCamBulletHDCodec", Migration::StepKind::InTurn, {
    "UPDATE camera SET video_type=3 WHERE vendor='Y-CAM' AND model='BULLET HD' AND video_type=2;",
}};

const Migration::SqlStep kUpdateHjtICZX23Model{"UpdateHjtICZX23Model", Migration::StepKind::InTurn, {
    "UPDATE camera SET model='ICZX230' WHERE vendor='HJT' AND model='ICZX23';",
}};

const Migration::SqlStep kUpdateSharpLZ0P432Model{"UpdateSharpLZ0P432Model", Migration::StepKind::InTurn, {
    "UPDATE camera SET model='LZ0P432' WHERE vendor='SHARP' AND model='LZ0P432B';",
}};

const Migration::SqlStep kUpdateSharpModelNames{"UpdateSharpModelNames", Migration::StepKind::Joined, {
    "UPDATE camera SET model='LZ0P436' WHERE vendor='SHARP' AND model='LZ0P436B';",
    "UPDATE camera SET model='LZ0P421' WHERE vendor='SHARP' AND model='LZ0P421A';",
    "UPDATE camera SET model='LZ0P422' WHERE vendor='SHARP' AND model='LZ0P422A';",
    "UPDATE camera SET model='QG-B20C' WHERE vendor='SHARP' AND model='QB-G20C';",
}};

}  // namespace

const UPD_LIST kSteps0562To2321[] = {
    {564, &Migration::Run<kUpdateDAHUASD4XC212S>},
    {582, &Migration::Run<kUpdateWVSC385>},
    {612, &Migration::Run<kUpdateTRENDNetIP311PI>},
    {802, &Migration::Run<kUpdatePanasoniciPro2Panasonic>},
    {823, &Migration::Run<kRenameFoscamFI9828PModelName>},
    {827, &Migration::Run<kUpdateYCamBulletHDCodec>},
    {1204, &Migration::Run<kUpdateHjtICZX23Model>},
    {2073, &Migration::Run<kUpdateSharpLZ0P432Model>},
    {2321, &Migration::Run<kUpdateSharpModelNames>},
    {0, nullptr},
};

}  // namespace PackAdvance

namespace PackRevert {
namespace {

const Migration::SqlStep kRevUpdatePanasonicSC385{"RevUpdatePanasonicSC385", Migration::StepKind::Joined,
    Migration::FromPieces("WHERE vendor='Panasonic-iPro' AND model='WV-SC385' ", {
        {"UPDATE camera SET fov='' ", ";"},
        {"UPDATE camera SET resolution='640x360' ", "AND (resolution<>'640x360') AND (video_type<>2);"},
        {"UPDATE camera SET resolution='640x480' ", "AND (resolution<>'640x480') AND (video_type=2);"},
        {"UPDATE camera SET live_resolution='640x360' ", "AND (live_resolution<>'640x360') AND (video_type<>2);"},
        {"UPDATE camera SET live_resolution='640x480' ", "AND (live_resolution<>'640x480') AND (video_type=2);"},
        {"UPDATE camera SET mobile_resolution='640x360' ", "AND (mobile_resolution<>'640x360') AND (video_type<>2);"},
        {"UPDATE camera SET mobile_resolution='640x480' ", "AND (mobile_resolution<>'640x480') AND (video_type=2);"},
        {"UPDATE camera SET rec_stream_no=0,live_stream_no=0,mobile_stream_no=0 ", ";"},
        {"UPDATE camera SET ui_stream_no='1,1,1' ", ";"},
        {"UPDATE camera SET rec_bitrate_ctrl=1 ", "AND (rec_bitrate_ctrl<>1);"},
        {"UPDATE camera SET live_bitrate_ctrl=1 ", "AND (live_bitrate_ctrl<>1);"},
        {"UPDATE camera SET mobile_bitrate_ctrl=1 ", "AND (mobile_bitrate_ctrl<>1);"},
    })};

const Migration::SqlStep kRevUpdateSonyVB630{"RevUpdateSonyVB630", Migration::StepKind::Joined,
    Migration::FromPieces("WHERE vendor='Sony' AND (model='SNC-VB630' OR model='SNC-VB635') ", {
        {"UPDATE camera SET fps_2=15 ", "AND (fps_2>15);"},
        {"UPDATE camera SET live_fps=15 ", "AND (live_fps>15);"},
        {"UPDATE camera SET mobile_fps=15 ", "AND (mobile_fps>15);"},
    })};

const Migration::SqlStep kRevUpdateDAHUASD4XC212S{"RevUpdateDAHUASD4XC212S", Migration::StepKind::Joined,
    Migration::FromPieces(kDahuaSD4XC212S, {
        {"UPDATE camera SET rec_cbr_bitrate=2048, fps_2=10 ", " AND resolution='1920x1080' AND rec_bitrate_ctrl=2;"},
        {"UPDATE camera SET resolution='1280x720' ", " AND resolution='1920x1080';"},
        {"UPDATE camera SET live_cbr_bitrate=2048, live_fps=10 ", " AND live_resolution='1920x1080' AND live_bitrate_ctrl=2;"},
        {"UPDATE camera SET live_resolution='1280x720' ", " AND live_resolution='1920x1080';"},
        {"UPDATE camera SET mobile_cbr_bitrate=2048, mobile_fps=10 ", " AND mobile_resolution='1920x1080' AND mobile_bitrate_ctrl=2;"},
        {"UPDATE camera SET mobile_resolution='1280x720' ", " AND mobile_resolution='1920x1080';"},
        {"UPDATE camera SET rec_cbr_bitrate=256, fps_2=10 ", " AND (resolution='704x480' OR resolution='704x576') AND rec_stream_no=2 AND rec_bitrate_ctrl=2;"},
        {"UPDATE camera SET resolution='352x240' ", " AND resolution='704x480' AND rec_stream_no=2;"},
        {"UPDATE camera SET resolution='352x288' ", " AND resolution='704x576' AND rec_stream_no=2;"},
        {"UPDATE camera SET live_cbr_bitrate=256, live_fps=10 ", " AND (live_resolution='704x480' OR live_resolution='704x576') AND live_stream_no=2 AND live_bitrate_ctrl=2;"},
        {"UPDATE camera SET live_resolution='352x240' ", " AND live_resolution='704x480' AND live_stream_no=2;"},
        {"UPDATE camera SET live_resolution='352x288' ", " AND live_resolution='704x576' AND live_stream_no=2;"},
        {"UPDATE camera SET mobile_cbr_bitrate=256, mobile_fps=10 ", " AND (mobile_resolution='704x480' OR mobile_resolution='704x576') AND mobile_stream_no=2 AND mobile_bitrate_ctrl=2;"},
        {"UPDATE camera SET mobile_resolution='352x240' ", " AND mobile_resolution='704x480' AND mobile_stream_no=2;"},
        {"UPDATE camera SET mobile_resolution='352x288' ", " AND mobile_resolution='704x576' AND mobile_stream_no=2;"},
    })};

const Migration::SqlStep kRevUpdateBOSCHNBN40012V3{"RevUpdateBOSCHNBN40012V3", Migration::StepKind::Joined,
    Migration::FromPieces("WHERE vendor='BOSCH' AND (model='NBN-40012-V3' OR model='NBN-40012-C') ", {
        {"UPDATE camera SET resolution='512x288' ", "AND resolution='400x720';"},
        {"UPDATE camera SET live_resolution='512x288' ", "AND live_resolution='400x720';"},
        {"UPDATE camera SET mobile_resolution='512x288' ", "AND mobile_resolution='400x720';"},
    })};

const Migration::SqlStep kRevUpdatePanaNP502Reso{"RevUpdatePanaNP502Reso", Migration::StepKind::Joined,
    Migration::FromPieces("WHERE (model='WV-NP502' OR model='WV-NP502S' OR model='WV-NW502' OR model='WV-NW502S') AND video_type=3 ", {
        {"UPDATE camera SET resolution='1280x960' ", "AND resolution='1920x1080';"},
        {"UPDATE camera SET live_resolution='1280x960' ", "AND live_resolution='1920x1080';"},
        {"UPDATE camera SET mobile_resolution='1280x960' ", "AND mobile_resolution='1920x1080';"},
    })};

const Migration::SqlStep kRevUpdateVivoIP8155HPFov{"RevUpdateVivoIP8155HPFov", Migration::StepKind::Joined,
    Migration::FromPieces(" WHERE vendor='Vivotek' AND model='IP8155HP' AND fov='Video Rotation (Max. 30fps)'", {
        {"UPDATE camera SET resolution='640x480'", ";"},
        {"UPDATE camera SET live_resolution='640x480'", ";"},
        {"UPDATE camera SET mobile_resolution='640x480'", ";"},
        {"UPDATE camera SET fov='Dual Stream (Max. 30fps)'", ";"},
    })};

const Migration::SqlStep kRevUpdateTRENDNetIP311PI{"RevUpdateTRENDNetIP311PI", Migration::StepKind::Joined,
    Migration::FromPieces(kTrendNetIP311PI, {
        {"UPDATE camera SET live_stream_no=0, rec_stream_no=0, mobile_stream_no=0, ui_stream_no='1,1,1' ", ";"},
        {"UPDATE camera SET resolution='1280x720' ", " AND video_type=3 AND (resolution<>'1280x720' AND resolution<>'1920x1080' AND resolution<>'2048x1536');"},
        {"UPDATE camera SET resolution='320x240' ", " AND resolution='640x480' AND video_type=1;"},
        {"UPDATE camera SET fps_2=12 ", " AND resolution='2048x1536' AND fps_2>12 AND tv_standard=2;"},
        {"UPDATE camera SET fps_2=15 ", " AND resolution='2048x1536' AND fps_2>15 AND tv_standard=1;"},
        {"UPDATE camera SET fps_2=22 ", " AND fps_2=25 AND tv_standard=1;"},
        {"UPDATE camera SET live_fps=fps_2, mobile_fps=fps_2, live_resolution=resolution, mobile_resolution=resolution, live_bitrate_ctrl=rec_bitrate_ctrl, mobile_bitrate_ctrl=rec_bitrate_ctrl, live_quality=quality, mobile_quality=quality, live_cbr_bitrate=rec_cbr_bitrate, mobile_cbr_bitrate=rec_cbr_bitrate ", ";"},
    })};

const Migration::SqlStep kRevUpdateAirlivePOE280HDOpt{"RevUpdateAirlivePOE280HDOpt", Migration::StepKind::InTurn, {
    "UPDATE camera SET param_chklist=0 WHERE vendor='Airlive' AND model='POE-280HD';",
}};

const Migration::SqlStep kRevUpdateSonyVB635MultiStm{"RevUpdateSonyVB635MultiStm", Migration::StepKind::Joined, {
    "UPDATE camera SET ",
    "live_resolution=resolution,", "mobile_resolution=resolution,", "live_fps=fps_2,",
    "mobile_fps=fps_2,", "live_quality=quality,", "mobile_quality=quality,", "live_bitrate_ctrl=rec_bitrate_ctrl,",
    "mobile_bitrate_ctrl=rec_bitrate_ctrl,", "live_cbr_bitrate=rec_cbr_bitrate,", "mobile_cbr_bitrate=rec_cbr_bitrate,",
    "live_path=path,", "mobile_path=path,", "live_media_port=media_port,", "mobile_media_port=media_port,",
    "rec_stream_no=0,", "live_stream_no=0,", "mobile_stream_no=0,", "ui_stream_no='1,1,1'",
    " WHERE vendor='Sony' AND (model='SNC-VB630' OR model='SNC-VB635') ",
    ";",
}};

const Migration::SqlStep kRevUpdateAirliveMD720{"RevUpdateAirliveMD720", Migration::StepKind::Joined,
    Migration::FromPieces(" WHERE vendor='Airlive' AND model='MD-720'", {
        {"UPDATE camera SET rec_bitrate_ctrl=1, quality='5'", " AND rec_bitrate_ctrl=2;"},
        {"UPDATE camera SET live_bitrate_ctrl=1, live_quality='5'", " AND live_bitrate_ctrl=2;"},
        {"UPDATE camera SET mobile_bitrate_ctrl=1, mobile_quality='5'", " AND mobile_bitrate_ctrl=2;"},
    })};

const Migration::SqlStep kRevUpdateDLinkDCS930LMd{"RevUpdateDLinkDCS930LMd", Migration::StepKind::Joined, {
    "UPDATE camdetsetting SET det_src=1 WHERE cam_id IN ",
    "(SELECT id FROM camera WHERE vendor='D-Link' AND (model='DCS-930L' OR model='DCS-932L'))",
    " AND type=1;",
}};

const Migration::SqlStep kRevUpdateHjtICZX23Model{"RevUpdateHjtICZX23Model", Migration::StepKind::InTurn, {
    "UPDATE camera SET model='ICZX23' WHERE vendor='HJT' AND model='ICZX230';",
}};

const Migration::SqlStep kRevUpdateSharpLZ0P432Model{"RevUpdateSharpLZ0P432Model", Migration::StepKind::InTurn, {
    "UPDATE camera SET model='LZ0P432B' WHERE vendor='SHARP' AND model='LZ0P432';",
}};

const Migration::SqlStep kRevUpdateSharpModelNames{"RevUpdateSharpModelNames", Migration::StepKind::Joined, {
    "UPDATE camera SET model='LZ0P436B' WHERE vendor='SHARP' AND model='LZ0P436';",
    "UPDATE camera SET model='LZ0P421A' WHERE vendor='SHARP' AND model='LZ0P421';",
    "UPDATE camera SET model='LZ0P422A' WHERE vendor='SHARP' AND model='LZ0P422';",
    "UPDATE camera SET model='QB-G20C' WHERE vendor='SHARP' AND model='QG-B20C';",
}};

}  // namespace

const UPD_LIST kSteps0562To2321[] = {
    {562, &Migration::Run<kRevUpdatePanasonicSC385>},
    {562, &Migration::Run<kRevUpdateSonyVB630>},
    {564, &Migration::Run<kRevUpdateDAHUASD4XC212S>},
    {568, &Migration::Run<kRevUpdateBOSCHNBN40012V3>},
    {610, &Migration::Run<kRevUpdatePanaNP502Reso>},
    {610, &Migration::Run<kRevUpdateVivoIP8155HPFov>},
    {612, &Migration::Run<kRevUpdateTRENDNetIP311PI>},
    {612, &Migration::Run<kRevUpdateAirlivePOE280HDOpt>},
    {614, &Migration::Run<kRevUpdateSonyVB635MultiStm>},
    {614, &Migration::Run<kRevUpdateAirliveMD720>},
    {620, &Migration::Run<kRevUpdateDLinkDCS930LMd>},
    {1204, &Migration::Run<kRevUpdateHjtICZX23Model>},
    {2073, &Migration::Run<kRevUpdateSharpLZ0P432Model>},
    {2321, &Migration::Run<kRevUpdateSharpModelNames>},
    {0, nullptr},
};

}  // namespace PackRevert
