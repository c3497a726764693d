// Raw values of Panasonic settings pages.
#include "deviceapi/camapi/panasonic/panarawvalue.h"

bool PanaRawKeyValue(const std::string& page, const std::string& key, char sep, std::string& value)
{
    size_t pos = 0;
    while (pos < page.size()) {
        size_t end = page.find('\n', pos);
        if (end == std::string::npos) {
            end = page.size();
        }
        if (end - pos > key.size() && page.compare(pos, key.size(), key) == 0 && page[pos + key.size()] == sep) {
            value = page.substr(pos + key.size() + 1, end - pos - key.size() - 1);
            if (!value.empty() && value.back() == '\r') {
                value.pop_back();
            }
            return true;
        }
        pos = end + 1;
    }
    return false;
}
