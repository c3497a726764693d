// Every database step of packadvance and packrevert on a system database: the rows it must
// change, the neighbours it must leave, read back with the sqlite3 shell; each step runs twice
// and the second run changes nothing.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "systemdb.h"

namespace {

enum Tool { Adv, Rev };

struct StepCase {
    const char* label;  // the step (and what the case shows)
    Tool tool;
    uint32_t version;
    int nth;             // position among the entries of that version
    const char* before;  // rows before the step
    const char* select;  // what is read back
    const char* after;   // the shell's output after the step
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.label; }

owtest::StepFn StepOf(const StepCase& c)
{
    return c.tool == Adv ? owtest::AdvanceStep(c.version, c.nth) : owtest::RevertStep(c.version, c.nth);
}

// clang-format off
const StepCase kCases[] = {
// ---- versions 83 to 539
{"RenameAbusTvip62000Reso", Adv, 83, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution) VALUES"
 "(1,'ABUS','TVIP62000','QVGA','QVGA'),(2,'Other','TVIP62000','VGA','VGA'),(3,'ABUS','TVIP62000','UXGA','QVGA'),"
 "(4,'ABUS','TVIP62001','QVGA','QVGA');",
 "SELECT id,resolution,live_resolution FROM camera ORDER BY id;",
 "1|320x240|320x240\n2|640x480|640x480\n3|1600x1200|1600x1200\n4|QVGA|QVGA\n"},
{"RevRenameAbusTvip62000Reso_AnyVendor", Rev, 83, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution) VALUES"
 "(1,'ABUS','TVIP62000','320x240','320x240'),(2,'Other','TVIP62000','640x480','1280x720'),"
 "(3,'ABUS','TVIP62000','1600x1200','1600x1200'),(4,'ABUS','TVIP6200','640x480','640x480');",
 "SELECT id,resolution,live_resolution FROM camera ORDER BY id;",
 "1|QVGA|QVGA\n2|VGA|VGA\n3|UXGA|UXGA\n4|640x480|640x480\n"},
{"UpdateCameraModelConfRenameSiemens", Adv, 86, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'Siemens','CCIC1410-L'),(2,'Siemens','X1'),(3,'siemens','X1');",
 "SELECT id,vendor FROM camera ORDER BY id;",
 "1|SIEMENS\n2|SIEMENS\n3|siemens\n"},
{"RevUpdateCameraModelConfRenameSiemens_ListedModelsOnly", Rev, 86, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'SIEMENS','CCIC1410-L'),(2,'SIEMENS','CCIC1410-LAW'),(3,'SIEMENS','X1');",
 "SELECT id,vendor FROM camera ORDER BY id;",
 "1|Siemens\n2|Siemens\n3|SIEMENS\n"},
{"UpdateCameraModelRenameForHIKVISION", Adv, 301, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'HIKVISION','DS2CD7164-E'),(2,'Other','DS2CD7164-E'),"
 "(3,'HIKVISION','DS-2CD2612F-S'),(4,'HIKVISION','DS2CD8264FWD-EI');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|DS-2CD7164-E\n2|DS2CD7164-E\n3|DS-2CD2612F-IS\n4|DS-2CD8264FWD-EI\n"},
{"RevUpdateCameraModelRenameForHIKVISION", Rev, 301, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'HIKVISION','DS-2CD2612F-IS'),(2,'HIKVISION','DS-2CD864FWD-E'),"
 "(3,'Other','DS-2CD864FWD-E');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|DS-2CD2612F-S\n2|DS2CD864FWD-E\n3|DS-2CD864FWD-E\n"},
{"UpdateFisheyeConfDlink6010L", Adv, 303, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'D-Link','DCS-6010L',''),(2,'D-Link','DCS-6010L','Panorama'),"
 "(3,'D-Link','DCS-6010',''),(4,'Other','DCS-6010L','');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|Original View\n2|Panorama\n3|\n4|\n"},
{"RevUpdateFisheyeConfDlink6010L_AnyView", Rev, 303, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'D-Link','DCS-6010L','Original View'),(2,'D-Link','DCS-6010L','Panorama'),"
 "(3,'D-Link','DCS-6010','Panorama');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|\n2|\n3|Panorama\n"},
{"UpdateFisheyeConfMobotixQ24PixordNd636", Adv, 304, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'MOBOTIX','Q24M-Sec',''),(2,'PIXORD','ND636E',''),"
 "(3,'PIXORD','ND636E','Quad'),(4,'MOBOTIX','ND636E','');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|Original View\n2|Original View\n3|Quad\n4|\n"},
{"RevUpdateFisheyeConfMobotixQ24PixordNd636", Rev, 304, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'MOBOTIX','Q24M-Sec','Original View'),(2,'PIXORD','ND636E','Quad'),"
 "(3,'MOBOTIX','Q25M-Sec','Quad');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|\n2|\n3|Quad\n"},
{"UpdateFisheyeConfPanasonic438", Adv, 309, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'Panasonic-iPro','WV-SF438','1.3M Fisheye [4:3]'),"
 "(2,'Panasonic-iPro','WV-SF438','3M Fisheye [4:3]'),(3,'Panasonic','WV-SF438','3M Fisheye [4:3]'),"
 "(4,'Panasonic-iPro','WV-SF438','Double Panorama');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|1.3M Original View [4:3]\n2|3M Original View [4:3]\n3|3M Fisheye [4:3]\n4|Double Panorama\n"},
{"RenameLeveloneFCS1141ModelName_AnyVendor", Adv, 309, 1,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'LevelOne','FCS-1141'),(2,'Other','FCS-1141'),(3,'LevelOne','FCS-11410');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|FCS-1141(NTSC)\n2|FCS-1141(NTSC)\n3|FCS-11410\n"},
{"RevUpdateFisheyeConfPanasonic438", Rev, 309, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'Panasonic-iPro','WV-SF438','1.3M Original View [4:3]'),"
 "(2,'Panasonic-iPro','WV-SF438','3M Original View [4:3]'),(3,'Panasonic','WV-SF438','3M Original View [4:3]');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|1.3M Fisheye [4:3]\n2|3M Fisheye [4:3]\n3|3M Original View [4:3]\n"},
{"RevRenameLeveloneFCS1141ModelName", Rev, 309, 1,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'LevelOne','FCS-1141(NTSC)'),(2,'Other','FCS-1141(PAL)'),(3,'LevelOne','FCS-1141(X)');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|FCS-1141\n2|FCS-1141\n3|FCS-1141(X)\n"},
{"UpdateFisheyeConfAxisM3007", Adv, 310, 0,
 "INSERT INTO camera(id,vendor,model,channel) VALUES(1,'AXIS','M3007-P','1'),(2,'AXIS','M3007','2'),"
 "(3,'Axis','M3007-PV','1'),(4,'AXIS','M3008','1');",
 "SELECT id,channel FROM camera ORDER BY id;",
 "1|Original View\n2|2\n3|1\n4|1\n"},
{"RevUpdateFisheyeConfAxisM3007_EveryViewToOne", Rev, 310, 0,
 "INSERT INTO camera(id,vendor,model,channel,resolution,live_resolution) VALUES"
 "(1,'AXIS','M3007-P','Original View','1280x960','1280x960'),(2,'AXIS','M3007','Quad View','1280x960','800x600'),"
 "(3,'AXIS','M3007-PV',NULL,'1280x960','1280x960'),(4,'AXIS','M3008','Quad View','1280x960','1280x960');",
 "SELECT id,channel,resolution,live_resolution FROM camera ORDER BY id;",
 "1|1|640x480|640x480\n2|1|640x480|640x480\n3|NULL|1280x960|1280x960\n4|Quad View|1280x960|1280x960\n"},
{"UpdateMultiLensMobotixD14M12", Adv, 323, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'MOBOTIX','D14D-Sec-DNight',''),(2,'MOBOTIX','M12D-Sec-DNight','Right Lens'),"
 "(3,'MOBOTIX','M12D-Sec',''),(4,'MOBOTIX','M12D-Sec-DNight','');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|Left Lens\n2|Right Lens\n3|\n4|Left Lens\n"},
{"RevUpdateMultiLensMobotixD14M12", Rev, 323, 0,
 "INSERT INTO camera(id,vendor,model,fov,resolution,live_resolution) VALUES"
 "(1,'MOBOTIX','D14D-Sec-DNight','Left Lens','1280x960','320x240'),(2,'MOBOTIX','M12D-Sec-DNight','Right Lens','2048x1536','2048x1536'),"
 "(3,'MOBOTIX','M12D-Sec','Left Lens','1280x960','1280x960');",
 "SELECT id,fov,resolution,live_resolution FROM camera ORDER BY id;",
 "1||640x480|640x480\n2||640x480|640x480\n3|Left Lens|1280x960|1280x960\n"},
{"UpdateToshibaIKWD01AAndIKWB70AReso", Adv, 359, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'TOSHIBA','IK-WD01A','320x240','320x240','320x240'),(2,'TOSHIBA','IK-WB70A','640x480','320x240','640x480'),"
 "(3,'TOSHIBA','IK-WB02A','320x240','320x240','320x240');",
 "SELECT id,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1|352x240|352x240|352x240\n2|640x480|352x240|640x480\n3|320x240|320x240|320x240\n"},
{"UpdateTrendNetAdoFmt", Adv, 365, 0,
 "INSERT INTO camera(id,vendor,model,audio_format) VALUES(1,'TRENDNet','TV-IP312',5),(2,'TRENDNet','TV-IP262PI',1),"
 "(3,'TRENDNet','TV-IP252P',1),(4,'TRENDnet','TV-IP312',5);",
 "SELECT id,audio_format FROM camera ORDER BY id;",
 "1|2\n2|2\n3|1\n4|5\n"},
{"RevUpdateTrendNetAdoFmt_TwoModelsMore", Rev, 365, 0,
 "INSERT INTO camera(id,vendor,model,audio_format) VALUES(1,'TRENDNet','TV-IP312',2),(2,'TRENDNet','TV-IP322P',5),"
 "(3,'TRENDNet','TV-IP302PI',2);",
 "SELECT id,audio_format FROM camera ORDER BY id;",
 "1|1\n2|1\n3|2\n"},
{"RevUpdateTrendNetIP302PIVdoFmt", Rev, 401, 0,
 "INSERT INTO camera(id,vendor,model,video_type) VALUES(1,'TRENDNet','TV-IP302PI',1),(2,'TRENDNet','TV-IP302PI',2),"
 "(3,'TRENDNet','TV-IP302P',1);",
 "SELECT id,video_type FROM camera ORDER BY id;",
 "1|3\n2|2\n3|1\n"},
{"RevUpdateZavioB7210", Rev, 404, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution,mobile_resolution,audio_format,exposure_mode) VALUES"
 "(1,'Zavio','B7210','320x240','320x240','320x240',5,3),(2,'Zavio','B7210','1280x720','320x240','640x480',1,1),"
 "(3,'Zavio','B7211','320x240','320x240','320x240',5,3);",
 "SELECT id,resolution,live_resolution,mobile_resolution,audio_format,exposure_mode FROM camera ORDER BY id;",
 "1|640x480|640x480|640x480|2|0\n2|1280x720|640x480|640x480|1|1\n3|320x240|320x240|320x240|5|3\n"},
{"RevUpdateAirliveDM720", Rev, 406, 0,
 "INSERT INTO camera(id,vendor,model,exposure_mode,rec_bitrate_ctrl,live_bitrate_ctrl,mobile_bitrate_ctrl) VALUES"
 "(1,'Airlive','DM-720',3,2,2,2),(2,'Airlive','MD-720',3,2,2,2);",
 "SELECT id,exposure_mode,rec_bitrate_ctrl,live_bitrate_ctrl,mobile_bitrate_ctrl FROM camera ORDER BY id;",
 "1|0|1|1|2\n2|3|2|2|2\n"},
{"RevUpdateAxisUDP", Rev, 416, 0,
 "INSERT INTO camera(id,vendor,model,rtsp_protocol) VALUES(1,'AXIS','P7214',1),(2,'AXIS','P7216',2),(3,'AXIS','P7210',1);",
 "SELECT id,rtsp_protocol FROM camera ORDER BY id;",
 "1|4\n2|2\n3|1\n"},
{"UpdateFisheyeCamStreamNo", Adv, 418, 0,
 "INSERT INTO camera(id,vendor,model,rec_stream_no,live_stream_no) VALUES(1,'Vivotek','FE8172',0,0),"
 "(2,'PIXORD','PD637E',0,0),(3,'Vivotek','FE8173',2,1),(4,'Vivotek','PD637E',0,0);",
 "SELECT id,rec_stream_no,live_stream_no FROM camera ORDER BY id;",
 "1|1|2\n2|1|1\n3|2|1\n4|0|0\n"},
{"RevUpdateNGOfficeETROVISIONFov", Rev, 419, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'NGOffice','IPCAMEV8180Q','Enable TV output(HDTV)'),"
 "(2,'ETROVISION','EV8580A','Enable TV output(SDTV)'),(3,'ETROVISION','EV8580A','Enable TV output(HDTV)'),"
 "(4,'NGOffice','EV8180Q','Enable TV output(SDTV)');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|1080P(2 profile)\n2|1.3MP(2 profile)\n3|Enable TV output(HDTV)\n4|Enable TV output(SDTV)\n"},
{"UpdatePanasonicRTSPProtocol", Adv, 421, 0,
 "INSERT INTO camera(id,vendor,model,rtsp_protocol) VALUES(1,'Panasonic','BL-C111',4),(2,'Panasonic-iPro','BL-C111',4),"
 "(3,'Panasonic','BL-C101',4);",
 "SELECT id,rtsp_protocol FROM camera ORDER BY id;",
 "1|1\n2|4\n3|4\n"},
{"RevUpdateABUSTVIP215X2Reso", Rev, 421, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution) VALUES(1,'ABUS','TVIP21552','1280x720','320x240'),"
 "(2,'ABUS','TVIP21502','1920x1080','1280x720');",
 "SELECT id,resolution,live_resolution FROM camera ORDER BY id;",
 "1|640x480|640x480\n2|1920x1080|1280x720\n"},
{"UpdateGrandstreamGXV36Series", Adv, 435, 0,
 "INSERT INTO camera(id,vendor,model,video_type,rec_stream_no,live_stream_no,mobile_stream_no,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'Grandstream','GXV3651_FHD',1,0,0,0,'1920x1088','1920x1088','640x480'),"
 "(2,'Grandstream','GXV3672_FHD',3,0,0,0,'1920x1088','1920x1088','1920x1088'),"
 "(3,'Grandstream','GXV3662_FHD',3,2,0,1,'1920x1088','640x480','1920x1088');",
 "SELECT id,rec_stream_no,live_stream_no,mobile_stream_no,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1|1|1|1|1920x1088|1920x1088|640x480\n2|0|0|0|1920x1080|1920x1080|1920x1080\n3|2|1|1|1920x1080|640x480|1920x1080\n"},
{"UpdateSonyGen5MDParam", Adv, 435, 1,
 "INSERT INTO camera(id,vendor,model,motion_sensitivity,motion_threshold) VALUES(1,'Sony','SNC-CH210',10,30),"
 "(2,'Sony','SNC-CH210',50,0),(3,'Sony','SNC-CH220',10,30);",
 "SELECT id,motion_sensitivity,motion_threshold FROM camera ORDER BY id;",
 "1|70|0\n2|50|0\n3|10|30\n"},
{"RevUpdateGrandstreamGXV36Series", Rev, 435, 0,
 "INSERT INTO camera(id,vendor,model,video_type,streaming_type,rec_stream_no,live_stream_no,mobile_stream_no,"
 "rec_bitrate_ctrl,live_bitrate_ctrl,mobile_bitrate_ctrl,quality,live_quality,mobile_quality,"
 "resolution,live_resolution,mobile_resolution,fps_2,live_fps,mobile_fps) VALUES"
 "(1,'Grandstream','GXV3651_FHD',1,2,1,2,1,2,0,1,'0','0','3','320x240','1920x1080','640x480',25,10,5),"
 "(2,'Grandstream','GXV3672_FHD',1,2,1,1,1,0,2,0,'0','3','3','1920x1080','1280x720','1920x1080',30,15,5),"
 "(3,'Grandstream','GXV3611_HD',1,2,1,1,1,0,0,0,'0','0','0','1920x1080','320x240','1920x1080',30,15,5);",
 "SELECT id,video_type,streaming_type,rec_stream_no,live_stream_no,mobile_stream_no,rec_bitrate_ctrl,live_bitrate_ctrl,"
 "mobile_bitrate_ctrl,quality,live_quality,mobile_quality,resolution,live_resolution,mobile_resolution,fps_2,live_fps,"
 "mobile_fps FROM camera ORDER BY id;",
 "1|3|1|0|0|0|1|1|1|5|5|3|640x480|640x480|640x480|25|25|25\n"
 "2|1|2|1|1|1|1|2|1|5|3|3|1920x1088|1280x720|1920x1088|30|15|5\n"
 "3|1|2|1|1|1|0|0|0|0|0|0|1920x1080|320x240|1920x1080|30|15|5\n"},
{"UpdateBoschVJR811IWCVTvStandard", Adv, 500, 0,
 "INSERT INTO camera(id,vendor,model,tv_standard) VALUES(1,'BOSCH','VJR-811-IWCV',0),(2,'BOSCH','VJR-811-IWCV',2),"
 "(3,'BOSCH','VJR-811',0);",
 "SELECT id,tv_standard FROM camera ORDER BY id;",
 "1|1\n2|2\n3|0\n"},
{"RevUpdateBoschVJR811IWCV", Rev, 500, 0,
 "INSERT INTO camera(id,vendor,model,tv_standard,video_type,resolution,fps_2,live_resolution,live_fps,mobile_resolution,mobile_fps) VALUES"
 "(1,'BOSCH','VJR-811-IWCV',1,3,'1920x1080',12,'704x480',25,'1280x720',15),"
 "(2,'BOSCH','VJR-811-IWCV',2,1,'1920x1080',12,'704x480',25,'1280x720',8),"
 "(3,'BOSCH','VJR-811',1,3,'1920x1080',12,'704x480',25,'1280x720',8);",
 "SELECT id,tv_standard,fps_2,live_fps,mobile_fps FROM camera ORDER BY id;",
 "1|0|5|10|15\n2|0|12|25|8\n3|1|12|25|8\n"},
{"UpdatePanasonicSFN631L", Adv, 536, 0,
 "INSERT INTO camera(id,vendor,model,osd_position) VALUES(1,'Panasonic-iPro','WV-SFN631L',1),"
 "(2,'Panasonic-iPro','WV-SFN631L',6),(3,'Panasonic','WV-SFN631L',1);",
 "SELECT id,osd_position FROM camera ORDER BY id;",
 "1|2\n2|6\n3|1\n"},
{"RevUpdatePanasonicSFN631L", Rev, 536, 0,
 "INSERT INTO camera(id,vendor,model,osd_position) VALUES(1,'Panasonic-iPro','WV-SFN631L',2),"
 "(2,'Panasonic-iPro','WV-SFN631L',6),(3,'Panasonic-iPro','WV-SFN631',2);",
 "SELECT id,osd_position FROM camera ORDER BY id;",
 "1|0\n2|6\n3|2\n"},
{"RevUpdatePanasonicSW355", Rev, 539, 0,
 "INSERT INTO camera(id,vendor,model,rec_cbr_bitrate,live_cbr_bitrate,mobile_cbr_bitrate) VALUES"
 "(1,'Panasonic-iPro','WV-SW355',128,512,256),(2,'Panasonic-iPro','WV-SW352',128,128,128);",
 "SELECT id,rec_cbr_bitrate,live_cbr_bitrate,mobile_cbr_bitrate FROM camera ORDER BY id;",
 "1|256|512|256\n2|128|128|128\n"},
