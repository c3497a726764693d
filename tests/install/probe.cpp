// Built against the installed package through pkg-config: loads a model of the fixture
// catalog with DevCapHandler and prints what it read.
#include <cstdio>

#include "devcaphandler.h"
#include "owpaths.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    OWPaths::SetRedirectRoot(argv[1]);
    DevCapHandler cap;
    Json::Value opts;
    opts["vendor"] = "Acme";
    opts["model"] = "AC-100";
    const int ret = cap.Load(1, opts, "");
    printf("%d %s %s %zu\n", ret, cap.GetVendor().c_str(), cap.GetModel().c_str(), cap.GetStmCapList().size());
    return ret == 0 && cap.GetModel() == "AC-100" ? 0 : 1;
}
