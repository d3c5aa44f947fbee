// The start directory and the rule that turns the program's file names into full paths.
//
// Every name the program uses begins with a backslash ("\data2\b0001.dat", "\options2.dta") and
// is appended directly to the directory that was current when the main window was created.
// The directory helpers are thin wrappers over the system calls; they keep no state.
#pragma once

#include <string>

// Empty until SetStartDirectory runs; then the current directory exactly as the system reports it.
extern std::string g_strStartDirectory;

// Captures the current directory into g_strStartDirectory, replacing what was there.
void SetStartDirectory();

// out = g_strStartDirectory + name, with no separator inserted (an empty start directory yields
// the name alone; an empty name yields the start directory).
void MakeFullPath(std::string& out, const std::string& name);

// True when the path exists and is a directory; a plain file of that name gives false.
bool DirectoryExists(const std::string& path);

// Creates one directory; returns the system's result.
bool MakeDirectory(const std::string& path);

// Makes the directory unless it is there already; a failed creation is not reported.
// Always logs "CFileManager::CheckForAndCreateDirectory <path>".
void CheckForAndCreateDirectory(const std::string& path);
