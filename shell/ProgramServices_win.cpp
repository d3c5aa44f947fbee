// The program's services in their six roles: the shell's requests forwarded to the real
// options and files, screens, cursor manager, scene, music and window calls.
#include "shell/ShellServices.h"

#include <memory>
#include <string>

#include "audio/MusicPlayer.h"
#include "audio/SoundEffect.h"
#include "diag/Diagnostics.h"
#include "files/DataFileCheck.h"
#include "files/DataFiles.h"
#include "files/MusicChoice.h"
#include "files/Initialization.h"
#include "files/SaveLocation.h"
#include "files/StartDirectory.h"
#include "imaging/PagePicture.h"
#include "imaging/Printer.h"
#include "base/ScopedHandles.h"
#include "base/WidePath.h"
#include "scene/AnimDoc.h"
#include "screens/BitmapDialog.h"
#include "shell/ProgramSceneHost.h"
#include "screens/BookScreen.h"
#include "screens/SceneLink.h"
#include "screens/TitleScreen.h"
#include "shell/AppGlobals.h"
#include "shell/FullScreenApplication.h"
#include "resources/Assets.h"
#include "screens/CursorManager.h"
#include "shell/SceneObjects.h"
#include "shell/WindowProcs.h"

namespace {

class CProgramFiles : public CFileServices {
 public:
  void SetStartDirectory() override { ::SetStartDirectory(); }
  void CreateSaveDirectory() override {
    std::string start;
    MakeFullPath(start, "");
    g_SaveLocation.Begin(start, UserFolderFor(start));
  }
  std::string GetStartDirectory() override {
    std::string start;
    MakeFullPath(start, "");
    return start;
  }
  void BeginDataFileCheck(const std::string& startDirectory) override {
    m_Check.Begin(startDirectory);
  }
  std::string FindMissingDataFile(const std::string& startDirectory) override {
    return m_Check.FindMissing(startDirectory);
  }
  bool StartDirectoryTooLong(const std::string& missingFile) override {
    return ::StartDirectoryTooLong(missingFile);
  }
  void LoadOptions(const std::string& startDirectory) override {
    CInitialization options(startDirectory);
  }
  int& HintFlag(int commandId) override {
    return commandId == IDM_FLIP ? g_nShowFlipHint : g_nShowRemoveHint;
  }
  void SaveOptions() override {
    CInitialization options;
    options.Save();
  }