// ---- versions 562 to 2321
{"RevUpdatePanasonicSC385", Rev, 562, 0,
 "INSERT INTO camera(id,vendor,model,video_type,fov,resolution,live_resolution,mobile_resolution,rec_stream_no,live_stream_no,"
 "mobile_stream_no,ui_stream_no,rec_bitrate_ctrl,live_bitrate_ctrl,mobile_bitrate_ctrl) VALUES"
 "(1,'Panasonic-iPro','WV-SC385',2,'4:3 (VGA)','1280x960','640x360','320x240',2,2,2,'2,2,2',2,1,2),"
 "(2,'Panasonic-iPro','WV-SC385',3,'16:9','1280x720','640x480','640x360',2,1,2,'2,1,2',1,2,2),"
 "(3,'Panasonic','WV-SC385',3,'16:9','1280x720','640x480','640x360',2,1,2,'2,1,2',1,2,2);",
 "SELECT id,fov,resolution,live_resolution,mobile_resolution,rec_stream_no,live_stream_no,mobile_stream_no,ui_stream_no,"
 "rec_bitrate_ctrl,live_bitrate_ctrl,mobile_bitrate_ctrl FROM camera ORDER BY id;",
 "1||640x480|640x480|640x480|0|0|0|1,1,1|1|1|1\n2||640x360|640x360|640x360|0|0|0|1,1,1|1|1|1\n"
 "3|16:9|1280x720|640x480|640x360|2|1|2|2,1,2|1|2|2\n"},
{"RevUpdateSonyVB630", Rev, 562, 1,
 "INSERT INTO camera(id,vendor,model,fps_2,live_fps,mobile_fps) VALUES(1,'Sony','SNC-VB635',30,20,10),"
 "(2,'Sony','SNC-VB630',15,16,1),(3,'Sony','SNC-VB600',30,30,30);",
 "SELECT id,fps_2,live_fps,mobile_fps FROM camera ORDER BY id;",
 "1|15|15|10\n2|15|15|1\n3|30|30|30\n"},
{"UpdateDAHUASD4XC212S", Adv, 564, 0,
 "INSERT INTO camera(id,vendor,model,resolution,rec_bitrate_ctrl,rec_cbr_bitrate,fps_2,live_resolution,live_bitrate_ctrl,"
 "live_cbr_bitrate,live_fps,mobile_resolution,mobile_bitrate_ctrl,mobile_cbr_bitrate,mobile_fps) VALUES"
 "(1,'DAHUA','SD42212S-HN','1280x960',2,4096,25,'640x480',2,1024,25,'704x576',2,512,25),"
 "(2,'DAHUA','SD40212S-HN','1280x960',1,4096,25,'1280x960',1,1024,25,'640x480',1,512,25),"
 "(3,'DAHUA','SD42212S','1280x960',2,4096,25,'640x480',2,1024,25,'640x480',2,512,25);",
 "SELECT id,resolution,rec_cbr_bitrate,fps_2,live_resolution,live_cbr_bitrate,live_fps,mobile_resolution,"
 "mobile_cbr_bitrate,mobile_fps FROM camera ORDER BY id;",
 "1|1280x720|2048|10|1280x720|2048|10|704x576|512|25\n2|1280x720|4096|25|1280x720|1024|25|1280x720|512|25\n"
 "3|1280x960|4096|25|640x480|1024|25|640x480|512|25\n"},
{"RevUpdateDAHUASD4XC212S", Rev, 564, 0,
 "INSERT INTO camera(id,vendor,model,resolution,rec_bitrate_ctrl,rec_stream_no,rec_cbr_bitrate,fps_2,"
 "live_resolution,live_bitrate_ctrl,live_stream_no,live_cbr_bitrate,live_fps,"
 "mobile_resolution,mobile_bitrate_ctrl,mobile_stream_no,mobile_cbr_bitrate,mobile_fps) VALUES"
 "(1,'DAHUA','SD42C212S-HN','1920x1080',2,1,4096,25,'704x576',2,2,1024,25,'704x480',1,2,512,25),"
 "(2,'DAHUA','SD42C212S-HN','704x480',2,2,4096,25,'704x576',2,1,1024,25,'1920x1080',1,1,512,25),"
 "(3,'DAHUA','SD42C212S','1920x1080',2,1,4096,25,'704x576',2,2,1024,25,'704x480',1,2,512,25);",
 "SELECT id,resolution,rec_cbr_bitrate,fps_2,live_resolution,live_cbr_bitrate,live_fps,mobile_resolution,"
 "mobile_cbr_bitrate,mobile_fps FROM camera ORDER BY id;",
 "1|1280x720|2048|10|352x288|256|10|352x240|512|25\n2|352x240|256|10|704x576|1024|25|1280x720|512|25\n"
 "3|1920x1080|4096|25|704x576|1024|25|704x480|512|25\n"},
{"RevUpdateBOSCHNBN40012V3", Rev, 568, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'BOSCH','NBN-40012-C','400x720','400x720','1280x720'),(2,'BOSCH','NBN-40012','400x720','400x720','400x720');",
 "SELECT id,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1|512x288|512x288|1280x720\n2|400x720|400x720|400x720\n"},
{"UpdateWVSC385", Adv, 582, 0,
 "INSERT INTO camera(id,vendor,model,video_type,fov,rec_stream_no,live_stream_no,mobile_stream_no,ui_stream_no) VALUES"
 "(1,'Panasonic-iPro','WV-SC385',1,'',0,0,0,'1,1,1'),(2,'Panasonic-iPro','WV-SC385',2,'',0,0,0,'1,1,1'),"
 "(3,'Panasonic-iPro','WV-SC385',3,'4:3 (VGA)',1,1,1,'1,1,1'),(4,'Panasonic','WV-SC385',3,'',0,0,0,'1,1,1');",
 "SELECT id,fov,rec_stream_no,live_stream_no,mobile_stream_no,ui_stream_no FROM camera ORDER BY id;",
 "1|16:9|1|1|1|1,1,1\n2|4:3 (VGA)|2|2|2|2,2,2\n3|16:9|2|2|2|2,2,2\n4||0|0|0|1,1,1\n"},
{"RevUpdatePanaNP502Reso_AnyVendor", Rev, 610, 0,
 "INSERT INTO camera(id,vendor,model,video_type,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'Panasonic','WV-NP502',3,'1920x1080','1920x1080','640x480'),(2,'Other','WV-NW502S',3,'1920x1080','1280x960','1920x1080'),"
 "(3,'Panasonic','WV-NP502',1,'1920x1080','1920x1080','1920x1080');",
 "SELECT id,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1|1280x960|1280x960|640x480\n2|1280x960|1280x960|1280x960\n3|1920x1080|1920x1080|1920x1080\n"},
{"RevUpdateVivoIP8155HPFov", Rev, 610, 1,
 "INSERT INTO camera(id,vendor,model,fov,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'Vivotek','IP8155HP','Video Rotation (Max. 30fps)','1280x1024','1280x1024','320x240'),"
 "(2,'Vivotek','IP8155HP','Corridor','1280x1024','1280x1024','320x240');",
 "SELECT id,fov,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1|Dual Stream (Max. 30fps)|640x480|640x480|640x480\n2|Corridor|1280x1024|1280x1024|320x240\n"},
{"UpdateTRENDNetIP311PI", Adv, 612, 0,
 "INSERT INTO camera(id,vendor,model,video_type,rec_stream_no,live_stream_no,mobile_stream_no,ui_stream_no,"
 "rec_cbr_bitrate,live_cbr_bitrate,mobile_cbr_bitrate) VALUES"
 "(1,'TRENDNet','TV-IP311PI',3,0,0,0,'',16384,4096,4096),(2,'TRENDNet','TV-IP311PI',3,2,2,2,'2,2,2',8192,8192,8192),"
 "(3,'TRENDNet','TV-IP311PI',2,0,0,0,'',16384,16384,16384),(4,'TRENDNet','TV-IP311PI',1,0,0,0,'',16384,16384,16384);",
 "SELECT id,rec_stream_no,live_stream_no,mobile_stream_no,ui_stream_no,rec_cbr_bitrate,live_cbr_bitrate,"
 "mobile_cbr_bitrate FROM camera ORDER BY id;",
 "1|1|1|1|1,1,1|12288|12288|12288\n2|2|2|2|2,2,2|8192|8192|8192\n3|0|0|0||16384|16384|16384\n"
 "4|2|2|2|2,2,2|16384|16384|16384\n"},
{"RevUpdateTRENDNetIP311PI", Rev, 612, 0,
 "INSERT INTO camera(id,vendor,model,video_type,tv_standard,resolution,fps_2,rec_bitrate_ctrl,quality,rec_cbr_bitrate,"
 "rec_stream_no,live_stream_no,mobile_stream_no,ui_stream_no,live_resolution,live_fps,mobile_resolution,mobile_fps) VALUES"
 "(1,'TRENDNet','TV-IP311PI',3,1,'2048x1536',25,2,'5',8192,1,1,1,'1,1,1','640x480',5,'320x240',5),"
 "(2,'TRENDNet','TV-IP311PI',3,1,'1280x720',25,1,'3',4096,1,2,2,'1,2,2','640x480',5,'320x240',5),"
 "(3,'TRENDNet','TV-IP311PI',1,2,'640x480',30,1,'3',4096,2,2,2,'2,2,2','320x240',5,'320x240',5),"
 "(4,'TRENDNet','TV-IP311',3,1,'640x480',25,1,'3',4096,2,2,2,'2,2,2','320x240',5,'320x240',5);",
 "SELECT id,resolution,fps_2,rec_stream_no,live_stream_no,mobile_stream_no,ui_stream_no,live_resolution,live_fps,"
 "live_bitrate_ctrl,live_quality,live_cbr_bitrate,mobile_resolution,mobile_fps,mobile_bitrate_ctrl,mobile_quality,"
 "mobile_cbr_bitrate FROM camera ORDER BY id;",
 "1|2048x1536|15|0|0|0|1,1,1|2048x1536|15|2|5|8192|2048x1536|15|2|5|8192\n"
 "2|1280x720|22|0|0|0|1,1,1|1280x720|22|1|3|4096|1280x720|22|1|3|4096\n"
 "3|320x240|30|0|0|0|1,1,1|320x240|30|1|3|4096|320x240|30|1|3|4096\n"
 "4|640x480|25|2|2|2|2,2,2|320x240|5|0||0|320x240|5|0||0\n"},
{"RevUpdateAirlivePOE280HDOpt", Rev, 612, 1,
 "INSERT INTO camera(id,vendor,model,param_chklist) VALUES(1,'Airlive','POE-280HD',7),(2,'Airlive','POE-280',7);",
 "SELECT id,param_chklist FROM camera ORDER BY id;",
 "1|0\n2|7\n"},
{"RevUpdateSonyVB635MultiStm", Rev, 614, 0,
 "INSERT INTO camera(id,vendor,model,resolution,fps_2,quality,rec_bitrate_ctrl,rec_cbr_bitrate,path,media_port,"
 "rec_stream_no,live_stream_no,mobile_stream_no,ui_stream_no) VALUES"
 "(1,'Sony','SNC-VB635','1920x1080',15,'5',2,6144,'/media/1',554,1,2,2,'1,2,2'),"
 "(2,'Sony','SNC-VB600','1920x1080',15,'5',2,6144,'/media/1',554,1,2,2,'1,2,2');",
 "SELECT id,live_resolution,mobile_resolution,live_fps,mobile_fps,live_quality,mobile_quality,live_bitrate_ctrl,"
 "mobile_bitrate_ctrl,live_cbr_bitrate,mobile_cbr_bitrate,live_path,mobile_path,live_media_port,mobile_media_port,"
 "rec_stream_no,live_stream_no,mobile_stream_no,ui_stream_no FROM camera ORDER BY id;",
 "1|1920x1080|1920x1080|15|15|5|5|2|2|6144|6144|/media/1|/media/1|554|554|0|0|0|1,1,1\n"
 "2|||0|0|||0|0|0|0|||0|0|1|2|2|1,2,2\n"},
{"RevUpdateAirliveMD720", Rev, 614, 1,
 "INSERT INTO camera(id,vendor,model,rec_bitrate_ctrl,quality,live_bitrate_ctrl,live_quality,mobile_bitrate_ctrl,mobile_quality) VALUES"
 "(1,'Airlive','MD-720',2,'0',1,'3',2,'0'),(2,'Airlive','DM-720',2,'0',2,'0',2,'0');",
 "SELECT id,rec_bitrate_ctrl,quality,live_bitrate_ctrl,live_quality,mobile_bitrate_ctrl,mobile_quality FROM camera ORDER BY id;",
 "1|1|5|1|3|1|5\n2|2|0|2|0|2|0\n"},
{"RevUpdateDLinkDCS930LMd", Rev, 620, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'D-Link','DCS-930L'),(2,'D-Link','DCS-942L');"
 "INSERT INTO camdetsetting(id,cam_id,type,det_src) VALUES(1,1,1,0),(2,1,2,0),(3,2,1,0);",
 "SELECT id,cam_id,type,det_src FROM camdetsetting ORDER BY id;",
 "1|1|1|1\n2|1|2|0\n3|2|1|0\n"},
{"UpdatePanasoniciPro2Panasonic", Adv, 802, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'Panasonic-iPro','WV-SC385'),(2,'Panasonic iPro','WV-SC385');",
 "SELECT id,vendor FROM camera ORDER BY id;",
 "1|Panasonic\n2|Panasonic iPro\n"},
{"RenameFoscamFI9828PModelName_AnyVendor", Adv, 823, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'FOSCAM','FI9828P'),(2,'Other','FI9828P'),(3,'FOSCAM','FI9828');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|FI9828P V2\n2|FI9828P V2\n3|FI9828\n"},
{"UpdateYCamBulletHDCodec", Adv, 827, 0,
 "INSERT INTO camera(id,vendor,model,video_type) VALUES(1,'Y-CAM','BULLET HD',2),(2,'Y-CAM','BULLET HD',1),(3,'Y-CAM','BULLET',2);",
 "SELECT id,video_type FROM camera ORDER BY id;",
 "1|3\n2|1\n3|2\n"},
{"UpdateHjtICZX23Model", Adv, 1204, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'HJT','ICZX23'),(2,'Other','ICZX23');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|ICZX230\n2|ICZX23\n"},
{"RevUpdateHjtICZX23Model", Rev, 1204, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'HJT','ICZX230'),(2,'Other','ICZX230');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|ICZX23\n2|ICZX230\n"},
{"UpdateSharpLZ0P432Model", Adv, 2073, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'SHARP','LZ0P432B'),(2,'Sharp','LZ0P432B');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|LZ0P432\n2|LZ0P432B\n"},
{"RevUpdateSharpLZ0P432Model", Rev, 2073, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'SHARP','LZ0P432'),(2,'Sharp','LZ0P432');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|LZ0P432B\n2|LZ0P432\n"},
{"UpdateSharpModelNames", Adv, 2321, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'SHARP','LZ0P436B'),(2,'SHARP','LZ0P421A'),(3,'SHARP','LZ0P422A'),"
 "(4,'SHARP','QB-G20C'),(5,'Other','QB-G20C');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|LZ0P436\n2|LZ0P421\n3|LZ0P422\n4|QG-B20C\n5|QB-G20C\n"},
{"RevUpdateSharpModelNames", Rev, 2321, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'SHARP','LZ0P436'),(2,'SHARP','LZ0P421'),(3,'SHARP','LZ0P422'),"
 "(4,'SHARP','QG-B20C'),(5,'Other','QG-B20C');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|LZ0P436B\n2|LZ0P421A\n3|LZ0P422A\n4|QB-G20C\n5|QG-B20C\n"},
