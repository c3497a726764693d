// Masking of secrets in log lines (MaskSecret, owhttp.h, masks a password or token): where a
// secret counts as a value, and which parameter names name a secret.
#pragma once

#include <string>

#include "owexport.h"

namespace DPNet {

// MaskSecret masks an occurrence of the secret only where it stands as a value: inside a name
// (a key before "=", a quoted JSON member name, an XML tag name, a header name) it is a part of
// that name and stays.

// Whether a parameter, member or field name names a secret: it holds "pass", "pwd", "token",
// "secret", "sessionid" or "session_id" (any case), is "session", or its last word is "auth" or
// "authorization" ("authMethod" names none).
OW_EXPORT bool IsSecretParamName(const std::string& name);
// `text` with the value of every key=value pair whose key names a secret masked (up to the
// next "&", ";", blank, quote or line end), for log lines of URLs, queries and forms.
OW_EXPORT std::string MaskSecretParams(const std::string& text);

}  // namespace DPNet
