// A service client bound to a SOAP fake camera through the test transport.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "soapdevice.h"
#include "soaptesttransport.h"

template <typename Client>
struct SoapRig {
    owtest::SoapDevice cam{"admin", "secret"};
    SoapTestTransport transport{cam.Port(), "admin", "secret"};
    Client client;

    // A camera that accepts the token or (else) HTTP Digest, serving `path`.
    SoapRig(const char* path, bool tokenCam, owtest::SoapForm form, const char* major,
            const char* minor)
    {
        cam.Serve(path);
        cam.SetForm(form);
        cam.AcceptToken(tokenCam);
        cam.AcceptDigest(!tokenCam);
        client.UpdateServiceParam(SoapTestTransport::Owner(), path, major, minor);
    }
    // The one answered call of an operation.
    owtest::SoapCall Only(const std::string& op)
    {
        auto calls = cam.Answered(op);
        EXPECT_EQ(1u, calls.size()) << op;
        return calls.empty() ? owtest::SoapCall() : calls[0];
    }
};
