#include "capfile/capcompare.h"

#include <fstream>

#include "owpaths.h"

int CheckCapDiff(std::string& strFirstPath, std::string& strSecondPath)
{
    std::ifstream first(OWPaths::Resolve(strFirstPath), std::ios::binary);
    std::ifstream second(OWPaths::Resolve(strSecondPath), std::ios::binary);
    if (!first.is_open() || !second.is_open()) {
        return 1;
    }
    std::string strFirst;
    std::string strSecond;
    for (;;) {
        const bool blFirst = static_cast<bool>(std::getline(first, strFirst));
        const bool blSecond = static_cast<bool>(std::getline(second, strSecond));
        if (first.bad() || second.bad()) {
            return 1;
        }
        if (blFirst != blSecond) {
            return 1;
        }
        if (!blFirst) {
            return 0;
        }
        if (strFirst != strSecond) {
            return 1;
        }
    }
}
