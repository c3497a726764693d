#include <gtest/gtest.h>

#include "utils/dputils.h"

static Json::Value Parse(std::string text)
{
    Json::Value v;
    EXPECT_EQ(0, JsonParse(text, v, false, true)) << text;
    return v;
}

TEST(DpJsonTest, ParseWithSuccessCheck)
{
    struct Case {
        std::string text;
        bool check;
        int want;
    };
    const Case cases[] = {
        {R"({"success":true,"data":1})", true, 0},
        {R"({"success":false})", true, -2},
        {R"({"data":1})", true, -2},
        {R"({"data":)", true, -1},
        {R"({"success":1})", true, 0},
        {R"({"success":0})", true, -2},
        {R"({"success":"true"})", true, -2},  // a string is no success (and no throw)
        {R"([1,2])", true, -2},
        {R"([1,2])", false, 0},
        {"", false, -1},
        {"not json", false, -1},
        {R"({"error":{"code":287637505,"message":"Invalid session"},"id":3,"result":false})", false,
         0},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        Json::Value v;
        EXPECT_EQ(c.want, JsonParse(text, v, c.check, true)) << c.text;
    }
    // Deep nesting from a hostile peer gives a defined failure, not a stack overflow.
    std::string deep(100000, '[');
    Json::Value v;
    EXPECT_EQ(-1, JsonParse(deep, v));
}

TEST(DpJsonTest, WriteIsCompactSortedWithLineFeed)
{
    Json::Value v;
    v["b"] = 1;
    v["a"].append(1);
    v["a"].append(2);
    EXPECT_EQ("{\"a\":[1,2],\"b\":1}\n", JsonWrite(v));
    Json::Value null;
    EXPECT_EQ("null\n", JsonWrite(null));
}

TEST(DpJsonTest, ArrayFormatData)
{
    EXPECT_EQ(Parse("[1]"), ArrayFormatData(Parse("[1]")));
    EXPECT_EQ(Parse("[\"x\"]"), ArrayFormatData(Json::Value("x")));
    EXPECT_EQ(Parse("[null]"), ArrayFormatData(Json::Value()));
}

TEST(DpJsonTest, PathLookupAndCreate)
{
    Json::Value root = Parse(R"({"a":{"b":[10,20,30]}})");
    bool missing = true;
    EXPECT_EQ(30, GetJsonValueByPath(root, "a.b[2]", missing, false).asInt());
    EXPECT_FALSE(missing);

    Json::Value& parent = GetJsonValueByPath(root, "a.b[5]", missing, false);
    EXPECT_TRUE(missing);
    EXPECT_TRUE(parent.isArray());
    EXPECT_EQ(3u, root["a"]["b"].size());

    Json::Value& grown = GetJsonValueByPath(root, "a.b[5]", missing, true);
    EXPECT_TRUE(missing);
    EXPECT_TRUE(grown.isNull());
    EXPECT_EQ("[10,20,30,null,null,null]\n", JsonWrite(root["a"]["b"]));

    GetJsonValueByPath(root, "a.x.y", missing, true);
    EXPECT_TRUE(missing);
    EXPECT_EQ("{\"y\":null}\n", JsonWrite(root["a"]["x"]));
    // Without create a path through a null is missing there; with create the null takes the
    // shape the next item asks for.
    Json::Value plain = Parse(R"({"n":null})");
    EXPECT_TRUE(GetJsonValueByPath(plain, "n.y", missing, false).isNull());
    EXPECT_TRUE(missing);
    EXPECT_EQ("{\"n\":null}\n", JsonWrite(plain));
    GetJsonValueByPath(plain, "n[1]", missing, true);
    EXPECT_EQ("{\"n\":[null,null]}\n", JsonWrite(plain));

    Json::Value& arr = GetJsonValueByPath(root, "a.b.c", missing, false);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(arr.isArray());

    GetJsonValueByPath(root, "a.b[-1]", missing, true);
    EXPECT_TRUE(missing);
    EXPECT_EQ(6u, root["a"]["b"].size());

    // Empty items and a leading bracket part are skipped.
    EXPECT_EQ(20, GetJsonValueByPath(root, "..a..b.[1]", missing, false).asInt());
    EXPECT_FALSE(missing);
    // A second bracket pair is not followed.
    Json::Value nested = Parse(R"({"m":[[1,2],[3,4]]})");
    EXPECT_EQ(Parse("[3,4]"), GetJsonValueByPath(nested, "m[1][0]", missing, false));
}

