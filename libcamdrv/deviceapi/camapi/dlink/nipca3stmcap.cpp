// NIPCA generation 3 stream capability: the stream_info page as codecs, audio keys, the
// key-frame interval range and one section per usable stream profile, with the three probes of
// video profile 1 that decide quirk flags of the stream code.
#include <algorithm>
#include <list>
#include <set>
#include <vector>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kNipca3StmProfile1[] = "/config/video.cgi?profileid=1";

const kit::ValueMap kNipca3VideoCodecs = kit::ValueMap::Texts(
    {{"mjpeg", "MJPEG"}, {"mpeg4", "MPEG4"}, {"h264", "H264"}, {"h264", "H.264"}, {"h265", "H265"}});
const kit::ValueMap kNipca3AudioCodecs = kit::ValueMap::Texts(
    {{"PCM", "PCM"}, {"AAC", "AAC"}, {"G711", "G.711"}, {"G711", "MU-LAW"}, {"G726", "G.726"}, {"G726", "G726"}});

// The distinct non-empty names of a comma list, in byte order.
std::set<std::string> Nipca3NameSet(const std::string& text)
{
    std::set<std::string> names;
    for (const std::string& n : String2StrList(text, ",")) {
        if (!n.empty()) {
            names.insert(n);
        }
    }
    return names;
}

std::string Nipca3Join(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& i : items) {
        out += (out.empty() ? "" : ",") + i;
    }
    return out;
}

bool Nipca3Has(const std::vector<std::string>& items, const std::string& item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Capability codec names of a camera codec list, in the order of the camera names.
std::vector<std::string> Nipca3ParseVdoCodecList(const std::string& text)
{
    std::vector<std::string> codecs;
    for (const std::string& n : Nipca3NameSet(text)) {
        const std::string c = kNipca3VideoCodecs.TextToRec(n);
        if (!c.empty()) {
            codecs.push_back(c);
        }
    }
    return codecs;
}

// Ascending kbps of a bit-rate list ("512K,1M" gives "512,1000").
std::string Nipca3ParseBitrateList(const std::string& text)
{
    std::vector<long long> rates;
    std::string rest = text;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string piece = rest.substr(0, comma);
        const size_t m = piece.find('M');
        const size_t k = piece.find('K');
        if (m != std::string::npos) {
            rates.push_back(static_cast<long long>(TextToInt(piece.substr(0, m))) * 1000);
        } else if (k != std::string::npos) {
            rates.push_back(TextToInt(piece.substr(0, k)));
        } else {
            rates.push_back(TextToInt(piece));
        }
        if (comma == std::string::npos) {
            break;
        }
        rest = rest.substr(comma + 1);
    }
    std::sort(rates.begin(), rates.end());
    std::string out;
    for (long long r : rates) {
        out += (out.empty() ? "" : ",") + itos(r);
    }
    return out;
}

}  // namespace

std::string DLinkNIPCAAPI_V3::CodecList() const
{
    return Nipca3Join(m_vecVideoCodec);
}

void DLinkNIPCAAPI_V3::AddBitrateCtrl(const std::string& text)
{
    if (text.find("Fixquality") != std::string::npos && !Nipca3Has(m_vecBitrateCtrl, "vbr")) {
        m_vecBitrateCtrl.push_back("vbr");
    }
    if (text.find("CBR") != std::string::npos && !Nipca3Has(m_vecBitrateCtrl, "cbr")) {
        m_vecBitrateCtrl.push_back("cbr");
    }
}