// ---- versions 2350 to 2765
{"UpdateTpLinkNC450", Adv, 2350, 0,
 "INSERT INTO camera(id,vendor,model,firmware) VALUES(1,'TP-LINK','NC450',''),(2,'TP-LINK','NC450','1.10'),(3,'TP-Link','NC450','');",
 "SELECT id,firmware FROM camera ORDER BY id;",
 "1|1.20\n2|1.10\n3|\n"},
{"RevUpdateTpLinkNC450", Rev, 2350, 0,
 "INSERT INTO camera(id,vendor,model,firmware) VALUES(1,'TP-LINK','NC450','1.20'),(2,'TP-LINK','NC450','1.10');",
 "SELECT id,firmware FROM camera ORDER BY id;",
 "1|\n2|1.10\n"},
{"UpdateAxisA8105E", Adv, 2401, 0,
 "INSERT INTO camera(id,vendor,model,id_on_rec_server,owner_nx_id,connected_wire) VALUES"
 "(1,'AXIS','A8105-E',11,7,''),(2,'AXIS','A8105-E',12,7,char(1)),(3,'AXIS','A8105-E',13,8,char(1,1,2)),"
 "(4,'AXIS','A8105-E',14,8,char(1,1)),(5,'AXIS','A8104-E',15,8,char(1,1));"
 "INSERT INTO camdeviceoutput(id,cam_id,cam_id_on_rec_server,owner_nx_id,type,idx,name) VALUES(1,4,14,8,1,1,'Relay');",
 "SELECT id,hex(connected_wire) FROM camera ORDER BY id;"
 "SELECT cam_id,cam_id_on_rec_server,owner_nx_id,type,idx,name FROM camdeviceoutput ORDER BY id;",
 "1|0201\n2|0201\n3|020101\n4|0101\n5|0101\n4|14|8|1|1|Relay\n1|11|7|1|1|DO 2\n2|12|7|1|1|DO 2\n3|13|8|1|1|DO 2\n"},
{"UpdateAxisA8105E_NoCamera", Adv, 2401, 0,
 "INSERT INTO camera(id,vendor,model,connected_wire) VALUES(1,'AXIS','A8104-E','');",
 "SELECT id,hex(connected_wire) FROM camera ORDER BY id;SELECT count(*) FROM camdeviceoutput;",
 "1|\n0\n"},
{"RevUpdateAxisA8105E_InputOnlyWhereLacking", Rev, 2401, 0,
 "INSERT INTO camera(id,vendor,model,id_on_rec_server,owner_nx_id,connected_wire) VALUES"
 "(1,'AXIS','A8105-E',11,7,''),(2,'AXIS','A8105-E',12,7,char(2)),(3,'AXIS','A8105-E',13,8,char(2,1,1)),"
 "(4,'AXIS','A8104-E',14,8,char(2,1));"
 "INSERT INTO camdeviceoutput(id,cam_id,type,idx,name) VALUES(1,1,1,1,'DO 2');"
 "INSERT INTO camdetsetting(id,cam_id,cam_id_on_rec_server,owner_nx_id,type,idx,name) VALUES(1,3,13,8,2,1,'DI 2'),"
 "(2,1,11,7,1,0,'Motion');",
 "SELECT id,hex(connected_wire) FROM camera ORDER BY id;"
 "SELECT cam_id,cam_id_on_rec_server,owner_nx_id,type,idx,name FROM camdetsetting ORDER BY id;"
 "SELECT count(*) FROM camdeviceoutput;",
 "1|0101\n2|0101\n3|010101\n4|0201\n3|13|8|2|1|DI 2\n1|11|7|1|0|Motion\n1|11|7|2|1|DI 2\n2|12|7|2|1|DI 2\n1\n"},
{"UpdateFoscam3MReso", Adv, 2428, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'FOSCAM','R4','2048x1536','2048x1536','640x480'),(2,'FOSCAM','R2','2048x1536','2048x1536','2048x1536');",
 "SELECT id,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1|2304x1296|2304x1296|640x480\n2|2048x1536|2048x1536|2048x1536\n"},
{"RevUpdateFoscam3MReso", Rev, 2428, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'FOSCAM','FI9901EP','2304x1296','640x480','2304x1296'),(2,'FOSCAM','R2','2304x1296','2304x1296','2304x1296');",
 "SELECT id,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1|2048x1536|640x480|2048x1536\n2|2304x1296|2304x1296|2304x1296\n"},
{"RenameASUSAiCamNightViewModel", Adv, 2556, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'ASUS','AiCam NightView'),(2,'Other','AiCam NightView');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|AiCam 2\n2|AiCam NightView\n"},
{"RevUpdateRenameASUSAiCamNightViewModel", Rev, 2556, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'ASUS','AiCam 2'),(2,'Other','AiCam 2');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|AiCam NightView\n2|AiCam 2\n"},
{"UpdateReolinkRLC411And423Series", Adv, 2558, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'Reolink','RLC-411WS',''),(2,'Reolink','RLC-423','5MP'),(3,'Reolink','RLC-410','');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|4MP\n2|5MP\n3|\n"},
{"RevUpdateReolinkRLC411And423Series_AnyLabel", Rev, 2558, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'Reolink','RLC-411WS','4MP'),(2,'Reolink','RLC-423','5MP'),(3,'Reolink','RLC-410','4MP');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|\n2|\n3|4MP\n"},
{"UpdateVivotekIP8371ETVStandard", Adv, 2625, 0,
 "INSERT INTO camera(id,vendor,model,exposure_control,param_chklist,video_type,fov,fps_2,live_fps,mobile_fps,tv_standard) VALUES"
 "(7,'Vivotek','IP8371E',1,17,3,'1080P Full HD (16:9) (MAX 60fps)',60,30,55,0),"
 "(8,'Vivotek','IP8371E',0,16,2,'1080P Full HD (16:9) (MAX 60fps)',60,30,55,0),"
 "(9,'Vivotek','IP8371E',0,4294967295,1,'1080P Full HD (16:9) (MAX 60fps)',60,30,55,0),"
 "(10,'Vivotek','IP8371E',1,0,3,'3-Megapixel (4:3) (MAX 30fps)',30,30,20,0),"
 "(11,'Vivotek','IP8371E',0,0,3,'3-Megapixel (4:3) (MAX 30fps)',30,30,20,0),"
 "(12,'Vivotek','IP8371E',1,16,3,'1080P Full HD (16:9) (MAX 60fps)',60,60,60,1),"
 "(13,'Vivotek','IP8372E',1,16,3,'1080P Full HD (16:9) (MAX 60fps)',60,60,60,0);",
 "SELECT id,tv_standard,exposure_control,param_chklist,fps_2,live_fps,mobile_fps FROM camera ORDER BY id;",
 "7|2|6|1|50|30|50\n8|1|6|0|50|30|50\n9|1|6|4294967279|60|30|55\n10|2|6|0|25|25|20\n11|1|6|0|30|30|20\n"
 "12|1|1|16|60|60|60\n13|0|1|16|60|60|60\n"},
{"RevUpdateVivotekIP8371ETVStandard", Rev, 2625, 0,
 "INSERT INTO camera(id,vendor,model,tv_standard,exposure_control,param_chklist,fps_2) VALUES"
 "(1,'Vivotek','IP8371E',2,6,1,50),(2,'Vivotek','IP8371E',1,6,0,30),(3,'Vivotek','IP8372E',2,6,0,30);",
 "SELECT id,tv_standard,exposure_control,param_chklist,fps_2 FROM camera ORDER BY id;",
 "1|0|6|1|50\n2|0|6|0|30\n3|2|6|0|30\n"},
{"UpdateReolinkRLC410AndRLC420", Adv, 2626, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(1,'Reolink','RLC-420',''),(2,'Reolink','RLC-410','5MP'),(3,'Reolink','RLC-411','');",
 "SELECT id,fov FROM camera ORDER BY id;",
 "1|4MP\n2|5MP\n3|\n"},
{"RevUpdateReolinkRLC410AndRLC420", Rev, 2626, 0,
 "INSERT INTO camera(id,vendor,model,fov,tv_standard,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'Reolink','RLC-410','4MP',1,'2560x1920','640x480','1280x720'),(2,'Reolink','RLC-420','',0,'640x480','2560x1920','2560x1920'),"
 "(3,'Reolink','RLC-411','4MP',1,'640x480','640x480','640x480');",
 "SELECT id,fov,tv_standard,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1||2|2560x1440|640x360|1280x720\n2||2|640x360|2560x1440|2560x1440\n3|4MP|1|640x480|640x480|640x480\n"},
{"RenameAmcrestIP4M1056Model", Adv, 2651, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'AMCREST','IP4M-1056E'),(2,'Amcrest','IP4M-1056E');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|IP4M-1056EW\n2|IP4M-1056E\n"},
{"RenameAmcrestIP4M1056Model_Revert", Rev, 2651, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'AMCREST','IP4M-1056EW'),(2,'Amcrest','IP4M-1056EW');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|IP4M-1056E\n2|IP4M-1056EW\n"},
{"UpdateACTiE13GroupTvStandard", Adv, 2765, 0,
 "INSERT INTO camera(id,vendor,model,exposure_control,param_chklist,fps_2,live_fps,mobile_fps,tv_standard) VALUES"
 "(1,'ACTi','E13',1,2147483664,30,15,5,0),(2,'ACTi','E920',2,16,30,15,5,0),(3,'ACTi','E921M',1,0,30,12,5,0),"
 "(4,'ACTi','E13A',1,16,30,15,5,2),(5,'ACTi','E12',1,16,30,15,5,0);",
 "SELECT id,tv_standard,exposure_control,param_chklist,fps_2,live_fps,mobile_fps FROM camera ORDER BY id;",
 "1|2|6|2147483648|25|13|7\n2|1|6|0|30|15|5\n3|2|6|0|25|12|7\n4|2|1|16|30|15|5\n5|0|1|16|30|15|5\n"},
{"RevUpdateACTiE13GroupTvStandard", Rev, 2765, 0,
 "INSERT INTO camera(id,vendor,model,tv_standard,fps_2,live_fps,mobile_fps) VALUES"
 "(1,'ACTi','E13',2,25,13,7),(2,'ACTi','E920',1,25,13,7),(3,'ACTi','E921',2,25,12,1),(4,'ACTi','E12',2,25,13,7);",
 "SELECT id,tv_standard,fps_2,live_fps,mobile_fps FROM camera ORDER BY id;",
 "1|0|30|15|5\n2|0|25|13|7\n3|0|30|12|1\n4|2|25|13|7\n"},
