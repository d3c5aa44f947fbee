/*
 * Derives an album's own folder in the user's profile from XDG_DATA_HOME, else HOME.
 */
#include <stdlib.h>

#include <string>

#include "files/SaveLocation.h"

std::string UserFolderFor(const std::string& startDirectory) {
  const char* data = getenv("XDG_DATA_HOME");
  std::string folder;
  if (data && *data) {
    folder = data;
  } else {
    const char* home = getenv("HOME");
    // An empty fallback makes TurnToFallback refuse, so saves stay in the album's folder.
    if (!home || !*home) return std::string();
    folder = std::string(home) + "/.local/share";
  }
  return folder + "\\" + AlbumFolderName(startDirectory);
}
