// The start directory and the rule that turns the program's file names into full paths.
//
// Every name the program uses begins with a backslash ("\data2\b0001.dat", "\options2.dta") and
// is appended directly to the folder the program's own file is in, so a shortcut's "Start in"
// or a command prompt elsewhere changes nothing. Paths are UTF-8 (base/WidePath.h).
// The directory helpers are thin wrappers over the system calls; they keep no state.
#pragma once

#include <string>

// Empty until SetStartDirectory runs; then the program's folder (a drive root keeps its
// separator, any other folder has none at its end).
extern std::string g_strStartDirectory;

// Captures the program's folder into g_strStartDirectory, replacing what was there, and makes
// it the log file's folder.
void SetStartDirectory();

// out = g_strStartDirectory + name, with no separator inserted (an empty start directory yields
// the name alone; an empty name yields the start directory).
void MakeFullPath(std::string& out, const std::string& name);

// True when something (a file or a directory) has that path.
bool PathExists(const std::string& path);

// True when the path exists and is a directory; a plain file of that name gives false.
bool DirectoryExists(const std::string& path);

// Whether the start directory's path is too long for the system to use the program's files in
// it: the missing data file (when there is one) cannot be opened for its length, or the
// longest path the program writes (a page's temporary file) could not be made.
bool StartDirectoryTooLong(const std::string& missingFile);

// Creates one directory; returns the system's result.
bool MakeDirectory(const std::string& path);

// Makes the directory unless it is there already; a failed creation is not reported.
// Always logs "CFileManager::CheckForAndCreateDirectory <path>".
void CheckForAndCreateDirectory(const std::string& path);
