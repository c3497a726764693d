// Trigger rules as data: where a detector finds a value in a camera's text (a key=value line,
// an XML element, a key of a port number) and what the value must be for a trigger, with the
// levels to report. A vendor writes a table of rules instead of a branch per reply.
//
//   const detkit::TriggerRule kMotion{detkit::KeyVal("md1"), detkit::Equals("on"), 100};
//   int level = 0;
//   bool trig = detkit::Judge(kMotion, line, level);   // (true, 100) on "md1=on"
#pragma once

#include <string>

namespace detkit {

// Where a value is: a key of a key=value line, the text of an XML element (<key>v</key>).
struct KeyLookup {
    enum Kind { KEY_VALUE, XML_ELEMENT };
    Kind kind = KEY_VALUE;
    std::string key;
    std::string separators = "=";  // key=value: the separator characters
    std::string lineEnd = "\n";    // key=value: what ends a line
};

KeyLookup KeyVal(const std::string& key, const std::string& separators = "=",
                 const std::string& lineEnd = "\n");
KeyLookup XmlElement(const std::string& key);

// The value of the lookup in the text (up to its first NUL): true and `value` set when found.
bool FindValue(const KeyLookup& lookup, const std::string& text, std::string& value);

// A key of one port from a template with one "%d": the camera's number of port `port`
// (0-based) counted from `first`, e.g. PortKey("input%d", 1, 1) is "input2".
std::string PortKey(const std::string& keyTemplate, int port, int first = 1);

// What a found value must be for a trigger.
struct Predicate {
    enum Kind {
        EQUALS,      // the value is `text`
        CONTAINS,    // the value holds `text`
        BIT_SET,     // bit `bit` of the value as a number (base `base`) is 1
        BIT_CLEAR,   // ... is 0
        AT_LEAST,    // the value as a decimal number is at least the stored parameter given
    };
    Kind kind = EQUALS;
    std::string text;
    int bit = 0;
    int base = 10;
};

Predicate Equals(const std::string& text);
Predicate Contains(const std::string& text);
Predicate BitSet(int bit, int base = 10);
Predicate BitClear(int bit, int base = 10);
Predicate AtLeastStored();

// The level a verdict reports: fixed levels on and off, or the value itself as a number.
struct LevelRule {
    enum Kind { FIXED, VALUE };
    Kind kind = FIXED;
    int on = 100;
    int off = 0;
};

LevelRule Fixed(int on, int off = 0);
LevelRule ValueAsLevel();

struct TriggerRule {
    KeyLookup lookup;
    Predicate predicate;
    LevelRule level;
};

// The outcome of one rule on one text.
enum class Outcome { NOT_FOUND, OFF, ON };

// Applies the rule: NOT_FOUND leaves `level` alone; OFF and ON set it by the level rule.
// `stored` is the parameter AT_LEAST compares with.
Outcome Apply(const TriggerRule& rule, const std::string& text, int& level, int stored = 0);
// Apply as a trigger flag: a value not found is no trigger with level 0.
bool Judge(const TriggerRule& rule, const std::string& text, int& level, int stored = 0);

// The text of a message: the bytes before its first NUL within `size`.
std::string MessageText(const char* data, int size);

}  // namespace detkit