// A path leads to a value only when every item applies: a null or a scalar on the way ends it
// as missing (the value reached is where it stopped), with or without create, and nothing is
// overwritten; an array addressed by a name passes the name over.
TEST(DpJsonTest, PathThroughNullOrScalarIsMissing)
{
    const char* const doc = R"({"a":{"arr":[1,{"k":"v"}],"b":true,"i":5,"n":null,"s":"on"}})";
    struct Row {
        const char* path;
        bool create;
        bool missing;
        const char* reached;  // compact text of the value reached
        const char* after;    // the document afterwards ("" when unchanged)
    } rows[] = {
        {"a.n", false, false, "null", ""},
        {"a.n.x", false, true, "null", ""},
        {"a.n.x.y", false, true, "null", ""},
        {"a.n[0]", false, true, "null", ""},
        {"a.s.x", false, true, "\"on\"", ""},
        {"a.i[2]", false, true, "5", ""},
        {"a.b.x", false, true, "true", ""},
        {"a.s.x", true, true, "\"on\"", ""},
        {"a.i.x.y", true, true, "5", ""},
        {"a.arr[1].k", false, false, "\"v\"", ""},
        {"a.arr[1].k.z", false, true, "\"v\"", ""},
        {"a.arr[0].z", false, true, "1", ""},
        {"a.arr.k", false, false, "[1,{\"k\":\"v\"}]", ""},
        {"a.n.x", true, true, "null",
         R"({"a":{"arr":[1,{"k":"v"}],"b":true,"i":5,"n":{"x":null},"s":"on"}})"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.path) + (r.create ? " (create)" : ""));
        Json::Value root = Parse(doc);
        bool missing = !r.missing;
        const Json::Value& reached = GetJsonValueByPath(root, r.path, missing, r.create);
        EXPECT_EQ(r.missing, missing);
        EXPECT_EQ(std::string(r.reached) + "\n", JsonWrite(reached));
        EXPECT_EQ(std::string(*r.after ? r.after : doc) + "\n", JsonWrite(root));
        if (!r.create) {
            std::string out = "unset";
            EXPECT_EQ(!r.missing, GetJsonValueByPath(root, r.path, out, false));
            EXPECT_EQ(!r.missing, CheckJsonValueByPath(root, r.path));
            if (r.missing) {
                EXPECT_EQ("unset", out);
            }
        }
    }
    // The options check never overwrites a scalar on the way.
    Json::Value root = Parse(doc);
    Json::Value options("auto");
    EXPECT_EQ(-1, FillJsonValueByOptions(root, "a.s.mode", options, Json::Value()));
    EXPECT_EQ(std::string(doc) + "\n", JsonWrite(root));
}

TEST(DpJsonTest, StringFormAndCheck)
{
    Json::Value root = Parse(R"({"s":"on","i":-7,"u":18446744073709551615,"d":3.5,"o":{}})");
    std::string out = "unset";
    EXPECT_FALSE(GetJsonValueByPath(root, "nope", out, false));
    EXPECT_EQ("unset", out);
    EXPECT_TRUE(GetJsonValueByPath(root, "d", out, false));
    EXPECT_EQ("unset", out);
    EXPECT_TRUE(GetJsonValueByPath(root, "s", out, false));
    EXPECT_EQ("on", out);
    EXPECT_TRUE(GetJsonValueByPath(root, "i", out, false));
    EXPECT_EQ("-7", out);
    EXPECT_TRUE(GetJsonValueByPath(root, "u", out, false));
    EXPECT_EQ("18446744073709551615", out);
    EXPECT_TRUE(CheckJsonValueByPath(root, "o"));
    EXPECT_FALSE(CheckJsonValueByPath(root, "o.p"));
    EXPECT_FALSE(root["o"].isMember("p"));
}

TEST(DpJsonTest, FillByOptions)
{
    Json::Value root = Parse(R"({"img":{"mode":"off"}})");
    Json::Value single("auto");
    EXPECT_EQ(1, FillJsonValueByOptions(root, "img.wdr", single, Json::Value("def")));
    EXPECT_EQ("auto", root["img"]["wdr"].asString());
    EXPECT_TRUE(single.isArray());

    Json::Value list = Parse(R"(["on","off"])");
    EXPECT_EQ(0, FillJsonValueByOptions(root, "img.mode", list, Json::Value()));
    EXPECT_EQ("off", root["img"]["mode"].asString());
    root["img"]["mode"] = "dim";
    EXPECT_EQ(1, FillJsonValueByOptions(root, "img.mode", list, Json::Value()));
    EXPECT_EQ("on", root["img"]["mode"].asString());

    Json::Value none(Json::arrayValue);
    EXPECT_EQ(1, FillJsonValueByOptions(root, "img.new", none, Json::Value(5)));
    EXPECT_EQ(5, root["img"]["new"].asInt());
    EXPECT_EQ(1, FillJsonValueByOptions(root, "img.mode", none, Json::Value(5)));
    EXPECT_TRUE(root["img"]["mode"].isNull());
}
