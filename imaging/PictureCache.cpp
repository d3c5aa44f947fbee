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

void CPictureCache::Clear() { m_Pictures.clear(); }
