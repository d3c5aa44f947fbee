// The contact sheet: every generated asset at a glance, read back from the files.
#pragma once
#include <string>

namespace gen {

int WritePreview(const std::string& assetDir, const std::string& pngPath);

}  // namespace gen