void DLinkNIPCAAPI_V3::CheckQualityTextSpecific()
{
    bool blFailed = false;
    std::string before;
    int ret = GetParam(kNipca3StmProfile1, "quality", before);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get vbr quality text. [%d]\n", ret);
        blFailed = true;
    }
    if (!before.empty()) {
        AddBitrateCtrl("Fixquality");
    }
    const std::string written = before == "Standard" ? "Good" : "Standard";
    if ((ret = SetParam(kNipca3StmProfile1, "quality", written)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to set vbr quality text. [%d]\n", ret);
        blFailed = true;
    }
    std::string after;
    if ((ret = GetParam(kNipca3StmProfile1, "quality", after)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get vbr quality text. [%d]\n", ret);
        blFailed = true;
    }
    if (after == written || blFailed) {
        AddApiSpecified("QUALITY_SET_TEXT");
    }
}

void DLinkNIPCAAPI_V3::CheckBitrateV2Specific()
{
    bool blFailed = false;
    Params read{{"codec", ""}, {"qualitymode", ""}};
    int ret = GetParams(kNipca3StmProfile1, read);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get params. [%d]\n", ret);
        blFailed = true;
    }
    const std::string codec = HasFlag("H264_CODEC_NAME_V2") ? "H264" : "H.264";
    Params set;
    if (read["codec"] != codec) {
        set["codec"] = codec;
    }
    if (read["qualitymode"] != "CBR") {
        set["qualitymode"] = "CBR";
    }
    if (!set.empty() && (ret = SetParams(kNipca3StmProfile1, set)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to set params. [%d]\n", ret);
        blFailed = true;
    }
    std::string bitrate;
    if ((ret = GetParam(kNipca3StmProfile1, "bitrate", bitrate)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get param. [%d]\n", ret);
        blFailed = true;
    }
    if (!bitrate.empty()) {
        AddBitrateCtrl("CBR");
    }
    if ((bitrate.find('M') == std::string::npos && bitrate.find('K') == std::string::npos) || blFailed) {
        AddApiSpecified("BITRATE_V2");
    }
}

void DLinkNIPCAAPI_V3::CheckCbrByWebSpecific()
{
    std::string value;
    if (GetParam("/config/configd.cgi?action=list&group=Image.I0.RateControl", "Image.I0.RateControl1.TargetBitrate",
                 value) == 0 &&
        !value.empty()) {
        AddApiSpecified("SET_CBR_BY_WEB");
    }
}

int DLinkNIPCAAPI_V3::ParseStmCap(const std::string& reply)
{
    std::map<std::string, std::string>& basic = BasicSection();
    Params keys{{"videos", ""}, {"vprofilenum", ""}, {"audios", ""}, {"speakervol", ""}, {"goplengths", ""}};
    FillKeyVal(reply, keys, "\n");
    m_vecVideoCodec = Nipca3ParseVdoCodecList(keys["videos"]);
    if (m_vecVideoCodec.empty()) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get video codec.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if (keys["videos"].find("H264") != std::string::npos) {
        AddApiSpecified("H264_CODEC_NAME_V2");
    }
    const std::set<std::string> audios = Nipca3NameSet(keys["audios"]);
    std::vector<std::string> mapped;
    for (const std::string& a : audios) {
        const std::string m = kNipca3AudioCodecs.TextToRec(a);
        if (!m.empty()) {
            mapped.push_back(m);
        }
    }
    if (!mapped.empty()) {
        basic["audio_format"] = Nipca3Join(mapped);
    }
    for (const std::string& a : audios) {
        if (a == "MU-LAW") {
            AddApiSpecified("G711_V2");
        } else if (a == "G726") {
            AddApiSpecified("G726_V2");
        }
    }
    if (basic.count("audio_output_format") > 0) {
        const std::string& vol = keys["speakervol"];
        if (vol.find("...") == std::string::npos) {
            if (vol == "10,20,30,40,50,60,70,80,90,100") {
                basic["audio_output_gain_range"] = "1,10";
                basic["audio_output_gain_unit"] = "level";
                AddApiSpecified("AUDIO_VOLUME_V2");
            }
        } else {
            std::vector<std::string> nums;
            for (const std::string& n : String2StrList(vol, ".")) {
                if (!n.empty()) {
                    nums.push_back(itos(TextToInt(n)));
                }
            }
            if (nums.size() == 2) {
                basic["audio_output_gain_range"] = nums[0] + "," + nums[1];
                basic["audio_output_gain_unit"] = "level";
            }
        }
    }
    if (!keys["goplengths"].empty()) {
        if (keys["goplengths"] == "1...30") {
            basic["key_frame_interval_range"] = "frame,1-30";
        } else {
            basic["key_frame_interval_range"] = "second,1-4";
            AddApiSpecified("SET_GOP_BY_FPS");
        }
    }
    const int count = TextToInt(keys["vprofilenum"]);
    Params stm{{"qualitymodes", ""}, {"vbitrates", ""}};
    for (int i = 1; i <= count; ++i) {
        for (const char* k : {"codeclist", "resolutionlist", "frameratelist", "vbitratelist"}) {
            stm[k + itos(i)] = "";
        }
    }
    FillKeyVal(reply, stm, "\n");
    CheckQualityTextSpecific();
    CheckBitrateV2Specific();
    CheckCbrByWebSpecific();
    m_strVBitrates = Nipca3ParseBitrateList(stm["vbitrates"]);
    AddBitrateCtrl(stm["qualitymodes"]);
    int made = 0;
    for (int i = 1; i <= count; ++i) {
        std::map<std::string, std::string> section;
        if (ParseSingleStmCap(stm, i, section) == 0) {
            m_mapCapSection["stream_" + itos(i)] = section;
            ++made;
        }
    }
    BasicSection()["multi_streams"] = itos(made);
    return 0;
}

int DLinkNIPCAAPI_V3::ParseSingleStmCap(Params& keys, int profile, std::map<std::string, std::string>& section)
{
    const std::string n = itos(profile);
    std::vector<std::string> codecs = Nipca3ParseVdoCodecList(keys["codeclist" + n]);
    std::string c = Nipca3Join(codecs);
    const std::string& resoList = keys["resolutionlist" + n];
    const std::string& fpsList = keys["frameratelist" + n];
    if (resoList.empty() || fpsList.empty()) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Skip parsing stm cap, since at least one necessary key is missing.\n");
        return -1;
    }
    std::vector<std::string> resos;
    std::string rest = resoList;
    while (true) {
        const size_t comma = rest.find(',');
        resos.push_back(rest.substr(0, comma));
        if (comma == std::string::npos) {
            break;
        }
        rest = rest.substr(comma + 1);
    }
    std::stable_sort(resos.begin(), resos.end(), IsResoStrLess);
    const std::string r = Nipca3Join(resos);
    std::vector<int> rates;
    for (const std::string& f : String2StrList(fpsList, ",")) {
        const int v = TextToInt(f);
        if (!f.empty() && v >= 1 && v <= 480) {
            rates.push_back(v);
        }
    }
    std::sort(rates.begin(), rates.end());
    if (c.empty()) {
        codecs = m_vecVideoCodec;
        c = Nipca3Join(codecs);
    }
    const std::string own = keys["vbitratelist" + n];
    const std::string kbps = own.empty() ? m_strVBitrates : Nipca3ParseBitrateList(own);
    section["resolutions_[" + c + "]"] = r;
    if (!rates.empty()) {
        std::string fps;
        for (int v : rates) {
            fps += (fps.empty() ? "" : ",") + itos(v);
        }
        section["fps_[" + c + "]_[" + r + "]"] = fps;
    }
    if (codecs.size() == 1 && codecs[0] == "mjpeg") {
        NIPCA3LOG(LOG_LEVEL_INFO, "Regard stm%d as snapshot stm, skip parsing.\n", profile);
        return -1;
    }
    for (const std::string& codec : codecs) {
        if (codec != "mjpeg") {
            section["bitrate_control_" + codec] = Nipca3Join(m_vecBitrateCtrl);
            if (!kbps.empty()) {
                section["cbr_list_" + codec] = kbps;
            }
        } else if (Nipca3Has(m_vecBitrateCtrl, "vbr")) {
            section["bitrate_control_mjpeg"] = "vbr";
        }
    }
    return 0;
}
