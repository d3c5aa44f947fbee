// The program's cursors: its one cursor manager.
#include "shell/ProgramRoles.h"

#include "screens/CursorManager.h"

namespace {

// Holds no state of its own: mode and latch live in g_CursorManager, so code that uses the manager
// directly sees the same values.
class CProgramCursors : public CCursorServices {
 public:
  void LoadCursors(HINSTANCE instance) override { g_CursorManager.LoadCursors(instance); }
  int GetCursorMode() override { return g_CursorManager.GetMode(); }
  void SetCursorMode(int mode) override { g_CursorManager.SetMode(mode); }
  void ApplyCursor() override { g_CursorManager.Apply(); }
  int IsCursorLatched() override { return g_CursorManager.IsLatched(); }
  void ClearCursorLatch() override { g_CursorManager.ClearLatch(); }
  HCURSOR GetArrowCursor() override { return g_CursorManager.GetArrowCursor(); }
  HCURSOR GetSceneCursor() override { return g_CursorManager.GetModeCursor(); }
};

}  // namespace

CCursorServices& ProgramCursors() {
  // Built on the first call, so a static object's initialiser in another file can already ask for
  // the role.
  static CProgramCursors role;
  return role;
}
