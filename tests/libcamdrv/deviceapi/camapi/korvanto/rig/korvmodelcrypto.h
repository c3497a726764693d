// The own-camera model's RSA side: a key pair made by the test and the decryption of the
// "_CIPHER" texts the driver sends (Base64 of RSAES-PKCS1-v1_5).
#pragma once

#include <string>

namespace owtest {

// A fresh 2048-bit key pair as PEM texts.
void MakeRsaKeyPair(std::string& privatePem, std::string& publicPem);
// The plain text of a cipher text; "" when it does not decrypt.
std::string DecryptCipher(const std::string& privatePem, const std::string& base64);

}  // namespace owtest
