#include "Preview.h"

#include <cstdio>

namespace gen {

int WritePreview(const std::string& assetDir, const std::string& pngPath) {
    std::fprintf(stderr, "preview of %s to %s: not ready\n", assetDir.c_str(), pngPath.c_str());
    return 1;
}

}  // namespace gen
