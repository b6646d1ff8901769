; SPDX-License-Identifier: MIT
; The Windows installer of cinegard and Modset, built on Linux with makensis by
; scripts/build-windows:
;   makensis -DVERSION_NSH=<cinegard_version.nsh> -DFILES_NSH=<files.nsh> -DICON=<cinegard.ico>
;            -DOUTFILE=<setup.exe> cinegard.nsi
; FILES_NSH defines the macros INSTALL_FILES and UNINSTALL_FILES: the File lines of the folder
; to install and the Delete and RMDir lines that remove exactly those (written by the build from
; the folder). It installs for the user who runs it, without administrator rights,
; into %LOCALAPPDATA%\Programs\cinegard: the programs, the pictures, Modset's help text, the
; licences and a readme; three Start-menu shortcuts; and the entry of Settings > Apps (the
; uninstall key under HKCU). /S installs silently, /D=<folder> (last) chooses the folder.

Target amd64-unicode
!include "${VERSION_NSH}"
!include "${FILES_NSH}"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "cinegard"
!define PUBLISHER "Quorvane Corp."
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\cinegard"
; The Start-menu shortcuts (in the user's Programs folder).
!define LINK_GAME "$SMPROGRAMS\cinegard.lnk"
!define LINK_ORIGINAL "$SMPROGRAMS\cinegard (800 x 600, as the original).lnk"
!define LINK_MODSET "$SMPROGRAMS\Modset.lnk"
; The game as the Linux menu entry starts it: the picture fills the screen with its shape kept,
; and the game keeps its speed at any refresh rate.
!define GAME_ARGUMENTS "--scale fit --tick-rate 60"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\cinegard"
; Installed before: the same folder again.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma
; The same files give the same installer: the build dates them with the release date.
SetDateSave on
BrandingText "${PRODUCT} ${CINEGARD_VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${CINEGARD_VERSION_RC_TEXT}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${CINEGARD_VERSION} setup"
VIAddVersionKey "FileVersion" "${CINEGARD_VERSION}"
VIAddVersionKey "ProductVersion" "${CINEGARD_VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\cinegard.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "${GAME_ARGUMENTS}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Install"
  ; An installed version (older or the same) goes first, through its own uninstaller, which
  ; knows its files: nothing of it stays behind. Run in place (_?=) so that this waits for it.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  !insertmacro INSTALL_FILES
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcuts start in the program's folder, with the program's icon.
  SetOutPath "$INSTDIR"
  CreateShortcut "${LINK_GAME}" "$INSTDIR\cinegard.exe" "${GAME_ARGUMENTS}" \
    "$INSTDIR\cinegard.exe" 0
  CreateShortcut "${LINK_ORIGINAL}" "$INSTDIR\cinegard.exe" "--tick-rate 60" \
    "$INSTDIR\cinegard.exe" 0
  CreateShortcut "${LINK_MODSET}" "$INSTDIR\Modset.exe" "" "$INSTDIR\Modset.exe" 0

  ; The entry of Settings > Apps.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${CINEGARD_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\cinegard.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  ; Exactly what the installer made: its files by name, then the folders if they are empty (a
  ; file of the user's in them stays, and so do they).
  !insertmacro UNINSTALL_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${LINK_GAME}"
  Delete "${LINK_ORIGINAL}"
  Delete "${LINK_MODSET}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
