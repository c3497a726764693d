// The two-way code and text map, and its text-to-text rows.
#include "deviceapi/kit/valuemap.h"

#include <strings.h>

namespace kit {

std::string ValueMap::ToCam(int code, const std::string& fallback) const
{
    for (const Row& row : m_Rows) {
        if (row.code == code) {
            return row.text;
        }
    }
    return fallback;
}

int ValueMap::ToRec(const std::string& text, int fallback) const
{
    for (const Row& row : m_Rows) {
        if (text == row.text) {
            return row.code;
        }
    }
    return fallback;
}

int ValueMap::ToRecNoCase(const std::string& text, int fallback) const
{
    for (const Row& row : m_Rows) {
        if (strcasecmp(text.c_str(), row.text) == 0) {
            return row.code;
        }
    }
    return fallback;
}

bool ValueMap::HasCode(int code) const
{
    for (const Row& row : m_Rows) {
        if (row.code == code) {
            return true;
        }
    }
    return false;
}

ValueMap ValueMap::Texts(std::initializer_list<TextRow> rows)
{
    ValueMap map;
    map.m_Texts.assign(rows.begin(), rows.end());
    return map;
}

std::string ValueMap::TextToCam(const std::string& rec, const std::string& fallback) const
{
    for (const TextRow& row : m_Texts) {
        if (rec == row.rec) {
            return row.cam;
        }
    }
    return fallback;
}

std::string ValueMap::TextToRec(const std::string& cam, const std::string& fallback) const
{
    for (const TextRow& row : m_Texts) {
        if (cam == row.cam) {
            return row.rec;
        }
    }
    return fallback;
}

std::string ValueMap::TextToRecNoCase(const std::string& cam, const std::string& fallback) const
{
    for (const TextRow& row : m_Texts) {
        if (strcasecmp(cam.c_str(), row.cam) == 0) {
            return row.rec;
        }
    }
    return fallback;
}

}  // namespace kit
