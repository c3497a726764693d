#include "recorderhost/mediafetcher.h"

#include "owhttp.h"

struct MediaFetcher::Part {
};

MediaFetcher::MediaFetcher() = default;
MediaFetcher::~MediaFetcher() = default;

void MediaFetcher::SetConnParam(const char*, const char*, int, const char*, const char*, int, int) {}
int MediaFetcher::GetNextPart(unsigned& len, char*, unsigned, int& status)
{
    len = 0;
    status = MF_NO_PARAM;
    return -1;
}
int MediaFetcher::FetchContent(unsigned char*, unsigned) { return -1; }
int MediaFetcher::FetchFrontOpt(unsigned char*) { return -1; }
int MediaFetcher::FetchBackOpt(unsigned char*) { return -1; }
void MediaFetcher::OnReadFail() {}
void MediaFetcher::OnPartFail() {}
void MediaFetcher::SetOption(std::map<std::string, std::string>& options) { m_Options = options; }
int MediaFetcher::Connections() const { return m_Connections; }
std::map<std::string, std::string> MediaFetcher::Options() const { return m_Options; }
