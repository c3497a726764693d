// Records of the edge-storage clients: recording control (recordings and recording jobs),
// recording search (event searches, recorded span) and replay. Fields hold the XML texts
// unconverted (tokens, "true"/"false", numbers, xs:dateTime and xs:duration values).
#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

// ---- Recording control ----

struct OVF_REC_CONF {
    std::string SourceId;
    std::string Name;
    std::string Location;
    std::string Description;
    std::string Address;
    std::string Content;
    std::string MaximumRetentionTime;
};

struct OVF_REC_JOB_CONF {
    std::string RecordingToken;
    std::string Mode;
    std::string Priority;
    std::string SourceToken;  // the media profile that feeds the job
};

struct OVF_REC_JOB_ITEM {
    std::string JobToken;
    std::string RecordingToken;
    std::string Mode;
    std::string Priority;
    std::string SourceToken;
};

struct OVF_REC_JOB_MODE {
    std::string JobToken;
    std::string Mode;  // the mode to set, or the job's state as read
};

struct OVF_REC_OPTIONS {
    std::string JobSpare;
    std::string JobCompatibleSources;
    std::string TrackSpareTotal;
    std::string TrackSpareVideo;
    std::string TrackSpareAudio;
    std::string TrackSpareMetadata;
};

struct OVF_REC_SERV_CAP {
    std::string DynamicRecordings;
    std::string DynamicTracks;
    std::string Encoding;
    std::string MaxRate;
    std::string MaxTotalRate;
    std::string MaxRecordings;
    std::string MaxRecordingJobs;
    std::string Options;
};

struct OVF_REC_ITEM {
    std::string RecordingToken;
    std::vector<std::pair<std::string, std::string>> Tracks;  // (TrackToken, TrackType)
};

// ---- Recording search ----

// Empty optional fields (EndPoint, IncludedSources, IncludedRecordings, SearchFilter,
// MaxMatches) are left out of the request.
struct OVF_SEARCH_FIND_EVENTS {
    std::string StartPoint;
    std::string EndPoint;
    std::string IncludedSources;
    std::string IncludedRecordings;
    std::string SearchFilter;
    std::string IncludeStartState;
    std::string MaxMatches;
    std::string KeepAliveTime;
};

struct OVF_SEARCH_GET_RESULTS {
    std::string SearchToken;
    std::string MinResults;  // optional
    std::string MaxResults;  // optional
    std::string WaitTime;    // optional
};

struct OVF_SEARCH_EVENT_RESULT {
    std::string RecordingToken;
    std::string TrackToken;
    std::string Time;
    std::string Topic;
    std::string UtcTime;
    std::string PropertyOperation;
    std::list<std::pair<std::string, std::string>> Source;  // (Name, Value)
    std::list<std::pair<std::string, std::string>> Data;    // (Name, Value)
    std::string StartStateEvent;
};

struct OVF_SEARCH_EVENT_RESULTS {
    std::string SearchState;
    std::list<OVF_SEARCH_EVENT_RESULT> Results;  // appended to by each call
};

struct OVF_SEARCH_REC_SUMMARY {
    std::string DataFrom;
    std::string DataUntil;
};

// ---- Replay ----

struct OVF_REPLAY_REQ {
    std::string Protocol;  // "UDP", "RTSP", ...
    std::string RecordingToken;
};
