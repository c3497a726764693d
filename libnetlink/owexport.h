// Symbol visibility of the pack's libraries: everything is hidden unless marked OW_EXPORT.
#pragma once

#define OW_EXPORT __attribute__((visibility("default")))
#define OW_HIDDEN __attribute__((visibility("hidden")))
