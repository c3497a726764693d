// The recorder base library's string hash table (text keys to text values), as the platform
// gives it to the pack.
#pragma once

struct VBASE_SZHASH;

// A new, empty table for about `size` entries; null when `size` is below 1 or memory is short.
VBASE_SZHASH* VBASESzHashAlloc(int size);
// Sets (or replaces) the value of `key`; 0, or -1 for a null table, key or value.
int VBASESzHashSetValue(VBASE_SZHASH* table, const char* key, const char* value);
// The value of `key`, owned by the table (valid until the key changes or the table is freed);
// null when absent.
const char* VBASESzHashGetValue(const VBASE_SZHASH* table, const char* key);
// Frees the table with its texts; null is allowed.
void VBASESzHashFree(VBASE_SZHASH* table);
