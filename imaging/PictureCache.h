// CPictureCache: data-file pictures decoded once and then shared, so that rebuilding a scene
// does not read the same sticker files or decode the same background again.
//
// The cache owns one decoded picture per data file name, loaded the first time it is asked for
// and kept until Clear or the cache's end; images that Share a picture keep it alive beyond
// that. A picture that could not be loaded is not remembered: the next request tries the file
// again, with the same log lines. Load uses a remembered picture as it was decoded, also when
// its file has since changed or gone. LoadChecked, for pictures whose every use must show what
// the file holds then (the scene backgrounds), keeps a picture only as long as its file's
// stamp (CFileStamp) stays the same, and reads the file again, as the first time, otherwise.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "files/FileStamp.h"
#include "imaging/Image24.h"

class CPictureCache {
 public:
  CPictureCache();
  ~CPictureCache();
  CPictureCache(const CPictureCache&) = delete;
  CPictureCache& operator=(const CPictureCache&) = delete;

  // The picture of a data file (a name for CImage24::LoadFile); null when it cannot be loaded.
  std::shared_ptr<CImage24> Load(const std::string& name);
  // The same, with the file's stamp compared at every request. A file read while it was still
  // being written to (its last write too recent to tell a later one from it) is not kept.
  std::shared_ptr<CImage24> LoadChecked(const std::string& name);
  void Clear();
  int GetCount() const { return static_cast<int>(m_Pictures.size() + m_Checked.size()); }

 private:
  struct CheckedPicture {
    CFileStamp stamp;
    std::shared_ptr<CImage24> picture;
  };
  // By full path: the same name under another start directory is another file.
  std::map<std::string, std::shared_ptr<CImage24>> m_Pictures;
  std::map<std::string, CheckedPicture> m_Checked;
};
