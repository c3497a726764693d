// Result codes of every driver operation that returns int.
#pragma once

enum RET_CAMAPI {
    RET_CAMAPI_SUCCESS = 0,
    RET_CAMAPI_FAIL = 1,            // general failure (also client failure, not found, URL too long, certificate)
    RET_CAMAPI_NOT_SUPPORT = 2,     // the driver does not implement the operation
    RET_CAMAPI_INVALID_PARAM = 3,   // bad argument (preset number or name, client parameters)
    RET_CAMAPI_CONNECT_FAIL = 4,    // the connection to the device failed
    RET_CAMAPI_UNAUTHORIZED = 5,    // the device refused the credentials
    RET_CAMAPI_RESPONSE_ERROR = 6,  // missing, unexpected or unparsable reply; also a redirect
    RET_CAMAPI_NO_CAPABILITY = 7,   // the capability lacks the feature or value
    RET_CAMAPI_KEY_NOT_FOUND = 8,   // a requested key is missing in the device's reply
};
