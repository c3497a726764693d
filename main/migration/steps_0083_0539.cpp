// Database steps of versions 83 to 539: the packadvance steps, then the packrevert steps, each
// with its table in stored order.
#include <cstdio>

#include "migration/steptables.h"

namespace {

// The HIKVISION models of version 301, the old name first.
const char* const kHikvisionRenames[][2] = {
    {"DS2CD864FWD-E", "DS-2CD864FWD-E"},
    {"DS2CD853F-E", "DS-2CD853F-E"},
    {"DS2CD764FWD-E", "DS-2CD764FWD-E"},
    {"DS2CD783F-E", "DS-2CD783F-E"},
    {"DS2CD883F-E", "DS-2CD883F-E"},
    {"DS2CD7164-E", "DS-2CD7164-E"},
    {"DS2CD7153-E", "DS-2CD7153-E"},
    {"DS2CD8153F-E", "DS-2CD8153F-E"},
    {"DS2CD8254F-EI", "DS-2CD8254F-EI"},
    {"DS2CD8264FWD-EI", "DS-2CD8264FWD-EI"},
    {"DS-2CD2612F-S", "DS-2CD2612F-IS"},
};

// One statement per model, formatted into 512 bytes, run in turn: forward renames old to new.
int RenameHikvisionModels(const char* stepName, bool forward)
{
    Migration::SqlStep step{stepName, Migration::StepKind::InTurn, {}};
    for (const auto& pair : kHikvisionRenames) {
        char sql[512];
        snprintf(sql, sizeof(sql), "UPDATE camera SET model = '%s' WHERE vendor = 'HIKVISION' AND model = '%s'",
                 forward ? pair[1] : pair[0], forward ? pair[0] : pair[1]);
        step.statements.push_back(sql);
    }
    return Migration::RunSqlStep(step);
}

}  // namespace

namespace PackAdvance {
namespace {

const Migration::SqlStep kRenameAbusTvip62000Reso{"RenameAbusTvip62000Reso", Migration::StepKind::InTurn, {
    "UPDATE camera SET resolution = '320x240',live_resolution = '320x240' WHERE model = 'TVIP62000' AND resolution = 'QVGA'",
    "UPDATE camera SET resolution = '640x480',live_resolution = '640x480' WHERE model = 'TVIP62000' AND resolution = 'VGA'",
    "UPDATE camera SET resolution = '1600x1200',live_resolution = '1600x1200' WHERE model = 'TVIP62000' AND resolution = 'UXGA'",
}, "OWDBExecute error\n"};

const Migration::SqlStep kUpdateCameraModelConfRenameSiemens{"UpdateCameraModelConfRenameSiemens", Migration::StepKind::InTurn, {
    "UPDATE camera SET vendor = 'SIEMENS' WHERE vendor = 'Siemens'",
}};

// Eleven HIKVISION models renamed one statement at a time: the renames before a failing one stay.
int UpdateCameraModelRenameForHIKVISION()
{
    return RenameHikvisionModels("UpdateCameraModelRenameForHIKVISION", true);
}

const Migration::SqlStep kUpdateFisheyeConfDlink6010L{"UpdateFisheyeConfDlink6010L", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='Original View' WHERE vendor='D-Link' AND model='DCS-6010L' AND fov=''",
}};

const Migration::SqlStep kUpdateFisheyeConfMobotixQ24PixordNd636{"UpdateFisheyeConfMobotixQ24PixordNd636", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='Original View' WHERE vendor='MOBOTIX' AND model='Q24M-Sec' AND fov=''",
    "UPDATE camera SET fov='Original View' WHERE vendor='PIXORD' AND model='ND636E' AND fov=''",
}};

const Migration::SqlStep kUpdateFisheyeConfPanasonic438{"UpdateFisheyeConfPanasonic438", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='1.3M Original View [4:3]' WHERE vendor='Panasonic-iPro' AND model='WV-SF438' AND fov='1.3M Fisheye [4:3]'",
    "UPDATE camera SET fov='3M Original View [4:3]' WHERE vendor='Panasonic-iPro' AND model='WV-SF438' AND fov='3M Fisheye [4:3]'",
}};

const Migration::SqlStep kRenameLeveloneFCS1141ModelName{"RenameLeveloneFCS1141ModelName", Migration::StepKind::InTurn, {
    "UPDATE camera SET model = 'FCS-1141(NTSC)' WHERE model = 'FCS-1141'",
}};

