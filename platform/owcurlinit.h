// The recorder's libcurl handle factory: a fresh easy handle per call (null on failure), which
// the caller configures and releases with curl_easy_cleanup.
#pragma once

#include <curl/curl.h>

CURL* OWCurlInit();