// ---- versions 2795 to 5714
{"UpdateMilesightC8262Firmware", Adv, 2795, 0,
 "INSERT INTO camera(id,vendor,model,firmware) VALUES(1,'Milesight','MS-C8262-FPB',''),(2,'Milesight','MS-C8262-FIPB','43.7.0.60'),"
 "(3,'Milesight','MS-C8262',''),(4,'Milesight','MS-C8262-FIPB','');",
 "SELECT id,firmware FROM camera ORDER BY id;",
 "1|43.7.0.68-FLPR-r2\n2|43.7.0.60\n3|\n4|43.7.0.68-FLPR-r2\n"},
{"RevUpdateMilesightC8262Firmware", Rev, 2795, 0,
 "INSERT INTO camera(id,vendor,model,firmware) VALUES(1,'Milesight','MS-C8262-FPB','43.7.0.68-FLPR-r2'),"
 "(2,'Milesight','MS-C8262-FIPB','43.7.0.60');",
 "SELECT id,firmware FROM camera ORDER BY id;",
 "1|\n2|43.7.0.60\n"},
{"UpdateWrongBrandName", Adv, 2801, 0,
 "INSERT INTO camera(id,vendor) VALUES(1,'Levelone'),(2,'TRENDNet'),(3,'Y-CAM'),(4,'TP-LINK'),(5,'CANON'),(6,'LEVELONE');",
 "SELECT id,vendor FROM camera ORDER BY id;",
 "1|LevelOne\n2|TRENDnet\n3|Y-cam\n4|TP-Link\n5|Canon\n6|LEVELONE\n"},
{"RevUpdateWrongBrandName", Rev, 2801, 0,
 "INSERT INTO camera(id,vendor) VALUES(1,'LevelOne'),(2,'TRENDnet'),(3,'Y-cam'),(4,'TP-Link'),(5,'Canon'),(6,'canon');",
 "SELECT id,vendor FROM camera ORDER BY id;",
 "1|Levelone\n2|TRENDNet\n3|Y-CAM\n4|TP-LINK\n5|CANON\n6|canon\n"},
{"UpdateReolinkModel_LabelIntoName", Adv, 2853, 0,
 "INSERT INTO camera(id,vendor,model,fov,firmware) VALUES(1,'Reolink','RLC-410','4MP','v2.0'),(2,'Reolink','RLC-420','5MP','v2.0'),"
 "(3,'Reolink','RLC-411','','v2.0'),(4,'Reolink','RLC-423','4MP\" OR \"x'' --','v1'),(5,'Reolink','RLC-520','5MP','v2.0'),"
 "(6,'Other','RLC-410','4MP','v2.0');",
 "SELECT id,model,fov,firmware FROM camera ORDER BY id;",
 "1|RLC-410-4MP||\n2|RLC-420-5MP||v2.0\n3|RLC-411-||v2.0\n4|RLC-423-4MP\" OR \"x' --||\n5|RLC-520|5MP|v2.0\n"
 "6|RLC-410|4MP|v2.0\n"},
{"RevUpdateReolinkModel_LabelOutOfName", Rev, 2853, 0,
 "INSERT INTO camera(id,vendor,model,fov,firmware) VALUES(1,'Reolink','RLC-410-4MP','',''),(2,'Reolink','RLC-420-5MP','','v2.0'),"
 "(3,'Reolink','RLC-410-4MP-5MP','',''),(4,'Reolink','RLC-411-','',''),(5,'Reolink','RLC-520-5MP x','',''),"
 "(6,'Reolink','Q''s-4MP','',''),(7,'Other','RLC-410-4MP','',''),(8,'Reolink','RLC-420-5MP-4MP','','');",
 "SELECT id,model,fov,firmware FROM camera ORDER BY id;",
 "1|RLC-410|4MP|\n2|RLC-420|5MP|v2.0\n3|RLC-410|4MP|\n4|RLC-411-||\n5|RLC-520|5MP|\n6|Q's|4MP|\n7|RLC-410-4MP||\n"
 "8|RLC-420|4MP|\n"},
{"RevUpdateHJTModel", Rev, 2924, 0,
 "INSERT INTO camera(id,vendor,model,video_mode,audio_format,osd_position) VALUES(1,'HJT','ICB410','NTSC',1,0),"
 "(2,'HJT','ICB411','NTSC',1,0);",
 "SELECT id,video_mode,audio_format,osd_position FROM camera ORDER BY id;",
 "1||2|6\n2|NTSC|1|0\n"},
{"UpdateHJTRTSPProtocol", Adv, 2931, 0,
 "INSERT INTO camera(id,vendor,model,rtsp_protocol) VALUES(1,'HJT','ICMD411',1),(2,'HJT','ICD410',2),(3,'HJT','ICD411',1);",
 "SELECT id,rtsp_protocol FROM camera ORDER BY id;",
 "1|4\n2|2\n3|1\n"},
{"UpdateReolinkElProConfig", Adv, 2975, 0,
 "INSERT INTO camera(id,vendor,model,osd_position,osd_format,exposure_mode,exposure_control,video_mirror,video_flip,"
 "time_server,param_chklist,motion_sensitivity,resolution,fps_2,live_resolution,live_fps,mobile_resolution,mobile_fps) VALUES"
 "(1,'Reolink','E1 Pro',1,1,1,1,'0','0','pool.ntp.org',9,50,'720P',15,'640x480',15,'1080P',15),"
 "(2,'Reolink','E1 Pro',1,1,1,1,'0','0','pool.ntp.org',9,50,'1280x720',15,'640x360',15,'2560x1440',15),"
 "(3,'Reolink','E1',1,1,1,1,'0','0','pool.ntp.org',9,50,'720P',15,'640x480',15,'1080P',15);",
 "SELECT id,osd_position,osd_format,exposure_mode,exposure_control,video_mirror,video_flip,time_server,param_chklist,"
 "motion_sensitivity,resolution,fps_2,live_resolution,live_fps,mobile_resolution,mobile_fps FROM camera ORDER BY id;",
 "1|6|0|4|6|1|1||0|0|1280x720|15|640x360|4|1920x1080|15\n2|6|0|4|6|1|1||0|0|1280x720|15|640x360|15|2560x1440|15\n"
 "3|1|1|1|1|0|0|pool.ntp.org|9|50|720P|15|640x480|15|1080P|15\n"},
{"RevReolinkElProConfig", Rev, 2975, 0,
 "INSERT INTO camera(id,vendor,model,osd_position,osd_format,exposure_mode,exposure_control,video_mirror,video_flip,"
 "time_server,param_chklist,motion_sensitivity,resolution,fps_2,live_resolution,live_fps,mobile_resolution,mobile_fps) VALUES"
 "(1,'Reolink','E1 Pro',1,1,1,1,'0','0','pool.ntp.org',9,0,'1280x720',15,'640x360',15,'1920x1080',15),"
 "(2,'Reolink','E1',1,1,1,1,'0','0','pool.ntp.org',9,0,'1280x720',15,'640x360',15,'1920x1080',15);",
 "SELECT id,osd_position,osd_format,exposure_mode,exposure_control,video_mirror,video_flip,time_server,param_chklist,"
 "motion_sensitivity,resolution,fps_2,live_resolution,live_fps,mobile_resolution,mobile_fps FROM camera ORDER BY id;",
 "1|6|0|4|6|1|1||0|90|720P|15|640x480|4|1080P|15\n"
 "2|1|1|1|1|0|0|pool.ntp.org|9|0|1280x720|15|640x360|15|1920x1080|15\n"},
{"UpdateFoscam4MReso", Adv, 2977, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'FOSCAM','FI9901EP V3','2560x1440','2560x1440','640x360'),(2,'FOSCAM','FI9901EP','2560x1440','2560x1440','2560x1440');",
 "SELECT id,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1|2304x1536|2304x1536|640x360\n2|2560x1440|2560x1440|2560x1440\n"},
{"RevUpdateFoscam4MReso", Rev, 2977, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution,mobile_resolution) VALUES"
 "(1,'FOSCAM','G4P','2304x1536','640x360','2304x1536'),(2,'FOSCAM','G5P','2304x1536','2304x1536','2304x1536');",
 "SELECT id,resolution,live_resolution,mobile_resolution FROM camera ORDER BY id;",
 "1|2560x1440|640x360|2560x1440\n2|2304x1536|2304x1536|2304x1536\n"},
{"UpdatePanasonicBBHCM511HCM531", Adv, 2982, 0,
 "INSERT INTO camera(id,vendor,model,rtsp_protocol) VALUES(1,'Panasonic','BB-HCM531',4),(2,'Panasonic','BB-HCM547',4);",
 "SELECT id,rtsp_protocol FROM camera ORDER BY id;",
 "1|1\n2|4\n"},
{"RevPanasonicBBHCM511HCM531", Rev, 2982, 0,
 "INSERT INTO camera(id,vendor,model,rtsp_protocol) VALUES(1,'Panasonic','BB-HCM511',1),(2,'Panasonic','BB-HCM547',1);",
 "SELECT id,rtsp_protocol FROM camera ORDER BY id;",
 "1|4\n2|1\n"},
{"UpdateWansViewQ3S", Adv, 3040, 0,
 "INSERT INTO camera(id,vendor,model,firmware) VALUES(1,'WansView','Q3S','00.20000.00.10'),(2,'WansView','Q3','00.20000.00.10');",
 "SELECT id,firmware FROM camera ORDER BY id;",
 "1|00.24000.00.64\n2|00.20000.00.10\n"},
{"UpdateAxisP3245", Adv, 3044, 0,
 "INSERT INTO camera(id,vendor,model,video_type,rec_bitrate_ctrl,live_bitrate_ctrl,mobile_bitrate_ctrl,quality,live_quality,"
 "mobile_quality) VALUES(1,'AXIS','P3245-LVE',1,2,2,1,'3','3','3'),(2,'AXIS','P3245-V',3,2,2,2,'3','3','3'),"
 "(3,'AXIS','P3245-VE',1,1,0,1,'3','3','3'),(4,'AXIS','P3245-LV',1,1,1,2,'3','3','3');",
 "SELECT id,rec_bitrate_ctrl,quality,live_bitrate_ctrl,live_quality,mobile_bitrate_ctrl,mobile_quality FROM camera ORDER BY id;",
 "1|1|5|1|5|1|3\n2|2|3|2|3|2|3\n3|1|3|0|3|1|3\n4|1|3|1|3|1|5\n"},
{"UpdateHikvisionDS2CD6414FWDC1Rotation", Adv, 3101, 0,
 "INSERT INTO camera(id,vendor,model,param_chklist,video_rotation) VALUES(1,'HIKVISION','DS-2CD6414FWD-C1',13,90),"
 "(2,'HIKVISION','DS-2CD6414FWD-C1',5,180),(3,'HIKVISION','DS-2CD6414FWD-C1',4294967295,0),(4,'HIKVISION','DS-2CD6414FWD',13,90);",
 "SELECT id,param_chklist,video_rotation FROM camera ORDER BY id;",
 "1|5|0\n2|5|0\n3|4294967287|0\n4|13|90\n"},
{"RenameFLIRModels_AnyVendor", Adv, 3200, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'FLIR','A400'),(2,'Other','A700'),(3,'FLIR','A500'),(4,'FLIR','A4000');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|A400-Smart Sensor\n2|A700-Smart Sensor\n3|A500-Smart Sensor\n4|A4000\n"},
{"RenameFLIRModels_Revert", Rev, 3200, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'FLIR','A400-Smart Sensor'),(2,'Other','A700-Smart Sensor'),(3,'FLIR','A400');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|A400\n2|A700\n3|A400\n"},
{"UpdateHikvisionDS2CD2086G2IAudio", Adv, 3425, 0,
 "INSERT INTO camera(id,vendor,model,enable_audio) VALUES(1,'HIKVISION','DS-2CD2086G2-I','1'),"
 "(2,'HIKVISION','DS-2CD2086G2-IU','0'),(3,'HIKVISION','DS-2CD2086G2-I','0'),(4,'HIKVISION','DS-2CD2086G2-IU','yes'),"
 "(5,'HIKVISION','DS-2CD2086G2-I',''),(6,'Other','DS-2CD2086G2-I','1');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|DS-2CD2086G2-IU\n2|DS-2CD2086G2-I\n3|DS-2CD2086G2-I\n4|DS-2CD2086G2-IU\n5|DS-2CD2086G2-IU\n6|DS-2CD2086G2-I\n"},
{"RenameInstarIN9408ModelName", Adv, 3461, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'INSTAR','IN-9408'),(2,'Other','IN-9408'),(3,'INSTAR','IN-9408 WLAN');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|IN-9408 2K+\n2|IN-9408 2K+\n3|IN-9408 WLAN\n"},
{"UpdateReolinkTrackMix", Adv, 5234, 0,
 "INSERT INTO camera(id,vendor,model,channel,firmware) VALUES(1,'Reolink','TrackMix PoE','1','v3'),"
 "(2,'Reolink','TrackMix WiFi','2','v3'),(3,'Reolink','TrackMix','1','v3');",
 "SELECT id,channel,firmware FROM camera ORDER BY id;",
 "1|Normal|\n2|2|\n3|1|v3\n"},
{"UpdatePanasonicWVS3131L", Adv, 5445, 0,
 "INSERT INTO camera(id,vendor,model,video_type,audio_format,enable_audio,rec_stream_no,live_stream_no,mobile_stream_no,"
 "fps_2,live_fps,mobile_fps,ui_stream_no) VALUES(1,'Panasonic','WV-S3131L',1,1,'0',0,0,0,30,30,30,'0,0,0'),"
 "(2,'Panasonic','WV-S3131L',3,1,'0',0,0,0,30,30,30,'0,0,0');",
 "SELECT id,video_type,audio_format,enable_audio,rec_stream_no,live_stream_no,mobile_stream_no,fps_2,live_fps,mobile_fps,"
 "ui_stream_no FROM camera ORDER BY id;",
 "1|3|2|1|1|1|1|15|15|15|1,1,1\n2|3|1|0|0|0|0|30|30|30|0,0,0\n"},
{"UpdateAxisVendorAndModel", Adv, 5516, 0,
 "INSERT INTO camera(id,vendor,model,fov,firmware) VALUES(1,'Axis','M3045','',''),(2,'Axis','Generic*','',''),"
 "(3,'Axis','Q1615MKII','','7.0'),(4,'axis','M3045','','');",
 "SELECT id,vendor,model,fov,firmware FROM camera ORDER BY id;",
 "1|AXIS|M3045||\n2|Axis|Generic*||\n3|AXIS|Q1615 Mk II|1280x720 (16:9) @ 100/120 fps (no WDR)|8.40.3.3\n4|axis|M3045||\n"},
{"UpdateKX500BitrateAndResolution", Adv, 5624, 0,
 "INSERT INTO camera(id,vendor,model,fov,rec_cbr_bitrate,live_cbr_bitrate,live_resolution) VALUES"
 "(1,'Korvanto','KX500','1O+1R',8000,1000,'640x480'),(2,'Korvanto','KX500','1O+4R',6656,2048,'1280x720'),"
 "(3,'Korvanto','KX500','1O',4000,1536,'640x480'),(4,'Korvanto','KX400','1O+1R',8000,2048,'640x480');",
 "SELECT id,rec_cbr_bitrate,live_cbr_bitrate,live_resolution FROM camera ORDER BY id;",
 "1|6656|1000|1280x960\n2|6656|1536|1280x720\n3|4000|1536|640x480\n4|8000|2048|640x480\n"},
{"RenameHIKVISION_DS2CD2386G2ISUSL", Adv, 5652, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'HIKVISION','DS-2CD2386G2-ISU/SL'),(2,'Other','DS-2CD2386G2-ISU/SL');",
 "SELECT id,model FROM camera ORDER BY id;",
 "1|DS-2CD2386G2-ISU/SL (C)\n2|DS-2CD2386G2-ISU/SL\n"},
{"UpdateKX500FPSAndBitrate4RStream2", Adv, 5660, 0,
 "INSERT INTO camera(id,vendor,model,fov,live_fps,live_cbr_bitrate) VALUES(1,'Korvanto','KX500','1O+4R',15,2000),"
 "(2,'Korvanto','KX500','1O+4R',8,1024),(3,'Korvanto','KX500','1O+1R',15,2000);",
 "SELECT id,live_fps,live_cbr_bitrate FROM camera ORDER BY id;",
 "1|10|1280\n2|8|1024\n3|15|2000\n"},
{"UpdatePanasonic2iProPanasonic", Adv, 5714, 0,
 "INSERT INTO camera(id,vendor,model) VALUES(1,'Panasonic','WV-S3131L'),(2,'Panasonic-iPro','WV-S3131L');",
 "SELECT id,vendor FROM camera ORDER BY id;",
 "1|i-Pro (Panasonic)\n2|Panasonic-iPro\n"},
};
// clang-format on

class MigrationStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(MigrationStep, ChangesItsRowsOnceAndLeavesTheOthers)
{
    const StepCase& c = GetParam();
    const owtest::StepFn step = StepOf(c);
    ASSERT_NE(step, nullptr);
    owtest::SystemDb db;
    db.Sql(c.before);

    EXPECT_EQ(step(), 0);
    EXPECT_EQ(db.Query(c.select), c.after);
    EXPECT_EQ(step(), 0) << "second run";
    EXPECT_EQ(db.Query(c.select), c.after) << "second run";
}

INSTANTIATE_TEST_SUITE_P(Steps, MigrationStep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.label); });

// Steps that fail: the result, the log line, and what stayed committed. A trigger makes the
// named statement fail.
struct FailCase {
    StepCase step;  // `after`: what stayed
    const char* logged;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.step.label; }

// clang-format off
const FailCase kFailCases[] = {
{{"InTurnKeepsTheStatementsBefore", Rev, 404, 0,
 "INSERT INTO camera(id,vendor,model,resolution,live_resolution,mobile_resolution,audio_format,exposure_mode) VALUES"
 "(1,'Zavio','B7210','320x240','320x240','320x240',5,3);"
 "CREATE TRIGGER fail BEFORE UPDATE OF audio_format ON camera BEGIN SELECT RAISE(ABORT, 'refused'); END;",
 "SELECT id,resolution,live_resolution,mobile_resolution,audio_format,exposure_mode FROM camera;",
 "1|640x480|640x480|640x480|5|3\n"},
 "OWDBExecute command (UPDATE camera SET audio_format=2 WHERE vendor='Zavio' AND model='B7210' AND audio_format=5) error.\n"},
{{"FixedFailureLine", Rev, 83, 0,
 "INSERT INTO camera(id,model,resolution) VALUES(1,'TVIP62000','320x240');"
 "CREATE TRIGGER fail BEFORE UPDATE ON camera BEGIN SELECT RAISE(ABORT, 'refused'); END;",
 "SELECT id,resolution FROM camera;",
 "1|320x240\n"},
 "OWDBExecute error\n"},
{{"JoinedCommitsNothing", Rev, 435, 0,
 "INSERT INTO camera(id,vendor,model,video_type,rec_stream_no,quality) VALUES(1,'Grandstream','GXV3651_FHD',1,2,'0');"
 "CREATE TRIGGER fail BEFORE UPDATE OF video_type ON camera BEGIN SELECT RAISE(ABORT, 'refused'); END;",
 "SELECT id,video_type,rec_stream_no,quality FROM camera;",
 "1|1|2|0\n"},
 "OWDBExecute command (UPDATE camera SET rec_stream_no=0 WHERE vendor='Grandstream'"},
{{"AxisCameraCommitsAsOne", Adv, 2401, 0,
 "INSERT INTO camera(id,vendor,model,connected_wire) VALUES(1,'AXIS','A8105-E',''),(2,'AXIS','A8105-E',''),"
 "(3,'AXIS','A8105-E','');"
 "CREATE TRIGGER fail BEFORE INSERT ON camdeviceoutput WHEN NEW.cam_id = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END;",
 "SELECT id,hex(connected_wire) FROM camera ORDER BY id;SELECT cam_id,name FROM camdeviceoutput;",
 "1|0201\n2|\n3|\n1|DO 2\n"},
 "OWDBExecute command (UPDATE camera SET connected_wire='\x02\x01' WHERE vendor='AXIS' AND model='A8105-E' AND id=2;"
 "INSERT INTO camdeviceoutput (cam_id, cam_id_on_rec_server, owner_nx_id, type, idx, name) VALUES (2, 0, 0, 1, 1, 'DO 2');) error.\n"},
{{"AxisOutputQueryFails", Adv, 2401, 0,
 "INSERT INTO camera(id,vendor,model,connected_wire) VALUES(1,'AXIS','A8105-E','');DROP TABLE camdeviceoutput;",
 "SELECT id,hex(connected_wire) FROM camera;",
 "1|\n"},
 "OWDBExecute command (SELECT * FROM camdeviceoutput WHERE cam_id = 1 AND idx = 1 AND type = 1;) error.\n"},
{{"BatchShowsItsValuesQuoted", Adv, 2853, 0,
 "INSERT INTO camera(id,vendor,model,fov) VALUES(4,'Reolink','RLC-410','4MP');"
 "CREATE TRIGGER fail BEFORE UPDATE ON camera BEGIN SELECT RAISE(ABORT, 'refused'); END;",
 "SELECT id,model,fov FROM camera;",
 "4|RLC-410|4MP\n"},
 "Failed to execute sql: UPDATE camera SET model='RLC-410-4MP', fov='', firmware='' WHERE id=4;\n"},
{{"TvStandardQueryFails", Adv, 2625, 0,
 "ALTER TABLE camera DROP COLUMN exposure_control;",
 "SELECT count(*) FROM camera;",
 "0\n"},
 "Failed to execute sql: select id, exposure_control, param_chklist, video_type, fov, fps_2, live_fps, mobile_fps from camera "
 "WHERE vendor='Vivotek' and model='IP8371E';\n"},
{{"ElProBatchFails", Adv, 2975, 0,
 "INSERT INTO camera(id,vendor,model,resolution) VALUES(1,'Reolink','E1 Pro','720P');"
 "CREATE TRIGGER fail BEFORE UPDATE ON camera BEGIN SELECT RAISE(ABORT, 'refused'); END;",
 "SELECT id,resolution FROM camera;",
 "1|720P\n"},
 "Failed to execute sql: [UPDATE camera SET osd_position = 6"},
};
// clang-format on

class MigrationStepFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(MigrationStepFailure, ReturnsMinusOneAndLogs)
{
    const FailCase& c = GetParam();
    const owtest::StepFn step = StepOf(c.step);
    ASSERT_NE(step, nullptr);
    owtest::SystemDb db;
    db.Sql(c.step.before);
    owtest::LogCapture log;

    EXPECT_EQ(step(), -1);
    EXPECT_EQ(db.Query(c.step.select), c.step.after);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Steps, MigrationStepFailure, ::testing::ValuesIn(kFailCases),
                         [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.step.label); });

// An ACTi frame rate without a counterpart under the new standard gets no assignment, and says so.
TEST(MigrationSteps, ActiRateWithoutCounterpartIsLogged)
{
    owtest::SystemDb db;
    db.Sql("INSERT INTO camera(id,vendor,model,exposure_control,fps_2,live_fps,mobile_fps) VALUES(3,'ACTi','E13',1,30,12,5);");
    owtest::LogCapture log;

    EXPECT_EQ(owtest::AdvanceStep(2765)(), 0);
    EXPECT_EQ(db.Query("SELECT tv_standard,fps_2,live_fps,mobile_fps FROM camera;"), "2|25|12|7\n");
    EXPECT_TRUE(log.Contains("Camera 3: no frame rate for live_fps 12, left as it is.\n")) << log.Text();
}

