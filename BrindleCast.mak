# Builds BrindleCast.dll for the game's host with the host's generation of the
# 32-bit compiler, Visual C++ 6.0, against its shared class library MFC42.DLL.
# Run from the repository's root folder in that compiler's command prompt
# (VCVARS32.BAT sets INCLUDE, LIB and PATH):
#
#     nmake /f BrindleCast.mak                 release build: Release\BrindleCast.dll
#     nmake /f BrindleCast.mak CFG=Debug       debug build:   Debug\BrindleCast.dll
#     nmake /f BrindleCast.mak clean
#
# The module uses the shared class library (_AFXDLL) as a regular library
# module (_USRDLL, _WINDLL): the class library links its own start-up for such
# a module and each exported function switches to the module's state itself
# (AFX_MANAGE_STATE in frame\PlugInExports.cpp). The exports are those of
# frame\PlugInExports.msvc.def; the version record is frame\PlugInVersion.rc.

!IF "$(CFG)" == ""
CFG = Release
!ENDIF
!IF "$(CFG)" != "Release" && "$(CFG)" != "Debug"
!ERROR CFG must be Release or Debug
!ENDIF

OUTDIR = $(CFG)

CPP = cl.exe
RSC = rc.exe
LINK32 = link.exe

DEFINES = /D "WIN32" /D "_WINDOWS" /D "_WINDLL" /D "_AFXDLL" /D "_USRDLL" /D "_MBCS"
!IF "$(CFG)" == "Release"
CPP_FLAGS = /nologo /MD /W3 /GX /O2 $(DEFINES) /D "NDEBUG" /I "frame" /I "marker" /Fo"$(OUTDIR)\\" /c
RSC_FLAGS = /l 0x409 /d "NDEBUG" /d "_AFXDLL" /fo"$(OUTDIR)\PlugInVersion.res"
LINK_FLAGS = /nologo /dll /subsystem:windows /machine:I386 /incremental:no
!ELSE
CPP_FLAGS = /nologo /MDd /W3 /Gm /GX /ZI /Od $(DEFINES) /D "_DEBUG" /I "frame" /I "marker" /Fo"$(OUTDIR)\\" /Fd"$(OUTDIR)\\" /c
RSC_FLAGS = /l 0x409 /d "_DEBUG" /d "_AFXDLL" /fo"$(OUTDIR)\PlugInVersion.res"
LINK_FLAGS = /nologo /dll /subsystem:windows /machine:I386 /debug /incremental:no
!ENDIF

OBJS = \
	"$(OUTDIR)\DecimalText.obj" \
	"$(OUTDIR)\HashTableSize.obj" \
	"$(OUTDIR)\PlugInApp.obj" \
	"$(OUTDIR)\PlugInExports.obj" \
	"$(OUTDIR)\BrindleCastApp.obj" \
	"$(OUTDIR)\LoadFlags.obj" \
	"$(OUTDIR)\FlagLine.obj" \
	"$(OUTDIR)\MarkerCommands.obj" \
	"$(OUTDIR)\About.obj" \
	"$(OUTDIR)\Texts.obj" \
	"$(OUTDIR)\PlugInVersion.res"

ALL : "$(OUTDIR)\BrindleCast.dll"

CLEAN :
	-@if exist "$(OUTDIR)" rmdir /s /q "$(OUTDIR)"

"$(OUTDIR)" :
	@if not exist "$(OUTDIR)\$(NULL)" mkdir "$(OUTDIR)"

"$(OUTDIR)\BrindleCast.dll" : "$(OUTDIR)" $(OBJS) frame\PlugInExports.msvc.def
	$(LINK32) $(LINK_FLAGS) /def:"frame\PlugInExports.msvc.def" /out:"$(OUTDIR)\BrindleCast.dll" /implib:"$(OUTDIR)\BrindleCast.lib" $(OBJS)

{frame}.cpp{$(OUTDIR)}.obj::
	$(CPP) $(CPP_FLAGS) $<

{marker}.cpp{$(OUTDIR)}.obj::
	$(CPP) $(CPP_FLAGS) $<

"$(OUTDIR)\PlugInVersion.res" : "$(OUTDIR)" frame\PlugInVersion.rc
	$(RSC) $(RSC_FLAGS) frame\PlugInVersion.rc