const Migration::SqlStep kUpdateFisheyeConfAxisM3007{"UpdateFisheyeConfAxisM3007", Migration::StepKind::InTurn, {
    "UPDATE camera SET channel='Original View' WHERE vendor='AXIS' AND channel='1' AND (model='M3007' OR model='M3007-P' OR model='M3007-PV')",
}};

const Migration::SqlStep kUpdateMultiLensMobotixD14M12{"UpdateMultiLensMobotixD14M12", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='Left Lens' WHERE vendor='MOBOTIX' AND fov='' AND (model='D14D-Sec-DNight' OR model='M12D-Sec-DNight')",
}};

const Migration::SqlStep kUpdateToshibaIKWD01AAndIKWB70AReso{"UpdateToshibaIKWD01AAndIKWB70AReso", Migration::StepKind::Joined, {
    "UPDATE camera SET resolution='352x240' WHERE vendor='TOSHIBA' AND (model='IK-WD01A' OR model='IK-WB70A') AND resolution='320x240';",
    "UPDATE camera SET live_resolution='352x240' WHERE vendor='TOSHIBA' AND (model='IK-WD01A' OR model='IK-WB70A') AND live_resolution='320x240';",
    "UPDATE camera SET mobile_resolution='352x240' WHERE vendor='TOSHIBA' AND (model='IK-WD01A' OR model='IK-WB70A') AND mobile_resolution='320x240';",
}};

const Migration::SqlStep kUpdateTrendNetAdoFmt{"UpdateTrendNetAdoFmt", Migration::StepKind::InTurn, {
    "UPDATE camera SET audio_format=2 WHERE vendor='TRENDNet' AND (model='TV-IP312WN' OR model='TV-IP312W' OR model='TV-IP312' OR model='TV-IP422W' OR model='TV-IP422' OR model='TV-IP262P' OR model='TV-IP262PI')",
}};

const Migration::SqlStep kUpdateFisheyeCamStreamNo{"UpdateFisheyeCamStreamNo", Migration::StepKind::Joined, {
    "UPDATE camera SET rec_stream_no=1 WHERE vendor='Vivotek' AND rec_stream_no=0 AND (model='FE8171V' OR model='FE8172' OR model='FE8172V' OR model = 'FE8173');",
    "UPDATE camera SET live_stream_no=2 WHERE vendor='Vivotek' AND live_stream_no=0 AND (model='FE8171V' OR model='FE8172' OR model='FE8172V' OR model = 'FE8173');",
    "UPDATE camera SET rec_stream_no=1 WHERE vendor='PIXORD' AND rec_stream_no=0 AND (model='PB670' OR model='PB670E' OR model='PD637' OR model = 'PD637E');",
    "UPDATE camera SET live_stream_no=1 WHERE vendor='PIXORD' AND live_stream_no=0 AND (model='PB670' OR model='PB670E' OR model='PD637' OR model = 'PD637E');",
}};

const Migration::SqlStep kUpdatePanasonicRTSPProtocol{"UpdatePanasonicRTSPProtocol", Migration::StepKind::InTurn, {
    "UPDATE camera SET rtsp_protocol=1 WHERE vendor='Panasonic' AND (model='BB-HCM527' OR model='BL-C111' OR model='BL-C131' OR model='BB-HCM715' OR model='BB-HCM735' OR model='BB-HCM515' OR model='BB-HCM547') AND rtsp_protocol <> 1",
}};

const Migration::SqlStep kUpdateGrandstreamGXV36Series{"UpdateGrandstreamGXV36Series", Migration::StepKind::Joined, {
    "UPDATE camera SET rec_stream_no=1 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND rec_stream_no=0;",
    "UPDATE camera SET live_stream_no=1 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND live_stream_no=0;",
    "UPDATE camera SET mobile_stream_no=1 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND mobile_stream_no=0;",
    "UPDATE camera SET resolution='1920x1080' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD' OR model='GXV3672_FHD') AND video_type=3 AND resolution='1920x1088';",
    "UPDATE camera SET live_resolution='1920x1080' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD' OR model='GXV3672_FHD') AND video_type=3 AND live_resolution='1920x1088';",
    "UPDATE camera SET mobile_resolution='1920x1080' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD' OR model='GXV3672_FHD') AND video_type=3 AND mobile_resolution='1920x1088';",
}};

