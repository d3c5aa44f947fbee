// The program's paths are UTF-8 text; Windows' file calls take UTF-16. This is the one
// conversion between the two, and the rule that lets a long absolute path through.
//
// Windows names a file with any UTF-16 units, unpaired surrogates included. Those are written
// here in the generalised UTF-8 form (three bytes, as for any other unit of the BMP), so a name
// the system reports comes back to it unchanged. Bytes that start no sequence become U+FFFD.
//
// The plain form of a path stops at MAX_PATH, and CreateDirectory's at MAX_PATH - 12 (room for
// an 8.3 name inside). An absolute path of that length or more takes the \\?\ prefix
// (\\?\UNC\ for \\server\share), which the wide calls accept up to 32767 units without the
// long-path setting. That form is passed on unparsed, so the path is first put into the shape
// the plain form would have given it: backslashes, no empty, "." or ".." parts.
#pragma once

#include <cstddef>
#include <string>

std::u16string Utf16FromUtf8(const std::string& text);
std::string Utf8FromUtf16(const std::u16string& text);

// Length in UTF-16 units from which an absolute path needs the long form.
constexpr size_t kLongPathFrom = 260 - 12;

// The path as the wide calls should get it: a drive or UNC path of kLongPathFrom units or more
// in its \\?\ form; any other path (shorter, relative, rooted without a drive, already in a
// \\?\ or \\.\ form) unchanged.
std::u16string LongPathForm(const std::u16string& path);

// The plain form of a path that may carry the \\?\ prefix, as a person would write it.
std::u16string PlainPathForm(const std::u16string& path);

// The folder a file is in: the path up to its last separator, which stays only when the
// folder is a root ("C:\", "/"). Empty for a bare name.
std::string FolderOfFile(const std::string& path);

// Windows only (WidePath_win.cpp), where wchar_t is the UTF-16 unit.
// For the wide calls: the UTF-8 path converted and in its LongPathForm.
std::wstring WidePath(const std::string& path);
// A text for a wide call that is no path (a mode, a message), converted alone.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
