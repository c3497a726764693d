// A two-way map between the recorder's codes and a camera's texts, for codecs, qualities,
// bit-rate modes and the like. One table serves the write (ToCam) and the read-back (ToRec).
//
//   const kit::ValueMap kQuality{{1, "lowest"}, {2, "low"}, {3, "normal"}, {4, "high"}, {5, "best"}};
//   kQuality.ToCam(4) == "high";  kQuality.ToRec("best") == 5;  kQuality.ToRec("odd", 3) == 3;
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

    ValueMap(std::initializer_list<Row> rows) : m_Rows(rows) {}

    // The camera text of a recorder code (the first row of the code); `fallback` without one.
    std::string ToCam(int code, const std::string& fallback = "") const;
    // The recorder code of a camera text (exact match, the first row of the text); `fallback`
    // without one.
    int ToRec(const std::string& text, int fallback = -1) const;
    // The same, letters compared without case ("H264" finds "h264").
    int ToRecNoCase(const std::string& text, int fallback = -1) const;
    bool HasCode(int code) const;

private:
    std::vector<Row> m_Rows;
};

}  // namespace kit