const Migration::SqlStep kUpdateSonyGen5MDParam{"UpdateSonyGen5MDParam", Migration::StepKind::InTurn, {
    "UPDATE camera SET motion_sensitivity=100-motion_threshold, motion_threshold=0 WHERE vendor='Sony' AND model='SNC-CH210' AND motion_threshold > 0",
}};

const Migration::SqlStep kUpdateBoschVJR811IWCVTvStandard{"UpdateBoschVJR811IWCVTvStandard", Migration::StepKind::InTurn, {
    "UPDATE camera SET tv_standard=1 WHERE vendor='BOSCH' AND model='VJR-811-IWCV' AND tv_standard=0",
}};

const Migration::SqlStep kUpdatePanasonicSFN631L{"UpdatePanasonicSFN631L", Migration::StepKind::InTurn, {
    "UPDATE camera SET osd_position=2 WHERE vendor='Panasonic-iPro' AND model='WV-SFN631L' AND osd_position<>6",
}};

}  // namespace

const UPD_LIST kSteps0083To0539[] = {
    {83, &Migration::Run<kRenameAbusTvip62000Reso>},
    {86, &Migration::Run<kUpdateCameraModelConfRenameSiemens>},
    {301, &UpdateCameraModelRenameForHIKVISION},
    {303, &Migration::Run<kUpdateFisheyeConfDlink6010L>},
    {304, &Migration::Run<kUpdateFisheyeConfMobotixQ24PixordNd636>},
    {309, &Migration::Run<kUpdateFisheyeConfPanasonic438>},
    {309, &Migration::Run<kRenameLeveloneFCS1141ModelName>},
    {310, &Migration::Run<kUpdateFisheyeConfAxisM3007>},
    {323, &Migration::Run<kUpdateMultiLensMobotixD14M12>},
    {359, &Migration::Run<kUpdateToshibaIKWD01AAndIKWB70AReso>},
    {365, &Migration::Run<kUpdateTrendNetAdoFmt>},
    {418, &Migration::Run<kUpdateFisheyeCamStreamNo>},
    {421, &Migration::Run<kUpdatePanasonicRTSPProtocol>},
    {435, &Migration::Run<kUpdateGrandstreamGXV36Series>},
    {435, &Migration::Run<kUpdateSonyGen5MDParam>},
    {500, &Migration::Run<kUpdateBoschVJR811IWCVTvStandard>},
    {536, &Migration::Run<kUpdatePanasonicSFN631L>},
    {0, nullptr},
};

}  // namespace PackAdvance

namespace PackRevert {
namespace {

const Migration::SqlStep kRevRenameAbusTvip62000Reso{"RevRenameAbusTvip62000Reso", Migration::StepKind::InTurn, {
    "UPDATE camera SET resolution = 'QVGA',live_resolution = 'QVGA' WHERE model = 'TVIP62000' AND resolution = '320x240'",
    "UPDATE camera SET resolution = 'VGA',live_resolution = 'VGA' WHERE model = 'TVIP62000' AND resolution = '640x480'",
    "UPDATE camera SET resolution = 'UXGA',live_resolution = 'UXGA' WHERE model = 'TVIP62000' AND resolution = '1600x1200'",
}, "OWDBExecute error\n"};

const Migration::SqlStep kRevUpdateCameraModelConfRenameSiemens{"RevUpdateCameraModelConfRenameSiemens", Migration::StepKind::InTurn, {
    "UPDATE camera SET vendor = 'Siemens' WHERE vendor = 'SIEMENS' AND (model = 'CCIC1410-L' OR model = 'CCIC1410-LA' OR model = 'CCIC1410-LAW')",
}};

// The eleven HIKVISION renames turned back, one statement at a time.
int RevUpdateCameraModelRenameForHIKVISION()
{
    return RenameHikvisionModels("RevUpdateCameraModelRenameForHIKVISION", false);
}

const Migration::SqlStep kRevUpdateFisheyeConfDlink6010L{"RevUpdateFisheyeConfDlink6010L", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='' WHERE vendor='D-Link' AND model='DCS-6010L'",
}};

const Migration::SqlStep kRevUpdateFisheyeConfMobotixQ24PixordNd636{"RevUpdateFisheyeConfMobotixQ24PixordNd636", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='' WHERE vendor='MOBOTIX' AND model='Q24M-Sec'",
    "UPDATE camera SET fov='' WHERE vendor='PIXORD' AND model='ND636E'",
}};

