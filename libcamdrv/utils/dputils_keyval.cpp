// Key=value search over vendor replies.
#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owutilcore.h"

int FindKeyVal(const std::string& text, const std::string& key, std::string& value,
               const char* kvSeps, const char* lineSep, bool exact)
{
    return OWUtilCore::FindKeyVal(text, key, value, kvSeps, lineSep, exact, false);
}

int FindKeyValByLastSep(std::string text, std::string key, std::string& value, const char* kvSeps,
                        const char* lineSep, bool exact)
{
    return OWUtilCore::FindKeyVal(text, key, value, kvSeps, lineSep, exact, true);
}

void FillKeyVal(const std::string& text, std::map<std::string, std::string>& keys,
                const char* lineSep)
{
    for (auto& entry : keys) {
        std::string value;
        if (OWUtilCore::FindKeyVal(text, entry.first, value, "=", lineSep, false) != 0) {
            OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "[%s] not found.\n",
                  entry.first.c_str());
        }
        entry.second = value;
    }
}
