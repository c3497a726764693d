#include "detkit/triggerrule.h"

#include <cstdlib>
#include <cstring>

#include "utils/dputils.h"

namespace detkit {

KeyLookup KeyVal(const std::string& key, const std::string& separators, const std::string& lineEnd)
{
    KeyLookup lookup;
    lookup.key = key;
    lookup.separators = separators;
    lookup.lineEnd = lineEnd;
    return lookup;
}

KeyLookup XmlElement(const std::string& key)
{
    KeyLookup lookup;
    lookup.kind = KeyLookup::XML_ELEMENT;
    lookup.key = key;
    return lookup;
}

bool FindValue(const KeyLookup& lookup, const std::string& text, std::string& value)
{
    const std::string body = text.substr(0, text.find('\0'));
    if (lookup.kind == KeyLookup::KEY_VALUE) {
        return FindKeyVal(body, lookup.key, value, lookup.separators.c_str(), lookup.lineEnd.c_str()) == 0;
    }
    // The key, then "/" and the key again; the value lies between the ">" after the first and
    // the "<" before the "/".
    const size_t start = body.find(lookup.key);
    if (start == std::string::npos) {
        return false;
    }
    const size_t close = body.find("/" + lookup.key, start);
    const size_t from = start + lookup.key.size() + 1;
    if (close == std::string::npos || close < from + 1) {
        return false;
    }
    value = body.substr(from, close - 1 - from);
    return true;
}

std::string PortKey(const std::string& keyTemplate, int port, int first)
{
    const size_t at = keyTemplate.find("%d");
    const std::string number = std::to_string(port + first);
    if (at == std::string::npos) {
        return keyTemplate + number;
    }
    return keyTemplate.substr(0, at) + number + keyTemplate.substr(at + 2);
}

Predicate Equals(const std::string& text)
{
    Predicate p;
    p.text = text;
    return p;
}

Predicate Contains(const std::string& text)
{
    Predicate p;
    p.kind = Predicate::CONTAINS;
    p.text = text;
    return p;
}

Predicate BitSet(int bit, int base)
{
    Predicate p;
    p.kind = Predicate::BIT_SET;
    p.bit = bit;
    p.base = base;
    return p;
}

Predicate BitClear(int bit, int base)
{
    Predicate p = BitSet(bit, base);
    p.kind = Predicate::BIT_CLEAR;
    return p;
}

Predicate AtLeastStored()
{
    Predicate p;
    p.kind = Predicate::AT_LEAST;
    return p;
}

LevelRule Fixed(int on, int off)
{
    LevelRule rule;
    rule.on = on;
    rule.off = off;
    return rule;
}

LevelRule ValueAsLevel()
{
    LevelRule rule;
    rule.kind = LevelRule::VALUE;
    return rule;
}

namespace {

bool Holds(const Predicate& p, const std::string& value, int stored)
{
    switch (p.kind) {
    case Predicate::EQUALS:
        return value == p.text;
    case Predicate::CONTAINS:
        return value.find(p.text) != std::string::npos;
    case Predicate::BIT_SET:
    case Predicate::BIT_CLEAR: {
        const unsigned long long number = std::strtoull(value.c_str(), nullptr, p.base);
        const bool set = p.bit >= 0 && p.bit < 64 && ((number >> p.bit) & 1ULL) != 0;
        return p.kind == Predicate::BIT_SET ? set : !set;
    }
    case Predicate::AT_LEAST:
        return std::strtol(value.c_str(), nullptr, 10) >= stored;
    }
    return false;
}

}  // namespace

Outcome Apply(const TriggerRule& rule, const std::string& text, int& level, int stored)
{
    std::string value;
    if (!FindValue(rule.lookup, text, value)) {
        return Outcome::NOT_FOUND;
    }
    const bool on = Holds(rule.predicate, value, stored);
    if (rule.level.kind == LevelRule::VALUE) {
        level = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
    } else {
        level = on ? rule.level.on : rule.level.off;
    }
    return on ? Outcome::ON : Outcome::OFF;
}

bool Judge(const TriggerRule& rule, const std::string& text, int& level, int stored)
{
    const Outcome outcome = Apply(rule, text, level, stored);
    if (outcome == Outcome::NOT_FOUND) {
        level = 0;
    }
    return outcome == Outcome::ON;
}

std::string MessageText(const char* data, int size)
{
    if (data == nullptr || size <= 0) {
        return std::string();
    }
    const void* nul = memchr(data, '\0', static_cast<size_t>(size));
    const size_t len = nul ? static_cast<size_t>(static_cast<const char*>(nul) - data) : static_cast<size_t>(size);
    return std::string(data, len);
}

}  // namespace detkit
