// The exported functions as the recorder links them: every declaration of recorderdecls.h
// resolves in the built libraries (taking the address needs the symbol), and a few answer.
#include <gtest/gtest.h>

#include <cstring>

#include "recorderdecls.h"

namespace {

using StrIter = std::vector<std::string>::iterator;
using IntIter = std::vector<int>::iterator;

TEST(RecorderView, ExportedFunctionsResolve)
{
    const void* const addresses[] = {
        reinterpret_cast<const void*>(&String2StrList),
        reinterpret_cast<const void*>(&String2StrSet),
        reinterpret_cast<const void*>(&String2IntList),
        reinterpret_cast<const void*>(&String2IntVector),
        reinterpret_cast<const void*>(&String2StrVector),
        reinterpret_cast<const void*>(&String2StrPair),
        reinterpret_cast<const void*>(&ParseStrNumber),
        reinterpret_cast<const void*>(&GetFirstSubStr),
        reinterpret_cast<const void*>(&StrList2String),
        reinterpret_cast<const void*>(&StrVector2String),
        reinterpret_cast<const void*>(&IntList2String),
        reinterpret_cast<const void*>(
            static_cast<std::string (*)(StrIter, StrIter, std::string&)>(&Iter2String<StrIter>)),
        reinterpret_cast<const void*>(
            static_cast<std::string (*)(IntIter, IntIter, const std::string&)>(&Iter2String<IntIter>)),
        reinterpret_cast<const void*>(&IsValueInVector<std::string>),
        reinterpret_cast<const void*>(&FindSubStrInList),
        reinterpret_cast<const void*>(&Trim),
        reinterpret_cast<const void*>(&StripStr),
        reinterpret_cast<const void*>(&ReplaceSubstr),
        reinterpret_cast<const void*>(&StringEraseCharacter),
        reinterpret_cast<const void*>(&StringToUpperCase),
        reinterpret_cast<const void*>(&StringToLowerCase),
        reinterpret_cast<const void*>(static_cast<char* (*)(char*, const char*, unsigned)>(&Strncpy)),
        reinterpret_cast<const void*>(
            static_cast<char* (*)(char*, const std::string&, unsigned)>(&Strncpy)),
        reinterpret_cast<const void*>(&FindNearestValInIntVec),
        reinterpret_cast<const void*>(&itos),
        reinterpret_cast<const void*>(&ftos),
        reinterpret_cast<const void*>(&Dec2HexString),
        reinterpret_cast<const void*>(&StringHex2Decimal),
        reinterpret_cast<const void*>(&Bool2String),
        reinterpret_cast<const void*>(&String2Bool),
        reinterpret_cast<const void*>(&ULToLittleEndian),
        reinterpret_cast<const void*>(&USToLittleEndian),
        reinterpret_cast<const void*>(&CopyULtoBuf),
        reinterpret_cast<const void*>(&CopyUStoBuf),
        reinterpret_cast<const void*>(&convertToMarkdownTable),
        reinterpret_cast<const void*>(&JsonParse),
        reinterpret_cast<const void*>(&JsonWrite),
        reinterpret_cast<const void*>(&ArrayFormatData),
        reinterpret_cast<const void*>(
            static_cast<Json::Value& (*)(Json::Value&, const std::string&, bool&, bool)>(
                &GetJsonValueByPath)),
        reinterpret_cast<const void*>(
            static_cast<bool (*)(Json::Value&, const std::string&, std::string&, bool)>(
                &GetJsonValueByPath)),
        reinterpret_cast<const void*>(&CheckJsonValueByPath),
        reinterpret_cast<const void*>(&FillJsonValueByOptions),
        reinterpret_cast<const void*>(&FindKeyVal),
        reinterpret_cast<const void*>(&FindKeyValByLastSep),
        reinterpret_cast<const void*>(&FillKeyVal),
        reinterpret_cast<const void*>(&HttpBase64Encode),
        reinterpret_cast<const void*>(&HttpBase64EncodeUnsigned),
        reinterpret_cast<const void*>(&Base64Decode),
        reinterpret_cast<const void*>(&SHA1Init),
        reinterpret_cast<const void*>(&SHA1Update),
        reinterpret_cast<const void*>(&SHA1Final),
        reinterpret_cast<const void*>(&SHA1Transform),
        reinterpret_cast<const void*>(&GetMd5String),
        reinterpret_cast<const void*>(&GetHMacstr),
        reinterpret_cast<const void*>(&GenWSSEUsernameToken),
        reinterpret_cast<const void*>(&EncryptAESstr),
        reinterpret_cast<const void*>(&DecryptAESstr),
        reinterpret_cast<const void*>(&EncryptRSA),
        reinterpret_cast<const void*>(&ResoCmp),
        reinterpret_cast<const void*>(&GetFpsFullList),
        reinterpret_cast<const void*>(&AddResoFpsPairToMap),
        reinterpret_cast<const void*>(&GetNICCnt),
        reinterpret_cast<const void*>(&GetLocalhostFirstNicMacIP),
        reinterpret_cast<const void*>(&GetNXAddrForNtpService),
        reinterpret_cast<const void*>(&GetMacWithSymbol),
        reinterpret_cast<const void*>(&IsValidIPAddress),
        reinterpret_cast<const void*>(&SetFileOwnerToOW),
        reinterpret_cast<const void*>(&GetValidCapability),
        reinterpret_cast<const void*>(&CountOne),
        reinterpret_cast<const void*>(&CalcKorvcamMDSize),
        reinterpret_cast<const void*>(&CalcKorvcamOWRDetMDSize),
        reinterpret_cast<const void*>(&GetKorvcamMDArray),
        reinterpret_cast<const void*>(&GetRetrieveSettingIdx),
        reinterpret_cast<const void*>(&IsValidRetrieveSettingIdx),
        reinterpret_cast<const void*>(&SetRetrieveSettingIdx),
        reinterpret_cast<const void*>(&ClearRetrieveSettingIdx),
        reinterpret_cast<const void*>(&GetValidDayToNightThreshold),
        reinterpret_cast<const void*>(&GetValidNightToDayThreshold),
        reinterpret_cast<const void*>(static_cast<int (*)(std::string)>(&GetVideoType)),
        reinterpret_cast<const void*>(static_cast<std::string (*)(int)>(&GetVideoType)),
        reinterpret_cast<const void*>(static_cast<int (*)(std::string)>(&GetAudioType)),
        reinterpret_cast<const void*>(static_cast<std::string (*)(int)>(&GetAudioType)),
        reinterpret_cast<const void*>(static_cast<int (*)(std::string)>(&GetStreamingType)),
        reinterpret_cast<const void*>(static_cast<std::string (*)(int)>(&GetStreamingType)),
        reinterpret_cast<const void*>(static_cast<bool (*)(char*, int)>(&HasKorvcamEvent)),
        reinterpret_cast<const void*>(static_cast<bool (*)(char*, int, int)>(&HasKorvcamEvent)),
        reinterpret_cast<const void*>(&GetTimeDiff),
        reinterpret_cast<const void*>(&GetISO8601TimeText),
        reinterpret_cast<const void*>(&GetStrfTime),
        reinterpret_cast<const void*>(&GetTimeByTimeZone),
        reinterpret_cast<const void*>(&DPCommonUtils::URLDecode),
        reinterpret_cast<const void*>(&DPCommonUtils::urlEncoding),
        reinterpret_cast<const void*>(&DPCommonUtils::IsIntegerString),
        reinterpret_cast<const void*>(&DPCommonUtils::GetISO8601TmSec),
        reinterpret_cast<const void*>(&DPCommonUtils::SafeSleep),
        reinterpret_cast<const void*>(&DPCommonUtils::GetResoWidthStr),
        reinterpret_cast<const void*>(&DPCommonUtils::GetResoWidth),
        reinterpret_cast<const void*>(&DPCommonUtils::GetResoHeightStr),
        reinterpret_cast<const void*>(&DPCommonUtils::GetResoHeight),
        reinterpret_cast<const void*>(&DPCommonUtils::GetVendorModel),
        reinterpret_cast<const void*>(&DPCommonUtils::GetOWTimeZoneTZDB),
        reinterpret_cast<const void*>(&DPCommonUtils::GetKorvCamTimeZoneByNAS),
        reinterpret_cast<const void*>(&DPCommonUtils::IsAllDigit),
        reinterpret_cast<const void*>(&DPCommonUtils::OWIsDigit),
        reinterpret_cast<const void*>(&GetDeviceCapFuncTable),
        reinterpret_cast<const void*>(&GetStreamCapFuncTable),
        reinterpret_cast<const void*>(&GetDeviceAPIFuncTable),
        reinterpret_cast<const void*>(&DeviceCapFactory),
        reinterpret_cast<const void*>(&ReleaseCamCap),
    };
    for (const void* address : addresses) {
        EXPECT_NE(nullptr, address);
    }
}

// Stores a member pointer where the compiler cannot see it unused, so that the member's symbol
// is referenced and must resolve.
template <typename T>
bool Keep(const T& value)
{
    static volatile unsigned char sink[sizeof(T)];
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
    bool any = false;
    for (size_t i = 0; i < sizeof(T); ++i) {
        sink[i] = bytes[i];
        any = any || sink[i] != 0;
    }
    return any;
}

TEST(RecorderView, HttpClientMembersResolve)
{
    using Client = DPNet::OWHttpClient;
    void (Client::*initAll)(std::string, std::string, int, std::string, std::string, int, bool, bool,
                            bool, DPNet::HTTP_VERSION, std::string, bool, bool, bool, std::string,
                            const Json::Value&, DPNet::TLS_VERSION) = &Client::Init;
    void (Client::*initParam)(const DPNet::HttpClientParam&) = &Client::Init;
    EXPECT_TRUE(Keep(initAll));
    EXPECT_TRUE(Keep(initParam));
    EXPECT_TRUE(Keep(&Client::GetReqAuthStr));
    EXPECT_TRUE(Keep(&Client::GetHttpContent));
    EXPECT_TRUE(Keep(&Client::InitSocket));
    EXPECT_TRUE(Keep(&Client::FreeSocket));
    EXPECT_TRUE(Keep(&Client::GenBasicAccessAuth));
    EXPECT_TRUE(Keep(&Client::ToHashStr));
    EXPECT_TRUE(Keep(&Client::CheckResponse));
    EXPECT_TRUE(Keep(&DPNet::HttpClientParam::Init));
}

TEST(RecorderView, FunctionsAnswerThroughTheWrittenSignatures)
{
    std::list<int> ints{1, -2, 3};
    EXPECT_EQ("1,-2,3", IntList2String(ints, ","));
    std::vector<std::string> words{"a", "b"};
    std::string sep = "/";
    EXPECT_EQ("a/b", Iter2String(words.begin(), words.end(), sep));
    std::vector<int> numbers{4, 5};
    EXPECT_EQ("4 5", Iter2String(numbers.begin(), numbers.end(), std::string(" ")));
    EXPECT_TRUE(IsValueInVector<std::string>(words, "b"));

    Json::Value value(Json::objectValue);
    value["b"] = 1;
    EXPECT_EQ("{\"b\":1}\n", JsonWrite(value));

    char buf[4] = {};
    CopyULtoBuf(buf, ULToLittleEndian(0x11223344ul));
    EXPECT_EQ(0, memcmp(buf, "\x44\x33\x22\x11", 4));

    EXPECT_EQ(15.0, GetTimeDiff(10, 25));
    EXPECT_EQ("2024-01-02T03:04:05Z", GetISO8601TimeText(1704164645L));
    EXPECT_EQ("20240102", GetStrfTime("%Y%m%d", 1704164645L));
    EXPECT_EQ(1700000000L + 20700, GetTimeByTimeZone(TZ_TYPE_DLINK_NIPCA, 59, 1700000000L));

    std::string found;
    EXPECT_EQ(0, FindKeyVal("a=1\nb=2", "b", found, "=", "\n", false));
    EXPECT_EQ("2", found);
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", GetMd5String(""));
    EXPECT_EQ(4, CountOne(0xF0u));
    EXPECT_EQ("00:11:22:AA:BB:CC", GetMacWithSymbol("001122AABBCC"));

    EXPECT_EQ(1920, DPCommonUtils::GetResoWidth("1920x1080"));
    EXPECT_EQ(1577836800, DPCommonUtils::GetISO8601TmSec("20200101T000000Z"));
    EXPECT_EQ("a%20b/c", DPCommonUtils::urlEncoding("a b/c", "/"));
}

TEST(RecorderView, ServiceBaseMadeFromTheWrittenRecord)
{
    OnvifServiceBase client;
    EXPECT_FALSE(client.IsSupported());
    client.SetUpdateSendSoapOrder(true);
    xmlDocPtr reply = nullptr;
    EXPECT_EQ(0, client.SendSOAPMsg("<GetNTP/>", reply, 10, ""));  // unbound: nothing is sent
    OVF_HEADER_INFO info;
    info.strAction = "urn:act";
    info.listNsPair.push_back({"tns1", "http://www.onvif.org/ver10/topics"});
    EXPECT_EQ(0, client.SendSOAPMsg("<Renew/>", reply, info, true));
    EXPECT_EQ(0, client.SendSOAPMsg(reply, reply));
    EXPECT_EQ(nullptr, reply);
    const std::string env = client.GenSOAPMsg("<Renew/>", info, false);
    EXPECT_NE(std::string::npos, env.find("xmlns:tns1=\"http://www.onvif.org/ver10/topics\""));
    EXPECT_NE(std::string::npos, env.find("<a:Action s:mustUnderstand=\"1\">urn:act</a:Action>"));
    client.UpdateServiceParam(nullptr, "/onvif/event_service", "2", "60");
    EXPECT_TRUE(client.IsSupported());

    using Base = OnvifServiceBase;
    int (Base::*tokenText)(const std::string&, xmlDocPtr&, int, const std::string&) = &Base::SendWSTokenSOAPMsg;
    int (Base::*tokenHeader)(const std::string&, xmlDocPtr&, const OVF_HEADER_INFO&, bool) = &Base::SendWSTokenSOAPMsg;
    int (Base::*tokenDoc)(xmlDocPtr&, xmlDocPtr&) = &Base::SendWSTokenSOAPMsg;
    int (Base::*digestText)(const std::string&, xmlDocPtr&, int, const std::string&) = &Base::SendDigestSOAPMsg;
    int (Base::*digestHeader)(const std::string&, xmlDocPtr&, const OVF_HEADER_INFO&, bool) = &Base::SendDigestSOAPMsg;
    int (Base::*digestDoc)(xmlDocPtr&, xmlDocPtr&) = &Base::SendDigestSOAPMsg;
    std::string (Base::*plain)(const std::string&, bool, const std::string&) = &Base::GenSOAPMsg;
    EXPECT_TRUE(Keep(tokenText) && Keep(tokenHeader) && Keep(tokenDoc) && Keep(digestText) &&
                Keep(digestHeader) && Keep(digestDoc) && Keep(plain));
    EXPECT_TRUE(Keep(&Base::UpdateSoapSenderList) && Keep(&Base::GetAuthMethodList) &&
                Keep(&Base::InitSoapSenderList) && Keep(&Base::GetRetStatusFromContent) &&
                Keep(&Base::IsSOAPFaultMsg) && Keep(&Base::RemoveWSToken) &&
                Keep(&Base::RegistNsForONVIF) && Keep(&Base::GetXmlNodeSet) &&
                Keep(&Base::GetRelativeLocalNamePath));
}

}  // namespace
