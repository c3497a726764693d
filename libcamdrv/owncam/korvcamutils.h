// Helpers for the maker's own cameras: their event messages (event bits and the motion grid),
// motion-grid sizes, the index list of settings the driver reads back, and the day/night
// switch thresholds. Free functions without state.
//
// Event message (multi-byte numbers big-endian, c = number of bits set in the event mask):
//   0 event flag, 2..5 event mask, 6..7 message length, 14+2c width, 16+2c height (signed
//   16-bit cells), 18+2c the motion grid, one bit per cell.
#pragma once

#include <list>
#include <string>

#include "owexport.h"

OW_EXPORT int CountOne(unsigned int word);
// True when the message has at least 8 bytes and a non-zero event flag.
OW_EXPORT bool HasKorvcamEvent(char* msg, int len);
// True when the message carries an event of detection type `detType` (1 motion, 3 tampering,
// 4 audio, 9 QR code, 10 digital input and output).
OW_EXPORT bool HasKorvcamEvent(char* msg, int len, int detType);
// Byte size of a grid of width x height cells at one bit per cell.
OW_EXPORT int CalcKorvcamMDSize(short width, short height);
// Byte size of the recorder-side motion grid of width x height cells.
OW_EXPORT int CalcKorvcamOWRDetMDSize(int width, int height);
// 1 and `grid` pointing into `msg` when the message carries a complete motion grid; 0 else.
// `width` and `height` are set once the message holds them.
OW_EXPORT int GetKorvcamMDArray(char* msg, int len, char*& grid, short& width, short& height);

// Index of a read-back setting key in the retrieve-setting flags, -1 for an unknown key.
OW_EXPORT int GetRetrieveSettingIdx(const std::string& key);
OW_EXPORT bool IsValidRetrieveSettingIdx(const std::string& flags, int index);
// Sets ("1") or clears ("0") the flag of every known key whose index lies inside `flags`.
OW_EXPORT void SetRetrieveSettingIdx(std::string& flags, const std::list<std::string>& keys);
OW_EXPORT void ClearRetrieveSettingIdx(std::string& flags, const std::list<std::string>& keys);

// A threshold of 0 or less (or not a number) gives the default (0.5 day to night, 1.5 night
// to day); others are rounded to two decimals and limited to 0.01 .. 65536.
OW_EXPORT double GetValidDayToNightThreshold(double value);
OW_EXPORT double GetValidNightToDayThreshold(double value);