const Migration::SqlStep kRevUpdateFisheyeConfPanasonic438{"RevUpdateFisheyeConfPanasonic438", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='1.3M Fisheye [4:3]' WHERE vendor='Panasonic-iPro' AND model='WV-SF438' AND fov='1.3M Original View [4:3]'",
    "UPDATE camera SET fov='3M Fisheye [4:3]' WHERE vendor='Panasonic-iPro' AND model='WV-SF438' AND fov='3M Original View [4:3]'",
}};

const Migration::SqlStep kRevRenameLeveloneFCS1141ModelName{"RevRenameLeveloneFCS1141ModelName", Migration::StepKind::InTurn, {
    "UPDATE camera SET model = 'FCS-1141' WHERE (model = 'FCS-1141(NTSC)' OR model = 'FCS-1141(PAL)')",
}};

const Migration::SqlStep kRevUpdateFisheyeConfAxisM3007{"RevUpdateFisheyeConfAxisM3007", Migration::StepKind::InTurn, {
    "UPDATE camera SET channel='1' WHERE channel='Original View' AND vendor='AXIS' AND (model='M3007' OR model='M3007-P' OR model='M3007-PV')",
    "UPDATE camera SET channel='1',resolution='640x480',live_resolution='640x480' WHERE channel!='Original View' AND vendor='AXIS' AND (model='M3007' OR model='M3007-P' OR model='M3007-PV')",
}};

const Migration::SqlStep kRevUpdateMultiLensMobotixD14M12{"RevUpdateMultiLensMobotixD14M12", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='',resolution='640x480',live_resolution='640x480'  WHERE vendor='MOBOTIX' AND model='D14D-Sec-DNight'",
    "UPDATE camera SET fov='',resolution='640x480',live_resolution='640x480'  WHERE vendor='MOBOTIX' AND model='M12D-Sec-DNight'",
}};

const Migration::SqlStep kRevUpdateTrendNetAdoFmt{"RevUpdateTrendNetAdoFmt", Migration::StepKind::InTurn, {
    "UPDATE camera SET audio_format=1 WHERE vendor='TRENDNet' AND (model='TV-IP312WN' OR model='TV-IP312W' OR model='TV-IP312' OR model='TV-IP422W' OR model='TV-IP422' OR model='TV-IP262P' OR model='TV-IP262PI' OR model='TV-IP252P' OR model='TV-IP322P')",
}};

const Migration::SqlStep kRevUpdateTrendNetIP302PIVdoFmt{"RevUpdateTrendNetIP302PIVdoFmt", Migration::StepKind::InTurn, {
    "UPDATE camera SET video_type=3 WHERE vendor='TRENDNet' AND model='TV-IP302PI' AND video_type=1",
}};

const Migration::SqlStep kRevUpdateZavioB7210{"RevUpdateZavioB7210", Migration::StepKind::InTurn, {
    "UPDATE camera SET resolution='640x480' WHERE vendor='Zavio' AND model='B7210' AND resolution='320x240'",
    "UPDATE camera SET live_resolution='640x480' WHERE vendor='Zavio' AND model='B7210' AND live_resolution='320x240'",
    "UPDATE camera SET mobile_resolution='640x480' WHERE vendor='Zavio' AND model='B7210' AND mobile_resolution='320x240'",
    "UPDATE camera SET audio_format=2 WHERE vendor='Zavio' AND model='B7210' AND audio_format=5",
    "UPDATE camera SET exposure_mode=0 WHERE vendor='Zavio' AND model='B7210' AND exposure_mode=3",
}};

const Migration::SqlStep kRevUpdateAirliveDM720{"RevUpdateAirliveDM720", Migration::StepKind::InTurn, {
    "UPDATE camera SET exposure_mode=0 WHERE vendor='Airlive' AND model='DM-720' AND exposure_mode=3",
    "UPDATE camera SET rec_bitrate_ctrl=1 WHERE vendor='Airlive' AND model='DM-720' AND rec_bitrate_ctrl=2",
    "UPDATE camera SET live_bitrate_ctrl=1 WHERE vendor='Airlive' AND model='DM-720' AND live_bitrate_ctrl=2",
}};

const Migration::SqlStep kRevUpdateAxisUDP{"RevUpdateAxisUDP", Migration::StepKind::InTurn, {
    "UPDATE camera SET rtsp_protocol=4 WHERE vendor='AXIS' AND (model='P7214' OR model='P7216') AND rtsp_protocol=1",
}};

