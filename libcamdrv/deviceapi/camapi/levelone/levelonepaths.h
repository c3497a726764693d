// The CGI paths the LevelOne drivers and the parameter dialects share: the group-4 parameter
// CGI (also spoken by the later group-5 cameras), the group-1 group pages and the group-2
// parameter tree. Each driver file names its own single-purpose CGIs.
#pragma once

namespace levelone {

// Group 4 (and the families that speak its CGI): "action=list&group=G[&group=H]" answers the
// groups' key=value lines, "action=update&K=V" changes them.
inline const char* const kGr4ParamCgi = "/cgi-bin/admin/param.cgi";
inline const char* const kGr4List = "/cgi-bin/admin/param.cgi?action=list&group=";
// Every update names the fixed pair first: the camera applies an update only with it.
inline const char* const kGr4Update = "/cgi-bin/admin/param.cgi?action=update&Image.I0.TriggerData.IOStatus=1";
// The fisheye settings go without the fixed pair.
inline const char* const kGr4PlainUpdate = "/cgi-bin/admin/param.cgi?action=update";
inline const char* const kGr4RootPrefix = "root.";

// Group 1: named groups of key=value parameters.
inline const char* const kGr1GetGroup = "/adm/get_group.cgi?group=";
inline const char* const kGr1SetGroup = "/adm/set_group.cgi?group=";
inline const char* const kGr1PtCtrl = "/pt/ptctrl.cgi";

// Group 2: the "root." tree.
inline const char* const kGr2ParamCgi = "/cgi-bin/admin/param";
inline const char* const kGr2List = "/cgi-bin/admin/param?action=list&group=";
inline const char* const kGr2Update = "/cgi-bin/admin/param?action=update";
inline const char* const kGr2PtzSet = "/cgi-bin/operator/ptzset";
inline const char* const kGr2PtzConfig = "/cgi-bin/operator/ptzconfig";

}  // namespace levelone
