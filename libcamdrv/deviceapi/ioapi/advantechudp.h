// The UDP ASCII command protocol of Advantech I/O modules of the first generation, shared by
// the driver (ADVANTECH_IO) and the digital-input detector. Every command is one datagram
// ending in a carriage return, every reply one datagram of text; the module address is "01".
#pragma once

#include <map>
#include <string>
#include <utility>

#include "owexport.h"

namespace DPNet {
class OWSocket;
}

namespace advantech {

// Read the input and output status; the reply is "!01" and a hexadecimal status number.
OW_EXPORT extern const char* const kStatusCommand;
// Read the input configuration; the reply is "!01" and two characters per channel.
OW_EXPORT extern const char* const kConfigCommand;

// The password as the module wants it: 8 bytes, each 0x3F or 0xBF minus the password byte,
// 0x0E after the end of the password.
OW_EXPORT std::string EncodePassword(const std::string& password);
OW_EXPORT std::string PasswordCommand(const std::string& password);
// Switches output `number` (as the recorder passes it) on or off.
OW_EXPORT std::string SwitchOutputCommand(int number, bool blOn);

// One command datagram on a freshly connected socket and one reply of at most 128 bytes (cut
// at its first zero byte): 0, or 4 when nothing could be sent or nothing came back. `logSource`
// names the caller's source file in the log; the password command is never logged.
OW_EXPORT int Exchange(DPNet::OWSocket& socket, const std::string& command, std::string& reply,
                       const char* logSource);

// The status number after "!01" (only its first four digits with `blV2`): 0, or 1 when the
// reply has no "!01".
OW_EXPORT int ParseStatus(const std::string& reply, bool blV2, int& value);
// Bit of the first output in the status number: the input count, rounded up to a multiple of
// four with `blV2`.
OW_EXPORT int FirstOutputBit(int inputs, bool blV2);
// The configuration text after "!01" without the reply's line end; false without "!01".
OW_EXPORT bool ConfigText(const std::string& reply, std::string& config);
// The normal state of input `index` in the configuration ("80" is 1, inverted with `blReverse`).
OW_EXPORT int InputNormalState(const std::string& config, int index, bool blReverse);
// The configuration with the channels of `settings` edited: "00" for an output, "80" or "00"
// for an input by its normal state; channels beyond the module's text are skipped.
OW_EXPORT std::string EditConfig(std::string config, const std::map<int, std::pair<int, int>>& settings,
                                 bool blReverse);

}  // namespace advantech
