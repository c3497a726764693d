// The ini-file functions of the maker's platform library, as the pack uses them on capability
// and description files: "key = value" lines, found by key (the text before the first "=",
// without blanks and tabs around it) wherever they stand. Paths are used as given.
#pragma once

// The value of the first line of `key` (without blanks, tabs and CR around it), copied into
// `value` and cut to `size` - 1 bytes. The length of the value plus 1 when the key was found
// (so 1 or more), 0 when no line has the key, -1 when the file cannot be read or the buffer is
// unusable. `flags` is the library's own and not looked at.
int VBASEFileGetKeyValue(const char* path, const char* key, char* value, int size, int flags);

// Sets the value of `key`. A line that has the key keeps its layout (indentation, the blanks
// around "=", the line end) with the new value in place of the old. A key that no line has is
// added with `lineFormat` (a printf format taking the key and the value, such as "%s = %s\n")
// as the last line of the basic-settings block: the "{BasicSettings}" (or "{}") sub-section,
// else the first block, else the end of the file. Values and keys holding a line break are
// refused. 0, or -1 when the file cannot be read or rewritten (it is then left as it was).
int VBASEFileSetKeyValue(const char* path, const char* key, const char* value, const char* lineFormat);

// Removes the first line of `key`: 0 (also when no line has it), or -1 when the file cannot be
// read or rewritten.
int VBASEFileRemoveKey(const char* path, const char* key);

// Every change is written to a new file beside the old one, with the old one's mode, owner and
// group, synced, and renamed over it: a reader sees the old file or the new one, never a part.
// Only regular files are rewritten.

// Replaces the whole content of a regular file the same way (beside, mode and owner kept,
// synced, renamed over it): 0, or -1 with the file left as it was.
int VBASEFileReplaceContent(const char* path, const char* data, unsigned long size);
