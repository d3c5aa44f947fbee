// The sprite observer of the scene tests: keeps every report a sprite sends, in order.
#pragma once

#include <vector>

#include "base/Platform.h"
#include "scene/Sprite.h"

namespace scene_test {

struct SpriteReport {
  CSprite* sprite;
  unsigned events;
  RECT first;
  bool hasSecond;
  RECT second;
};

class CSpriteRecorder : public CSpriteObserver {
 public:
  void OnSpriteEvent(CSprite* sprite, unsigned events, const RECT* first,
                     const RECT* second) override {
    reports.push_back(SpriteReport{sprite, events, first ? *first : RECT{}, second != nullptr,
                                   second ? *second : RECT{}});
  }
  std::vector<SpriteReport> reports;
};

}  // namespace scene_test
