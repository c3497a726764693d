#include "vbasehash.h"

#include <new>
#include <string>
#include <unordered_map>

struct VBASE_SZHASH {
    std::unordered_map<std::string, std::string> entries;
};

VBASE_SZHASH* VBASESzHashAlloc(int size)
{
    if (size < 1) {
        return nullptr;
    }
    VBASE_SZHASH* table = new (std::nothrow) VBASE_SZHASH;
    if (table) {
        table->entries.reserve(static_cast<size_t>(size));
    }
    return table;
}

int VBASESzHashSetValue(VBASE_SZHASH* table, const char* key, const char* value)
{
    if (!table || !key || !value) {
        return -1;
    }
    table->entries[key] = value;
    return 0;
}

const char* VBASESzHashGetValue(const VBASE_SZHASH* table, const char* key)
{
    if (!table || !key) {
        return nullptr;
    }
    auto it = table->entries.find(key);
    return it == table->entries.end() ? nullptr : it->second.c_str();
}

void VBASESzHashFree(VBASE_SZHASH* table) { delete table; }
