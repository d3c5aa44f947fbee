; The setup program: a per-user install (no administrator) into the user's own programs folder,
; a Start menu shortcut, an optional desktop one, an entry under the user's "Apps" and an
; uninstaller that leaves the children's pages unless told in plain words to take them.
;   makensis -DVERSION=2.0 -DPACKAGE=<dist/Vellora2> -DICON=<Vellora2.ico> -DOUTFILE=<setup.exe>
; The album writes only save2\, options2.dta and music2.dta (and their ".tmp" and ".unreadable"
; files) into its folder; an update or a removal touches none of them unless the box is ticked.
Unicode true
; The 64-bit stub: a 32-bit setup program does not start where only 64-bit programs run.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define APP "Vellora 2"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellora2"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
BrandingText "${APP} ${VERSION}"
Caption "${APP} ${VERSION} Setup"
UninstallCaption "Remove ${APP}"

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${APP}"
VIAddVersionKey "FileDescription" "${APP} setup"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${APP}"

!include "MUI2.nsh"
!include "LogicLib.nsh"

; The last page of the uninstaller names what it left.
Var PagesLeft

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "This puts ${APP} ${VERSION} on this computer for you alone; no administrator is needed.$\r$\n$\r$\nAn album already here is brought up to date, and the pages already made in it stay as they are."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start the album now"
!define MUI_FINISHPAGE_RUN_FUNCTION StartAlbum
!insertmacro MUI_PAGE_FINISH

; One question before the removal, the one about the pages.
!define MUI_COMPONENTSPAGE_TEXT_TOP "${APP} will be removed from $INSTDIR. The pages the children made are kept unless you tick the box below."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "${APP} has been removed"
!define MUI_FINISHPAGE_TEXT "$PagesLeft"
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "English"


Section "${APP} (the album)" SecProgram
  SectionIn RO
  ; data2\ is replaced whole so that no picture of an older copy stays; save2\ and
  ; options2.dta are never named here.
  RMDir /r "$INSTDIR\data2"
  SetOutPath "$INSTDIR"
  File "${PACKAGE}\Vellora2.exe"
  File "${PACKAGE}\Vellora2.mid"
  File "${PACKAGE}\README.txt"
  File "${PACKAGE}\CREDITS.txt"
  SetOutPath "$INSTDIR\data2"
  File "${PACKAGE}\data2\*.*"
  ; The shortcuts start in the album's folder (the output path when they are made).
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\Vellora2.exe" "" "$INSTDIR\Vellora2.exe" 0
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Vellora2.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  SectionGetSize ${SecProgram} $0
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "A shortcut on the desktop" SecDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\${APP}.lnk" "$INSTDIR\Vellora2.exe" "" "$INSTDIR\Vellora2.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "The album, its pictures and its music."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "A shortcut to the album on the desktop, as well as the one in the Start menu."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function StartAlbum
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\Vellora2.exe"'
FunctionEnd

Section "un.${APP} (the album)" UnSecProgram
  SectionIn RO
  Delete "$SMPROGRAMS\${APP}.lnk"
  Delete "$DESKTOP\${APP}.lnk"
  Delete "$INSTDIR\Vellora2.exe"
  Delete "$INSTDIR\Vellora2.mid"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\CREDITS.txt"
  ; What the album's check that its folder takes files may have left after a power cut.
  Delete "$INSTDIR\~vellora-probe.tmp"
  RMDir /r "$INSTDIR\data2"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd

Section /o "un.Also delete the pages the children made. They cannot be brought back." UnSecPages
  RMDir /r "$INSTDIR\save2"
  Delete "$INSTDIR\options2.dta"
  Delete "$INSTDIR\options2.dta.tmp"
  Delete "$INSTDIR\music2.dta"
  Delete "$INSTDIR\music2.dta.tmp"
SectionEnd

Section "-un.last"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: a folder that still holds pages stays.
  RMDir "$INSTDIR"
  StrCpy $PagesLeft ""
  ${If} ${FileExists} "$INSTDIR\save2\*.*"
    StrCpy $PagesLeft "$PagesLeft$\r$\n$INSTDIR\save2"
  ${EndIf}
  ${If} ${FileExists} "$INSTDIR\options2.dta"
    StrCpy $PagesLeft "$PagesLeft$\r$\n$INSTDIR\options2.dta"
  ${EndIf}
  ${If} ${FileExists} "$INSTDIR\music2.dta"
    StrCpy $PagesLeft "$PagesLeft$\r$\n$INSTDIR\music2.dta"
  ${EndIf}
  ; Where an album whose folder could not be written kept its pages.
  ${If} ${FileExists} "$LOCALAPPDATA\${APP}\*.*"
    StrCpy $PagesLeft "$PagesLeft$\r$\n$LOCALAPPDATA\${APP}"
  ${EndIf}
  ${If} $PagesLeft == ""
    StrCpy $PagesLeft "The album is gone from this computer, and so are its pages."
  ${Else}
    StrCpy $PagesLeft "The album is gone from this computer. The pages the children made are still here; delete these when they are no longer wanted:$\r$\n$PagesLeft"
  ${EndIf}
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} "The album, its pictures, its music and its shortcuts."
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecPages} "Tick this only if the pages in save2, the hints already seen (options2.dta) and the music switch (music2.dta) are to go as well."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
