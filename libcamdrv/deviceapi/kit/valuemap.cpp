// The two-way code and text map.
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

}  // namespace kit
