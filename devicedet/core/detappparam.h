// One camera analytics application watched by an application detector.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

struct DetAppParam {
    std::string name;
    std::vector<std::string> topicPaths;
    std::string dataAreaName;
    Json::Value appData;         // null by default
    int propertyState = 0;       // property-state flag of built-in topics
    int appIndex = 0;            // index in the indexed event buffer
    bool blBuiltinTopics = false;
};
