// The group-4 parameter page as the driver's files edit it (kit::ParamEdit over the param.cgi
// page): read by one listing, written by one update of the changed keys in byte order after
// the fixed pair.
#pragma once

#include <memory>
#include <string>

namespace kit {
class ParamEdit;
class ParamPage;
}  // namespace kit

namespace levelone {

// The page of a listing. With `blDropRoot` a key read as "root.K" is written as "K" (keys read
// without the prefix are written as read); `updatePath` is the update the changes go to.
std::unique_ptr<kit::ParamPage> Gr4EditPage(const std::string& listPath, const std::string& keepChars,
                                            bool blDropRoot = true, const std::string& updatePath = "");
// The value of a key on the edit's page read; "" for a key the listing lacks.
std::string Gr4Now(kit::ParamEdit& edit, const std::string& key);

}  // namespace levelone
