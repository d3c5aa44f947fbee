// The three scene backgrounds (844 x 588): under the sea, a spring meadow, a night sky.
#pragma once
#include "Image.h"

namespace gen {

Rgb SceneBackground(int index);  // 0 sea, 1 meadow, 2 night sky

}  // namespace gen