const Migration::SqlStep kRevUpdateNGOfficeETROVISIONFov{"RevUpdateNGOfficeETROVISIONFov", Migration::StepKind::Joined, {
    "UPDATE camera SET fov='1080P(2 profile)' WHERE ((vendor='NGOffice' AND model='IPCAMEV8180Q') OR (vendor='ETROVISION' AND (model='EV8180Q' OR model='EV8580Q' OR model='EV8781Q'))) AND (fov='Enable TV output(SDTV)' OR fov='Enable TV output(HDTV)');",
    "UPDATE camera SET fov='1.3MP(2 profile)' WHERE ((vendor='NGOffice' AND (model='IPCAMEV8180A' OR model='IPCAMEV8580A' OR model='IPCAMEV8580AL' OR model='IPCAMEV8582AL' OR model='IPCAMEV8781A' OR model='IPCAMEV8781AL')) OR (vendor='ETROVISION' AND (model='EV8180A' OR model='EV8580A' OR model='EV8581A' OR model='EV8582A' OR model='EV8781A'))) AND fov='Enable TV output(SDTV)';",
}};

const Migration::SqlStep kRevUpdateABUSTVIP215X2Reso{"RevUpdateABUSTVIP215X2Reso", Migration::StepKind::InTurn, {
    "UPDATE camera SET resolution='640x480', live_resolution='640x480' WHERE vendor='ABUS' AND (model='TVIP21552' OR model='TVIP21502') AND resolution='1280x720'",
}};

const Migration::SqlStep kRevUpdateGrandstreamGXV36Series{"RevUpdateGrandstreamGXV36Series", Migration::StepKind::Joined, {
    "UPDATE camera SET rec_stream_no=0 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND rec_stream_no<>0;",
    "UPDATE camera SET live_stream_no=0 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND live_stream_no<>0;",
    "UPDATE camera SET mobile_stream_no=0 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND mobile_stream_no<>0;",
    "UPDATE camera SET rec_bitrate_ctrl=1 WHERE vendor='Grandstream' AND (((model='GXV3651_FHD' OR model='GXV3662_FHD') AND rec_bitrate_ctrl<>1) OR (model='GXV3672_FHD' AND rec_bitrate_ctrl=0 AND video_type=1));",
    "UPDATE camera SET live_bitrate_ctrl=1 WHERE vendor='Grandstream' AND (((model='GXV3651_FHD' OR model='GXV3662_FHD') AND live_bitrate_ctrl<>1) OR (model='GXV3672_FHD' AND live_bitrate_ctrl=0 AND video_type=1));",
    "UPDATE camera SET mobile_bitrate_ctrl=1 WHERE vendor='Grandstream' AND (((model='GXV3651_FHD' OR model='GXV3662_FHD') AND mobile_bitrate_ctrl<>1) OR (model='GXV3672_FHD' AND mobile_bitrate_ctrl=0 AND video_type=1));",
    "UPDATE camera SET quality='5' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD' OR model='GXV3672_FHD') AND quality='0';",
    "UPDATE camera SET live_quality='5' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD' OR model='GXV3672_FHD') AND live_quality='0';",
    "UPDATE camera SET mobile_quality='5' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD' OR model='GXV3672_FHD') AND mobile_quality='0';",
    "UPDATE camera SET video_type=3 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND video_type<>3;",
    "UPDATE camera SET streaming_type=1 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND streaming_type<>1;",
    "UPDATE camera SET resolution='1920x1088' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD' OR model='GXV3672_FHD') AND resolution='1920x1080';",
    "UPDATE camera SET live_resolution='1920x1088' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD' OR model='GXV3672_FHD') AND live_resolution='1920x1080';",
    "UPDATE camera SET mobile_resolution='1920x1088' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD' OR model='GXV3672_FHD') AND mobile_resolution='1920x1080';",
    "UPDATE camera SET resolution='640x480' WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND (resolution='256x144' OR resolution='256x192' OR resolution='320x176' OR resolution='320x240');",
    "UPDATE camera SET live_resolution=resolution WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND live_resolution<>resolution;",
    "UPDATE camera SET mobile_resolution=resolution WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND mobile_resolution<>resolution;",
    "UPDATE camera SET live_fps=fps_2 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND live_fps<>fps_2;",
    "UPDATE camera SET mobile_fps=fps_2 WHERE vendor='Grandstream' AND (model='GXV3651_FHD' OR model='GXV3662_FHD') AND mobile_fps<>fps_2;",
}};

