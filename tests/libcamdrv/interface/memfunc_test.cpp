// unity: alone (specialises a template of the code under test at file level)
#include <gtest/gtest.h>
#include <json/json.h>

#include <list>
#include <string>

#include "interface/memfunc.h"
#include "logcapture.h"

namespace {

struct Record {
    std::string a;
    int b = 0;
};

class Target : public DPObjectBase {
public:
    virtual int Count(int& out) { out = 41; return 7; }
    std::string Name(std::string text) { text += "!"; m_Seen = text; return text; }
    std::list<int> List() { return {1, 2}; }
    Json::Value Doc() { Json::Value v; v["k"] = 1; return v; }
    Record Rec() { return Record{"x", 3}; }
    bool Flag() const { return true; }
    void Touch(int& n) { ++n; }
    // Reads a member of what a device sent as an object, as a careless driver would.
    int ReadReply(const Json::Value& reply) { return reply["code"].asInt(); }
    std::string Grow(size_t n) { return std::string().append(n, 'x'); }
    std::string m_Seen;
};

class Derived : public Target {
public:
    int Count(int& out) override { out = 99; return 8; }
};

class Other : public DPObjectBase {};

struct TagA {};
struct TagB {};
struct TagCodes {};

}  // namespace

template <>
struct ThrowResult<TagCodes, int> {
    static int Value() { return 6; }
};

namespace {

MemFuncTable MakeTable()
{
    MemFuncTable t;
    MEMFUNC_BIND(t, TagA, 0, &Target::Count);
    MEMFUNC_BIND(t, TagA, 1, &Target::Name);
    MEMFUNC_BIND(t, TagA, 2, &Target::List);
    MEMFUNC_BIND(t, TagA, 3, &Target::Doc);
    MEMFUNC_BIND(t, TagA, 4, &Target::Rec);
    MEMFUNC_BIND(t, TagA, 5, &Target::Flag);
    MEMFUNC_BIND(t, TagA, 7, &Target::Touch);
    return t;
}

}  // namespace

TEST(MemFuncTest, CallsTheBoundMemberAndTheOverride)
{
    const MemFuncTable t = MakeTable();
    Target base;
    Derived derived;
    int out = 0;
    EXPECT_EQ(7, (InvokeMemFunc<int, int&>(&t, 0, &base, out)));
    EXPECT_EQ(41, out);  // an out-parameter reaches the caller
    EXPECT_EQ(8, (InvokeMemFunc<int, int&>(&t, 0, &derived, out)));
    EXPECT_EQ(99, out);
    EXPECT_TRUE((InvokeMemFunc<bool>(&t, 5, &base)));
    int n = 1;
    InvokeMemFunc<void, int&>(&t, 7, &base, n);
    EXPECT_EQ(2, n);
}

TEST(MemFuncTest, ByValueArgumentsAreCopies)
{
    const MemFuncTable t = MakeTable();
    Target obj;
    std::string mine = "abc";
    EXPECT_EQ("abc!", (InvokeMemFunc<std::string, std::string>(&t, 1, &obj, mine)));
    EXPECT_EQ("abc", mine);
    EXPECT_EQ("abc!", obj.m_Seen);
}

// A null object or an object of another class: nothing is called and the result type's
// default comes back, whatever the type.
TEST(MemFuncTest, NullOrForeignObjectGivesTheDefault)
{
    const MemFuncTable t = MakeTable();
    Other other;
    for (DPObjectBase* obj : {static_cast<DPObjectBase*>(nullptr), static_cast<DPObjectBase*>(&other)}) {
        int out = 5;
        EXPECT_EQ(0, (InvokeMemFunc<int, int&>(&t, 0, obj, out)));
        EXPECT_EQ(5, out);
        EXPECT_EQ("", (InvokeMemFunc<std::string, std::string>(&t, 1, obj, std::string("z"))));
        EXPECT_TRUE((InvokeMemFunc<std::list<int>>(&t, 2, obj)).empty());
        EXPECT_TRUE((InvokeMemFunc<Json::Value>(&t, 3, obj)).isNull());
        const Record r = InvokeMemFunc<Record>(&t, 4, obj);
        EXPECT_EQ("", r.a);
        EXPECT_EQ(0, r.b);
        EXPECT_FALSE((InvokeMemFunc<bool>(&t, 5, obj)));
        // Also straight through the delegate, as a caller that kept the entry does.
        auto* iface = CastMemFunc<int, int&>(t.at(0));
        ASSERT_NE(nullptr, iface);
        EXPECT_EQ(0, iface->Invoke(obj, out));
    }
}

TEST(MemFuncTest, WrongSignatureOrMissingIdFindsNoDelegate)
{
    const MemFuncTable t = MakeTable();
    Target obj;
    EXPECT_EQ(nullptr, (CastMemFunc<int, const int&>(t.at(0))));
    EXPECT_EQ(nullptr, (CastMemFunc<std::string, const std::string&>(t.at(1))));
    EXPECT_EQ(0, (InvokeMemFunc<std::string, const std::string&>(&t, 1, &obj, "a")).size());
    const std::size_t size = t.size();
    EXPECT_EQ(nullptr, FindMemFunc(&t, 6));
    EXPECT_EQ(0, (InvokeMemFunc<int>(&t, 6, &obj)));
    EXPECT_EQ(size, t.size());
}

TEST(MemFuncTest, EveryIdHasItsOwnDelegateBuiltOnce)
{
    const MemFuncTable a = MakeTable();
    const MemFuncTable b = MakeTable();
    EXPECT_EQ(a, b);  // the same static delegates on every build
    MemFuncTable other;
    MEMFUNC_BIND(other, TagB, 0, &Target::Count);
    MEMFUNC_BIND(other, TagB, 9, &Target::Count);
    EXPECT_NE(other.at(0), other.at(9));
    EXPECT_NE(a.at(0), other.at(0));
}

// A member that throws (jsoncpp over a reply of the wrong shape, the standard library): the
// exception stays inside the delegate, the table's failure result comes back and is logged.
TEST(MemFuncTest, ExceptionOfTheMemberBecomesTheFailureResult)
{
    MemFuncTable t;
    MEMFUNC_BIND(t, TagA, 0, &Target::ReadReply);
    MEMFUNC_BIND(t, TagA, 1, &Target::Grow);
    MEMFUNC_BIND(t, TagCodes, 2, &Target::ReadReply);
    Target obj;
    Json::Value good;
    good["code"] = 4;
    const Json::Value odd[] = {Json::Value(Json::arrayValue), Json::Value("text"), Json::Value(3)};
    for (const Json::Value& reply : odd) {
        owtest::LogCapture logs;
        EXPECT_EQ(0, (InvokeMemFunc<int, const Json::Value&>(&t, 0, &obj, reply)));
        EXPECT_EQ(6, (InvokeMemFunc<int, const Json::Value&>(&t, 2, &obj, reply)));
        EXPECT_TRUE(logs.Contains("Table function failed with an exception: ")) << logs.Text();
    }
    Json::Value wrongType;
    wrongType["code"] = "abc";
    EXPECT_EQ(6, (InvokeMemFunc<int, const Json::Value&>(&t, 2, &obj, wrongType)));
    EXPECT_EQ(4, (InvokeMemFunc<int, const Json::Value&>(&t, 2, &obj, good)));
    EXPECT_EQ("", (InvokeMemFunc<std::string, size_t>(&t, 1, &obj, std::string().max_size() + 1)));
    EXPECT_EQ("xx", (InvokeMemFunc<std::string, size_t>(&t, 1, &obj, 2)));
}