 private:
  CDataFileCheck m_Check;
};

class CProgramScreens : public CScreenServices {
 public:
  void ShowTitleScreen(HWND mainWnd) override {
    g_pCurrentScreen = &g_TitleScreen;
    g_TitleScreen.LoadBitmaps(mainWnd);
  }
  void PrepareBookButtons(HWND mainWnd) override { g_BookScreen.PrepareButtons(mainWnd); }
  void SwitchToBookScreen(HWND mainWnd) override {
    g_pCurrentScreen = &g_BookScreen;
    g_BookScreen.LoadBitmaps(mainWnd);
    PostMessageA(mainWnd, UM_CREATE_SCENE_WINDOW, 0, 0);
    g_TitleScreen.Deactivate();
  }
  void PaintScreen(HDC dc) override {
    if (g_pCurrentScreen) g_pCurrentScreen->Paint(dc);
  }
  void ActivateScreen(HWND mainWnd) override {
    if (g_pCurrentScreen) g_pCurrentScreen->Activate(mainWnd);
  }
  void DrawScreenItem(const DRAWITEMSTRUCT* item, int id) override {
    if (g_pCurrentScreen) g_pCurrentScreen->DrawItem(item, id);
  }
  void RedrawPageLabel(HWND mainWnd) override {
    CScreenDC dc(mainWnd);
    if (dc) g_BookScreen.PaintPageLabel(dc);
  }
  void SelectCategory(HWND mainWnd, int id) override { g_BookScreen.SelectCategory(mainWnd, id); }
  void PeelSticker(HWND mainWnd, int id) override { g_BookScreen.PeelSticker(mainWnd, id); }
  void PressButton(HWND mainWnd, int id) override { g_BookScreen.PressButton(mainWnd, id); }
  void PressModeButton(HWND mainWnd, int id) override {
    g_BookScreen.PressModeButton(mainWnd, id);
  }
  void SetActiveModeButton(int id) override { g_BookScreen.SetActiveModeButton(id); }
  void ReleasePressedSlot() override { g_BookScreen.ReleasePressedSlot(); }
  void ClearCommandCandidate() override { g_BookScreen.ClearCommandCandidate(); }
  void ShowSmallDialog(HWND owner, const char* background) override {
    ShowBitmapDialog(owner, DIALOG_SMALL, BitmapDialogProc, background);
  }
  void ShowEndingDialog(HWND owner) override {
    ShowBitmapDialog(owner, DIALOG_ENDING, EndingDialogProc, ENDING_DIALOG_BITMAP);
  }
  void BindDialogTemplates() override { ::BindDialogTemplates(); }
};

class CProgramCursors : public CCursorServices {
 public:
  void LoadCursors(HINSTANCE instance) override { g_CursorManager.LoadCursors(instance); }
  void SetCursorMode(int mode) override { g_CursorManager.SetMode(mode); }
  void ApplyCursor() override { g_CursorManager.Apply(); }
  HCURSOR GetArrowCursor() override { return g_CursorManager.GetArrowCursor(); }
  // Null while hidden: CURSOR_HIDDEN lies outside the loaded cursors.
  HCURSOR GetSceneCursor() override { return g_CursorManager.GetModeCursor(); }
};

class CProgramScene : public CSceneServices {
 public:
  void LinkSceneAndView() override {
    g_AnimView.SetDocument(&g_AnimDoc);
    g_AnimDoc.SetView(&g_AnimView);
    g_AnimView.SetHost(&GetProgramSceneHost());
    InstallProgramSceneLink();
    // A save that failed is told by the idle turn after it; the loop waits for messages only,
    // so the writer wakes it.
    g_AnimDoc.StartPageWriter([] { PostMessageA(g_hMainWnd, WM_NULL, 0, 0); });
  }
  void BuildScene(HWND mainWnd) override {
    g_AnimDoc.BuildScene(mainWnd, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
  }
  void RestoreScene() override { g_AnimDoc.RestoreScene(); }
  void ChangeScene(int direction) override { g_AnimDoc.ChangeScene(direction); }
  int GetSpriteCount() override { return g_AnimDoc.GetSpriteList().GetCount(); }
  void RemoveAllSprites() override {
    g_AnimDoc.NoteClear();
    g_AnimView.RemoveAllSprites();
  }
  int UndoStep(bool redo) override { return g_AnimDoc.UndoStep(redo); }
  void RedrawScene() override { g_AnimView.RedrawScene(); }
  void FlushScene(HWND sceneWnd) override { g_AnimView.Flush(sceneWnd); }
  void SaveChangedPage() override { g_AnimDoc.SaveChangedPage(); }
  void FinishSaves() override { g_AnimDoc.FinishSaves(); }
  std::string TakeSaveNotice() override { return g_AnimDoc.TakeSaveNotice(); }
  void SceneMouseMove(HWND sceneWnd, WPARAM keys, int x, int y) override {
    g_AnimView.OnMouseMove(sceneWnd, static_cast<unsigned>(keys), x, y);
  }
  void SceneLButtonDown(HWND sceneWnd, WPARAM keys, int x, int y) override {
    g_AnimView.OnLButtonDown(sceneWnd, static_cast<unsigned>(keys), x, y);
  }
  void SceneLButtonUp(HWND sceneWnd, WPARAM keys, int x, int y) override {
    g_AnimView.OnLButtonUp(sceneWnd, static_cast<unsigned>(keys), x, y);
  }
  void SceneRButtonDown(HWND sceneWnd, WPARAM keys, int x, int y) override {
    g_AnimView.OnRButtonDown(sceneWnd, static_cast<unsigned>(keys), x, y);
  }
  void EndSceneDrag(HWND sceneWnd) override { g_AnimView.EndDrag(sceneWnd); }
  void PutDownQuietly(HWND sceneWnd) override { g_AnimView.PutDownQuietly(sceneWnd); }
  void Print(HWND mainWnd) override { CPrinter printer(mainWnd, "Vellora: Printing", g_AnimView); }
  bool SavePicture() override {
    std::unique_ptr<CImage24> picture = g_AnimView.TakePicture();
    std::string savedTo;
    return KeepPagePicture(picture.get(), g_SceneIndex.GetIndex(), PicturesFolder(),
                           PictureTimeNow(), savedTo);
  }
};

class CProgramAudio : public CAudioServices {
 public:
  void InitMusic(HWND mainWnd) override {
    g_MusicPlayer.SetMusicOn(CMusicChoice::Load());
    g_MusicPlayer.Init(g_apszMusicFiles, mainWnd, g_strStartDirectory);
  }
  void SetMusicActive(BOOL active) override { g_MusicPlayer.SetActive(active); }
  void CloseMusic() override { g_MusicPlayer.Close(); }
  void PlaySoundEffect(HWND wnd, int index) override { CSoundEffect sound(wnd, index); }
  void ToggleMusic() override {
    const bool on = !g_MusicPlayer.IsMusicOn();
    g_MusicPlayer.SetMusicOn(on);
    if (!CMusicChoice::Save(on)) LogMessage("ToggleMusic: the choice was not kept");
  }
};

class CProgramWindow : public CWindowServices {
 public:
  void ShowError(HWND owner, const char* text) override {
    // The text may hold a path in any letters: UTF-8, shown through the wide call.
    MessageBoxW(owner, WideFromUtf8(text ? text : "").c_str(), L"Error",
                MB_OK | MB_ICONEXCLAMATION);
  }
  void ShowNotice(HWND owner, const std::string& text) override {
    MessageBoxW(owner, WideFromUtf8(text).c_str(), L"Vellora 2 pages", MB_OK | MB_ICONINFORMATION);
  }
  void Post(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    PostMessageA(wnd, message, wParam, lParam);
  }
  void ShowNow(HWND wnd) override {
    // WM_CREATE posted the activation that makes the title's button; without it the screen
    // would be painted without its button.
    MSG msg;
    if (PeekMessageA(&msg, wnd, UM_ACTIVATE_SCREEN, UM_ACTIVATE_SCREEN, PM_REMOVE))
      DispatchMessageA(&msg);
    RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  void LoadDisplayLibrary() override { CFullScreenApplication::LoadDisplayLibrary(); }
  UINT NextWaitingKey() override {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD)) return 0;
    return static_cast<UINT>(msg.wParam);
  }
  bool IsKeyHeld(int vk) override { return GetKeyState(vk) < 0; }
  HWND GetFocusWindow() override { return GetFocus(); }
  void Focus(HWND wnd) override { SetFocus(wnd); }
  void Capture(HWND wnd) override { SetCapture(wnd); }
  void ReleaseMouse() override { ReleaseCapture(); }
  void DestroyMainWindow(HWND wnd) override { DestroyWindow(wnd); }
};

}  // namespace

const CShellServices& ProgramServices() {
  static CProgramFiles files;
  static CProgramScreens screens;
  static CProgramCursors cursors;
  static CProgramScene scene;
  static CProgramAudio audio;
  static CProgramWindow window;
  static const CShellServices services(files, screens, cursors, scene, audio, window);
  return services;
}
