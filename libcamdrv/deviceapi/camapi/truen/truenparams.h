// The "/httpapi/" parameter dialect of Truen cameras: reads name each key with "=0", writes
// name the keys with a value, in ascending key order.
#pragma once

#include <map>
#include <string>

class DeviceAPI;

namespace truen {

extern const char kReadParam[];
extern const char kWriteParam[];
extern const char kReadSystemPage[];

// Reads the keys of `params` (10 s): each value set from the reply, "" for a key the reply
// lacks. An empty set sends nothing. A failed read leaves the values and returns its code.
int ReadKeys(DeviceAPI& api, std::map<std::string, std::string>& params);
// Reads one key.
int ReadKey(DeviceAPI& api, const std::string& key, std::string& value);
// Writes every key with a non-empty value in one request, values encoded once.
int WriteKeys(DeviceAPI& api, const std::map<std::string, std::string>& params, int timeout);
// Writes one key; an empty value is sent as "KEY=".
int WriteKey(DeviceAPI& api, const std::string& key, const std::string& value, int timeout);
// Puts `wanted` into `changes` under `key` when it differs from `current`: true when it did.
bool PutIfUnequal(std::map<std::string, std::string>& changes, const std::string& key, const std::string& current,
                  const std::string& wanted);

}  // namespace truen
