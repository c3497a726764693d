// LevelOne group 5: the stream profile on "config_stream.cgi".
#include <cmath>

#include "deviceapi/camapi/levelone/levelonegr5api.h"
#include "deviceapi/camapi/levelone/levelonegr5page.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kGr5Codec{{VDO_TYPE_MJPEG, "2"}, {VDO_TYPE_MPEG4, "1"}, {VDO_TYPE_H264, "0"}};

const kit::ValueMap kGr5Size = kit::ValueMap::Texts({{"176x144", "5"},
                                                      {"320x240", "4"},
                                                      {"640x480", "3"},
                                                      {"1280x800", "2"},
                                                      {"1280x1024", "1"},
                                                      {"1920x1080", "0"},
                                                      {"2560x1920", "6"}});
const kit::ValueMap kGr5SizeV2 = kit::ValueMap::Texts(
    {{"176x144", "5"}, {"320x240", "4"}, {"640x480", "3"}, {"704x576", "2"}, {"1280x720", "1"}, {"1280x800", "0"}});

const kit::ValueMap kGr5MjpegQuality{{1, "25"}, {2, "24"}, {3, "23"}, {4, "22"}, {5, "21"}};
const kit::ValueMap kGr5VideoQualitySpecial{{1, "40"}, {2, "37"}, {3, "35"}, {4, "33"}, {5, "31"}};
const kit::ValueMap kGr5VideoQuality{{1, "40"}, {2, "36"}, {3, "31"}, {4, "26"}, {5, "21"}};

// Key interval by (frame rate / 5, rounded) + 1.
const kit::ValueMap kGr5KeyInterval{{1, "10"}, {2, "10"}, {3, "10"}, {4, "15"}, {5, "20"}, {6, "25"}, {7, "30"}};

const kit::ValueMap kGr5BitRate{{20, "0"},   {30, "1"},   {40, "2"},    {50, "3"},    {64, "4"},   {128, "5"},
                                {256, "6"},  {384, "7"},  {512, "8"},   {768, "9"},   {1000, "10"}, {1500, "11"},
                                {2000, "12"}, {3000, "13"}, {4000, "14"}, {8000, "15"}};

const char* const kGr5StreamKeys[] = {"Codec", "Size", "Frate", "KI", "Qtype", "Quality", "MJQuality", "BitRate"};

std::string Gr5Quality(int vdoType, const std::string& level, bool blSpecial)
{
    const int code = TextToInt(level);
    if (vdoType == VDO_TYPE_MJPEG) {
        return kGr5MjpegQuality.ToCam(code);
    }
    if (vdoType == VDO_TYPE_MPEG4 || vdoType == VDO_TYPE_H264) {
        return (blSpecial ? kGr5VideoQualitySpecial : kGr5VideoQuality).ToCam(code);
    }
    return "";
}

// The wanted values of one stream's keys, in the order of kGr5StreamKeys.
std::vector<std::string> Gr5StreamValues(const STM_PROFILE& profile, const STM_SETTING& stm, bool blResoV2,
                                         bool blSpecial)
{
    const int fps = TextToInt(stm.Fps);
    const int index = static_cast<int>(std::lround(fps / 5.0)) + 1;
    const std::string quality = Gr5Quality(profile.VdoType, stm.Quality, blSpecial);
    return {kGr5Codec.ToCam(profile.VdoType),
            (blResoV2 ? kGr5SizeV2 : kGr5Size).TextToCam(stm.Reso),
            stm.Fps,
            kGr5KeyInterval.ToCam(index),
            stm.BitrateCtrl == 1 ? "1" : "0",
            quality,
            quality,
            kGr5BitRate.ToCam(stm.Cbr)};
}

}  // namespace

int LevelOneGr5API::SetStmProfile(STM_PROFILE& profile)
{
    const bool blMulti = m_DevCap.GetMultiStmCnt() >= 2;
    auto prefixOf = [blMulti](int stmNo) -> std::string {
        if (!blMulti) {
            return "S1";
        }
        return stmNo == 1 ? "S1" : stmNo == 2 ? "S2" : "";
    };
    std::vector<const STM_SETTING*> streams{&profile.RecStm};
    if (profile.LiveStm.StmNo != profile.RecStm.StmNo) {
        streams.push_back(&profile.LiveStm);
    }
    if (profile.MobileStm.StmNo != profile.RecStm.StmNo && profile.MobileStm.StmNo != profile.LiveStm.StmNo) {
        streams.push_back(&profile.MobileStm);
    }

    kit::ParamEdit edit(*this, levelonegr5::ConfigPage("stream"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    if (!levelonegr5::CurrentOrEmpty(edit, "EINT").empty()) {
        edit.Want("EINT", "0");
    }
    const bool blResoV2 = m_DevCap.IsApiSpecified("RESO_V2");
    const bool blSpecial = m_DevCap.IsApiSpecified("SPECIAL_IMAGE_QUALITY");
    for (const STM_SETTING* stm : streams) {
        const std::string prefix = prefixOf(stm->StmNo);
        const std::vector<std::string> values = Gr5StreamValues(profile, *stm, blResoV2, blSpecial);
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string key = prefix + kGr5StreamKeys[i];
            // Keys the camera does not report stay alone; a value without a code is not sent
            // (the camera keeps its own).
            if (levelonegr5::CurrentOrEmpty(edit, key).empty() || values[i].empty()) {
                continue;
            }
            edit.Want(key, values[i]);
        }
    }
    ret = edit.Commit(kit::WaitAfterChange(m_DevCap.GetActivateTime()));
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}
