// The ISAPI camera model: what the detection set-up tests look at (fixtures of detection
// documents, notification counts, all-week schedules).
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "fixturesdir.h"
#include "isapimodel.h"
#include "isapimodelxml.h"

namespace owtest {

namespace {

using isapixml::DocPtr;
using isapixml::KeyNames;
using isapixml::LocalName;
using isapixml::TextOf;

// Every element named `name` below (and including) the node, in document order.
void Named(xmlNode* node, const std::string& name, std::vector<xmlNode*>& out)
{
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (LocalName(n) == name) {
            out.push_back(n);
        }
        Named(n->children, name, out);
    }
}

// The elements at the key: the first name anywhere, each next one a descendant.
std::vector<xmlNode*> Anywhere(xmlDoc* doc, const std::string& key)
{
    const std::vector<std::string> names = KeyNames(key);
    std::vector<xmlNode*> found;
    if (!doc || names.empty()) {
        return found;
    }
    Named(xmlDocGetRootElement(doc), names[0], found);
    for (size_t i = 1; i < names.size(); ++i) {
        std::vector<xmlNode*> next;
        for (xmlNode* n : found) {
            Named(n->children, names[i], next);
        }
        found = next;
    }
    return found;
}

}  // namespace

void IsapiModel::LoadFixture(const std::string& fixture)
{
    std::ifstream in(FixturesDir() + "/" + fixture, std::ios::binary);
    if (!in) {
        throw std::runtime_error("no fixture " + fixture);
    }
    std::ostringstream text;
    text << in.rdbuf();
    Load(text.str());
}

int IsapiModel::Count(const std::string& path, const std::string& key, const std::string& text) const
{
    DocPtr doc = isapixml::ParseXml(Doc(path));
    int count = 0;
    for (xmlNode* n : Anywhere(doc.get(), key)) {
        count += TextOf(n) == text ? 1 : 0;
    }
    return count;
}

bool IsapiModel::ArmedAllWeek(const std::string& path) const
{
    DocPtr doc = isapixml::ParseXml(Doc(path));
    std::set<std::string> days;
    for (xmlNode* block : Anywhere(doc.get(), "TimeBlock")) {
        std::vector<xmlNode*> day;
        std::vector<xmlNode*> begin;
        std::vector<xmlNode*> end;
        Named(block->children, "dayOfWeek", day);
        Named(block->children, "beginTime", begin);
        Named(block->children, "endTime", end);
        if (day.size() == 1 && begin.size() == 1 && end.size() == 1 &&
            (TextOf(begin[0]) == "00:00:00" || TextOf(begin[0]) == "00:00") &&
            (TextOf(end[0]) == "24:00:00" || TextOf(end[0]) == "24:00")) {
            days.insert(TextOf(day[0]));
        }
    }
    return days == std::set<std::string>{"1", "2", "3", "4", "5", "6", "7"};
}

}  // namespace owtest