// Every entry of both tables has a case above.
TEST(MigrationSteps, EveryStepHasItsCase)
{
    auto covered = [](Tool tool, uint32_t version, int nth) {
        for (const StepCase& c : kCases) {
            if (c.tool == tool && c.version == version && c.nth == nth) {
                return true;
            }
        }
        return false;
    };
    int count = 0;
    uint32_t last = 0;
    int nth = 0;
    for (const PackAdvance::UPD_LIST* e = PackAdvance::grgOstDBUpgradeAction; e->pFuncUpdate; ++e, ++count) {
        nth = e->orgVersion == last ? nth + 1 : 0;
        last = e->orgVersion;
        EXPECT_TRUE(covered(Adv, e->orgVersion, nth)) << "packadvance " << e->orgVersion << " #" << nth;
    }
    EXPECT_EQ(count, 55);
    count = 0;
    last = 0;
    for (const PackRevert::UPD_LIST* e = PackRevert::grgOstDBDowngradeAction; e->pFuncUpdate; ++e, ++count) {
        nth = e->OrgVersion == last ? nth + 1 : 0;
        last = e->OrgVersion;
        EXPECT_TRUE(covered(Rev, e->OrgVersion, nth)) << "packrevert " << e->OrgVersion << " #" << nth;
    }
    EXPECT_EQ(count, 51);
}

}  // namespace
