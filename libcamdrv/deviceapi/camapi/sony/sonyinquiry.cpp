// The Sony inquiry and command requests, and the inquiry group as a settings page.
#include "deviceapi/camapi/sony/sonyinquiry.h"

#include <algorithm>

#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace sony {

namespace {

const char kSonyInquiry[] = "/command/inquiry.cgi?inq=";
const char kSonyCommand[] = "/command/";
// Resolutions go out as "1920,1080" and ranges as "1,10".
const std::string kSonyKeepChars = ",";

std::string SonyTrimmed(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return "";
    }
    std::string out = text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
    for (const char quote : {'\'', '"'}) {
        if (out.size() >= 2 && out.front() == quote && out.back() == quote) {
            out = out.substr(1, out.size() - 2);
        }
    }
    return out;
}

kit::RequestOptions SonyRequestOptions()
{
    return kit::RequestOptions().Timeout(10).CredFirst(true);
}

class SonyInquiryPage : public kit::ParamPage {
public:
    SonyInquiryPage(std::string group, std::string page, int timeout, int replyBytes, std::string keep)
        : m_Group(std::move(group)), m_CmdPage(std::move(page)), m_Timeout(timeout), m_ReplyBytes(replyBytes),
          m_Keep(std::move(keep))
    {
    }

    int Read(DeviceAPI& api, const std::vector<std::string>&) override
    {
        return Inquire(api, m_Group, m_Reply, m_Timeout, m_ReplyBytes);
    }
    bool Find(const std::string& key, std::string& value) override { return FindReplyValue(m_Reply, key, value); }
    int Write(DeviceAPI& api, const kit::ChangeList& changes) override
    {
        Pairs pairs(changes.begin(), changes.end());
        std::sort(pairs.begin(), pairs.end(),
                  [](const Pairs::value_type& a, const Pairs::value_type& b) { return a.first < b.first; });
        return Command(api, m_CmdPage, pairs, m_Keep);
    }

private:
    std::string m_Group;
    std::string m_CmdPage;
    int m_Timeout;
    int m_ReplyBytes;
    std::string m_Keep;
    std::string m_Reply;
};

}  // namespace

bool FindReplyValue(const std::string& reply, const std::string& name, std::string& value)
{
    size_t pos = 0;
    while (pos <= reply.size()) {
        const size_t end = reply.find_first_of("&\n", pos);
        const std::string entry = reply.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        const size_t eq = entry.find('=');
        if (eq != std::string::npos && SonyTrimmed(entry.substr(0, eq)) == name) {
            value = SonyTrimmed(entry.substr(eq + 1));
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    return false;
}

int Inquire(DeviceAPI& api, const std::string& group, std::string& reply, int timeout, int replyBytes)
{
    reply.clear();
    return kit::Get(api, kSonyInquiry + group, reply, SonyRequestOptions().Timeout(timeout).ReplyBytes(replyBytes));
}

int GetValue(DeviceAPI& api, const std::string& group, const std::string& name, std::string& value)
{
    std::string reply;
    const int ret = Inquire(api, group, reply);
    if (ret != 0) {
        return ret;
    }
    return FindReplyValue(reply, name, value) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int Command(DeviceAPI& api, const std::string& page, const Pairs& pairs, const std::string& keep)
{
    kit::QueryBuilder query(kSonyKeepChars + keep);
    for (const auto& kv : pairs) {
        query.Add(kv.first, kv.second);
    }
    const int ret = kit::Get(api, query.AppendTo(kSonyCommand + page), SonyRequestOptions());
    // The command pages answer with an empty body or none at all.
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

int ReadValues(DeviceAPI& api, const std::string& group, std::map<std::string, std::string>& values, int timeout,
               int replyBytes)
{
    std::string reply;
    const int ret = Inquire(api, group, reply, timeout, replyBytes);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : values) {
        if (!FindReplyValue(reply, kv.first, kv.second)) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
    }
    return 0;
}

int WriteValues(DeviceAPI& api, const std::string& page, const std::map<std::string, std::string>& values)
{
    return Command(api, page, Pairs(values.begin(), values.end()));
}

std::unique_ptr<kit::ParamPage> InquiryPage(const std::string& group, const std::string& page, int timeout,
                                            int replyBytes, const std::string& keep)
{
    return std::unique_ptr<kit::ParamPage>(new SonyInquiryPage(group, page, timeout, replyBytes, keep));
}

}  // namespace sony
