// A two-way map between the recorder's codes and a camera's texts, for codecs, qualities,
// bit-rate modes and the like. One table serves the write (ToCam) and the read-back (ToRec).
//
//   const kit::ValueMap kQuality{{1, "lowest"}, {2, "low"}, {3, "normal"}, {4, "high"}, {5, "best"}};
//   kQuality.ToCam(4) == "high";  kQuality.ToRec("best") == 5;  kQuality.ToRec("odd", 3) == 3;
//
// Texts on both sides (the recorder's word for a camera's) are rows of ValueMap::Texts:
//
//   const kit::ValueMap kAudio = kit::ValueMap::Texts({{"G711", "G.711ulaw"}, {"G711", "G.711alaw"}, {"G726", "G.726"}});
//   kAudio.TextToCam("G711") == "G.711ulaw";  kAudio.TextToRec("G.711alaw") == "G711";  kAudio.TextToRec("x") == "";
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace kit {

class ValueMap {
public:
    struct Row {
        int code;
        const char* text;
    };

    // A recorder text and the camera's text for it.
    struct TextRow {
        const char* rec;
        const char* cam;
    };

    ValueMap(std::initializer_list<Row> rows) : m_Rows(rows) {}
    // A map of texts on both sides.
    static ValueMap Texts(std::initializer_list<TextRow> rows);

    // The camera text of a recorder code (the first row of the code); `fallback` without one.
    std::string ToCam(int code, const std::string& fallback = "") const;
    // The recorder code of a camera text (exact match, the first row of the text); `fallback`
    // without one.
    int ToRec(const std::string& text, int fallback = -1) const;
    // The same, letters compared without case ("H264" finds "h264").
    int ToRecNoCase(const std::string& text, int fallback = -1) const;
    bool HasCode(int code) const;

    // Text rows: the camera text of a recorder text (the first row of it); `fallback` without one.
    std::string TextToCam(const std::string& rec, const std::string& fallback = "") const;
    // Text rows: the recorder text of a camera text (exact match, the first row of it);
    // `fallback` without one.
    std::string TextToRec(const std::string& cam, const std::string& fallback = "") const;
    // The same, letters compared without case.
    std::string TextToRecNoCase(const std::string& cam, const std::string& fallback = "") const;

private:
    ValueMap() = default;

    std::vector<Row> m_Rows;
    std::vector<TextRow> m_Texts;
};

}  // namespace kit