const Migration::SqlStep kRevUpdateBoschVJR811IWCV{"RevUpdateBoschVJR811IWCV", Migration::StepKind::Joined,
    Migration::FromPieces("WHERE vendor='BOSCH' AND model='VJR-811-IWCV' ", {
        {"UPDATE camera SET tv_standard=0 ", ";"},
        {"UPDATE camera SET fps_2=5 ", "AND video_type='3' AND (resolution='1280x720' OR resolution='1920x1080') AND (fps_2=4 OR fps_2=8 OR fps_2=12 OR fps_2=25);"},
        {"UPDATE camera SET fps_2=10 ", "AND video_type='3' AND (resolution='352x240' OR resolution='704x480') AND (fps_2=4 OR fps_2=8 OR fps_2=12 OR fps_2=25);"},
        {"UPDATE camera SET live_fps=5 ", "AND video_type='3' AND (live_resolution='1280x720' OR live_resolution='1920x1080') AND (live_fps=4 OR live_fps=8 OR live_fps=12 OR live_fps=25);"},
        {"UPDATE camera SET live_fps=10 ", "AND video_type='3' AND (live_resolution='352x240' OR live_resolution='704x480') AND (live_fps=4 OR live_fps=8 OR live_fps=12 OR live_fps=25);"},
        {"UPDATE camera SET mobile_fps=5 ", "AND video_type='3' AND (mobile_resolution='1280x720' OR mobile_resolution='1920x1080') AND (mobile_fps=4 OR mobile_fps=8 OR mobile_fps=12 OR mobile_fps=25);"},
        {"UPDATE camera SET mobile_fps=10 ", "AND video_type='3' AND (mobile_resolution='352x240' OR mobile_resolution='704x480') AND (mobile_fps=4 OR mobile_fps=8 OR mobile_fps=12 OR mobile_fps=25);"},
    })};

const Migration::SqlStep kRevUpdatePanasonicSFN631L{"RevUpdatePanasonicSFN631L", Migration::StepKind::InTurn, {
    "UPDATE camera SET osd_position=0 WHERE vendor='Panasonic-iPro' AND model='WV-SFN631L' AND osd_position<>6",
}};

const Migration::SqlStep kRevUpdatePanasonicSW355{"RevUpdatePanasonicSW355", Migration::StepKind::Joined,
    Migration::FromPieces("WHERE vendor='Panasonic-iPro' AND model='WV-SW355' ", {
        {"UPDATE camera SET rec_cbr_bitrate=256 ", "AND (rec_cbr_bitrate<256);"},
        {"UPDATE camera SET live_cbr_bitrate=256 ", "AND (live_cbr_bitrate<256);"},
        {"UPDATE camera SET mobile_cbr_bitrate=256 ", "AND (mobile_cbr_bitrate<256);"},
    })};

}  // namespace

const UPD_LIST kSteps0083To0539[] = {
    {83, &Migration::Run<kRevRenameAbusTvip62000Reso>},
    {86, &Migration::Run<kRevUpdateCameraModelConfRenameSiemens>},
    {301, &RevUpdateCameraModelRenameForHIKVISION},
    {303, &Migration::Run<kRevUpdateFisheyeConfDlink6010L>},
    {304, &Migration::Run<kRevUpdateFisheyeConfMobotixQ24PixordNd636>},
    {309, &Migration::Run<kRevUpdateFisheyeConfPanasonic438>},
    {309, &Migration::Run<kRevRenameLeveloneFCS1141ModelName>},
    {310, &Migration::Run<kRevUpdateFisheyeConfAxisM3007>},
    {323, &Migration::Run<kRevUpdateMultiLensMobotixD14M12>},
    {365, &Migration::Run<kRevUpdateTrendNetAdoFmt>},
    {401, &Migration::Run<kRevUpdateTrendNetIP302PIVdoFmt>},
    {404, &Migration::Run<kRevUpdateZavioB7210>},
    {406, &Migration::Run<kRevUpdateAirliveDM720>},
    {416, &Migration::Run<kRevUpdateAxisUDP>},
    {419, &Migration::Run<kRevUpdateNGOfficeETROVISIONFov>},
    {421, &Migration::Run<kRevUpdateABUSTVIP215X2Reso>},
    {435, &Migration::Run<kRevUpdateGrandstreamGXV36Series>},
    {500, &Migration::Run<kRevUpdateBoschVJR811IWCV>},
    {536, &Migration::Run<kRevUpdatePanasonicSFN631L>},
    {539, &Migration::Run<kRevUpdatePanasonicSW355>},
    {0, nullptr},
};

}  // namespace PackRevert
