// Maintenance: restart, reset, firmware and certificate files, and the SD card.
#include <json/json.h>

#include <set>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"

namespace {

const std::set<std::string> kCardIdle{"", "ERROR", "DEACTIVE", "UNMOUNTED"};
const std::set<std::string> kCardBusy{"FORMATING", "FIXING"};

std::string CardStatus(const Json::Value& card)
{
    return card.isObject() && card["status"].isString() ? card["status"].asString() : "";
}

// A command the camera answers "OK" when it took it: anything else is a refusal (3).
int OkOr3(int ret, const std::string& reply)
{
    return ret != 0 ? ret : reply == "OK" ? 0 : RET_CAMAPI_INVALID_PARAM;
}

}  // namespace

int KorvantoAPI::RestartCam()
{
    std::string reply;
    const int ret = SendSocketPut("maintenance/reboot", reply);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Faild to restart camera. [%d]\n", ret);
    }
    return OkOr3(ret, reply);
}

int KorvantoAPI::ResetCam(const std::string& kind)
{
    std::string reply;
    const int ret = SendSocketJsonPut("maintenance/reset", Json::Value(kind), reply);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to reset camera. [%d]\n", ret);
        return ret;
    }
    if (reply != "OK") {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int seconds = 0;
    if (m_DevCap.GetApiSpecifiedVal("RESET_WAIT_SECONDS", seconds)) {
        const kit::WaitAfterChange resetWait(seconds);
        resetWait();
    }
    return 0;
}

int KorvantoAPI::UpgradeByFile(const std::string& file, bool useDevKey)
{
    const std::string resource = std::string("maintenance/firmware/upgrade") + (useDevKey ? "?useDevKey=true" : "");
    std::string reply;
    const int ret = SendHttpFormDataFilePut("korv-api/" + resource, file, reply, 900, "sendfile");
    if (ret != 0 || reply != "OK") {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to upgrade by file. [%d] [%s]\n", ret, reply.c_str());
    }
    return OkOr3(ret, reply);
}

int KorvantoAPI::UploadCertFile(const std::string& kind, const std::string& file)
{
    const char* part = kind == "upload_key" ? "client.p12" : kind == "upload_cert" ? "ca.pem" : nullptr;
    if (!part) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string resource = "security/ca/" + kind;
    std::string reply;
    const int ret = SendHttpFormDataFilePut("korv-api/" + resource, file, reply, 30, part);
    if (ret != 0 || reply != "OK") {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to upload cert file. [%d] [%s] [%s]\n", ret, reply.c_str(), resource.c_str());
    }
    return OkOr3(ret, reply);
}

int KorvantoAPI::DeleteCertFile(const std::string& kind)
{
    const std::string resource = "security/ca/" + kind;
    std::string reply;
    const int ret = SendHttpDelete("korv-api/" + resource, reply, "\"\"", "application/xml; charset=UTF-8", 10);
    if (ret != 0 || reply != "OK") {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to delete cert file. [%d] [%s] [%s]\n", ret, reply.c_str(), resource.c_str());
    }
    return OkOr3(ret, reply);
}

int KorvantoAPI::CheckSDCardStatus(Json::Value& status)
{
    Json::Value card;
    const int ret = SendJsonGet("recording/sd_card", card, 10);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    const std::string st = CardStatus(card);
    if (kCardIdle.count(st) || kCardBusy.count(st)) {
        return 0;
    }
    if (card.isMember("health")) {
        status["health"] = card["health"].isString() ? card["health"].asString() : kit::JsonText(card["health"]);
    }
    if (st == "WRITE_ERROR") {
        status["blReadOnly"] = true;
    }
    if (card.isMember("capacity")) {
        const Json::Value& cap = card["capacity"];
        status["storageSize"] = cap["total_size"].isNumeric() ? cap["total_size"].asInt64() : 0;
        status["usedSize"] = cap["used_size"].isNumeric() ? cap["used_size"].asInt64() : 0;
        status["isNormal"] = status["storageSize"].asInt64() > 0;
    }
    return 0;
}

int KorvantoAPI::FormatSdCard(int& outcome)
{
    outcome = 1;
    Json::Value card;
    int ret = SendGet("recording/sd_card", card, 10);
    if (ret != 0) {
        return ret;
    }
    const std::string st = CardStatus(card);
    if (kCardIdle.count(st)) {
        return 0;
    }
    if (kCardBusy.count(st)) {
        outcome = 2;
        return 0;
    }
    if ((ret = SendEmptyPut("recording/sd_card/format")) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to format sd card. [%d]\n", ret);
        return ret;
    }
    outcome = 0;
    return 0;
}

int KorvantoAPI::MountSDCard(bool mount, int& outcome)
{
    const std::string action = mount ? "mount" : "unmount";
    Json::Value card;
    int ret = SendGet("recording/sd_card", card, 10);
    if (ret != 0) {
        return ret;
    }
    const std::string st = CardStatus(card);
    if (st.empty() || st == "ERROR" || kCardBusy.count(st)) {
        outcome = 1;
        return 0;
    }
    if (st == "DEACTIVE") {
        outcome = 3;
        return 0;
    }
    if ((!mount && st == "UNMOUNTED") || (mount && st != "UNMOUNTED")) {
        outcome = 2;
        return 0;
    }
    std::string reply;
    if ((ret = SendSocketPut("recording/sd_card/" + action, reply)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Faild to \"%s\" SD Card. [%d]\n", action.c_str(), ret);
        return ret;
    }
    outcome = reply == "0\r\n" ? 0 : 1;
    return 0;
}
