; The Windows installer, built by scripts/windows.sh with NSIS:
;   makensis -INPUTCHARSET UTF8 -DVERSAO=2.0 -DSAIDA=setup.exe -DLISTA=arquivos.nsh instalador.nsi
; LISTA, written by the script from the folder it laid out, holds two macros: the File lines of
; every file to install and the Delete and RMDir lines that undo exactly them. The uninstaller
; therefore removes everything the installer put there and nothing else: the aliases, the
; journal and the demo database live in the user's profile and stay. /S installs or uninstalls
; without a question (for administrators who deploy it to many PCs).
; A 64-bit installer for 64-bit programs (it also runs where only 64-bit Windows code runs).
Target amd64-unicode
!include "MUI2.nsh"

!define PRODUTO "Recuperação de Movimentações"
!define CHAVE_DESINSTALACAO "Software\Microsoft\Windows\CurrentVersion\Uninstall\recmovimentacao"
!include "${LISTA}"

Name "${PRODUTO}"
OutFile "${SAIDA}"
InstallDir "$PROGRAMFILES64\recmovimentacao"
InstallDirRegKey HKLM "Software\recmovimentacao" "Pasta"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
VIProductVersion "${VERSAO}.0.0"
VIAddVersionKey /LANG=1046 "ProductName" "${PRODUTO}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador de ${PRODUTO}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSAO}"

!define MUI_ICON "recmovimentacao.ico"
!define MUI_UNICON "recmovimentacao.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Programa"
  !insertmacro ArquivosInstalados
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUTO}.lnk" "$INSTDIR\recmovimentacao.exe" "" "$INSTDIR\recmovimentacao.exe" 0
  CreateShortcut "$SMPROGRAMS\Configurar conexão.lnk" "$INSTDIR\recmov-conexao.exe" "" "$INSTDIR\recmov-conexao.exe" 0
  WriteRegStr HKLM "Software\recmovimentacao" "Pasta" "$INSTDIR"
  WriteRegStr HKLM "${CHAVE_DESINSTALACAO}" "DisplayName" "${PRODUTO}"
  WriteRegStr HKLM "${CHAVE_DESINSTALACAO}" "DisplayVersion" "${VERSAO}"
  WriteRegStr HKLM "${CHAVE_DESINSTALACAO}" "DisplayIcon" "$INSTDIR\recmovimentacao.exe"
  WriteRegStr HKLM "${CHAVE_DESINSTALACAO}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CHAVE_DESINSTALACAO}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKLM "${CHAVE_DESINSTALACAO}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKLM "${CHAVE_DESINSTALACAO}" "NoModify" 1
  WriteRegDWORD HKLM "${CHAVE_DESINSTALACAO}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !insertmacro ArquivosRemovidos
  Delete "$SMPROGRAMS\${PRODUTO}.lnk"
  Delete "$SMPROGRAMS\Configurar conexão.lnk"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CHAVE_DESINSTALACAO}"
  DeleteRegKey HKLM "Software\recmovimentacao"
SectionEnd
