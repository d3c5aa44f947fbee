/*
 * Load and LoadChecked keep separate maps: the first returns its entry without looking at the
 * file, the second compares stamps first, so a file requested through both is decoded and counted
 * twice.
 */
#include "imaging/PictureCache.h"

#include "files/StartDirectory.h"

CPictureCache::CPictureCache() = default;

CPictureCache::~CPictureCache() = default;

std::shared_ptr<CImage24> CPictureCache::Load(const std::string& name) {
  std::string path;
  MakeFullPath(path, name);
  const auto found = m_Pictures.find(path);
  if (found != m_Pictures.end()) return found->second;
  std::shared_ptr<CImage24> picture = std::make_shared<CImage24>(32, 32);
  if (!picture->LoadFile(name)) return nullptr;
  m_Pictures.emplace(path, picture);
  return picture;
}

std::shared_ptr<CImage24> CPictureCache::LoadChecked(const std::string& name) {
  std::string path;
  MakeFullPath(path, name);
  CFileStamp before;
  // Taken before the read, so that a write during it shows as a different stamp afterwards.
  const bool stamped = before.Take(path);
  const auto found = m_Checked.find(path);
  if (found != m_Checked.end()) {
    if (stamped && found->second.stamp == before) return found->second.picture;
    // The stale entry has to go: emplace below would leave an existing key unchanged.
    m_Checked.erase(found);
  }
  std::shared_ptr<CImage24> picture = std::make_shared<CImage24>(32, 32);
  if (!picture->LoadFile(name)) return nullptr;
  // Kept only when nothing can have written the file since its last write before the read, nor
  // during the read.
  CFileStamp after;
  if (before.IsSettled() && after.Take(path) && after == before)
    m_Checked.emplace(path, CheckedPicture{before, picture});
  // Returned even when not kept; the next request then reads the file again.
  return picture;
}

void CPictureCache::Clear() {
  m_Pictures.clear();
  m_Checked.clear();
}
