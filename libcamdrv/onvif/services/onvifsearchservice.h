// OnvifRecSearchService: the client of a camera's ONVIF recording search service
// (ver10/search): event searches over the camera's recordings (FindEvents, then
// GetEventSearchResults with the search token until the search state is "Completed") and the
// time span of the recorded data.
//
// Every operation returns the result of its SOAP exchange (0, 2, 3, 4, 5); reading the reply
// never changes it, and a value the reply lacks is logged and left empty. Replies are read by
// local name, whatever prefixes the camera uses.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "onvif/soap/onvifservicebase.h"
#include "onvif/records/ovfrecordsrecording.h"
#include "owexport.h"

class OW_EXPORT OnvifRecSearchService : public OnvifServiceBase {
public:
    OnvifRecSearchService();
    ~OnvifRecSearchService() override;

    int FindEvents(const OVF_SEARCH_FIND_EVENTS& find, std::string& searchToken);
    // Sets SearchState and appends this reply's results.
    int GetEventSearchResults(const OVF_SEARCH_GET_RESULTS& req, OVF_SEARCH_EVENT_RESULTS& results);
    int GetRecordingSummary(OVF_SEARCH_REC_SUMMARY& summary);

private:
    void ParseResult(xmlNodePtr node, OVF_SEARCH_EVENT_RESULT& result);
    void ParseEvent(xmlNodePtr node, OVF_SEARCH_EVENT_RESULT& result);
};
