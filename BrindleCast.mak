# Builds BrindleCast.dll for the game's host with the host's generation of the
# 32-bit compiler, Visual C++ 6.0, against its shared class library MFC42.DLL.
# Run from the repository's root folder in that compiler's command prompt
# (VCVARS32.BAT sets INCLUDE, LIB and PATH):
#
#     nmake /f BrindleCast.mak                 Release\BrindleCast.dll
#     nmake /f BrindleCast.mak clean
#
# The module uses the shared class library (_AFXDLL) as a regular library
# module (_USRDLL, _WINDLL): the class library links its own start-up for such
# a module and each exported function switches to the module's state itself
# (AFX_MANAGE_STATE in frame\PlugInExports.cpp). The exports are those of
# frame\PlugInExports.msvc.def; the version record is marker\BrindleCastVersion.rc.
#
# There is no debug build: it would link the debug class library and run-time
# (MFC42D.DLL, MSVCRTD.DLL), whose maps and texts are not those of MFC42.DLL,
# and the host hands its plug-ins the maps and texts of MFC42.DLL.

!IF "$(CFG)" == ""
CFG = Release
!ENDIF
!IF "$(CFG)" == "Debug"
!ERROR CFG=Debug would link MFC42D.DLL and MSVCRTD.DLL: a module built so changes the host's MFC42.DLL maps and texts with another library's code, which cannot work. Build CFG=Release.
!ENDIF
!IF "$(CFG)" != "Release"
!ERROR CFG must be Release
!ENDIF

OUTDIR = $(CFG)

CPP = cl.exe
RSC = rc.exe
LINK32 = link.exe

DEFINES = /D "WIN32" /D "_WINDOWS" /D "_WINDLL" /D "_AFXDLL" /D "_USRDLL" /D "_MBCS" /D "NDEBUG"
CPP_FLAGS = /nologo /MD /W3 /GX /O2 $(DEFINES) /I "frame" /I "marker" /Fo"$(OUTDIR)\\" /c
RSC_FLAGS = /l 0x409 /d "NDEBUG" /d "_AFXDLL" /fo"$(OUTDIR)\BrindleCastVersion.res"
LINK_FLAGS = /nologo /dll /subsystem:windows /machine:I386 /incremental:no

OBJS = \
	"$(OUTDIR)\DecimalText.obj" \
	"$(OUTDIR)\HashTableSize.obj" \
	"$(OUTDIR)\PlugInApp.obj" \
	"$(OUTDIR)\PlugInRequest.obj" \
	"$(OUTDIR)\PlugInExports.obj" \
	"$(OUTDIR)\BrindleCastApp.obj" \
	"$(OUTDIR)\LoadFlags.obj" \
	"$(OUTDIR)\FlagLine.obj" \
	"$(OUTDIR)\LineSplitter.obj" \
	"$(OUTDIR)\MarkerCommands.obj" \
	"$(OUTDIR)\About.obj" \
	"$(OUTDIR)\Texts.obj" \
	"$(OUTDIR)\TheApp.obj" \
	"$(OUTDIR)\BrindleCastVersion.res"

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

"$(OUTDIR)\BrindleCastVersion.res" : "$(OUTDIR)" marker\BrindleCastVersion.rc
	$(RSC) $(RSC_FLAGS) marker\BrindleCastVersion.rc

# The project's headers each object is made from, so that editing one rebuilds
# the objects that include it (the test makefile_in_step keeps these lists
# whole); the inference rules above build them.
"$(OUTDIR)\DecimalText.obj" : frame\DecimalText.h
"$(OUTDIR)\HashTableSize.obj" : frame\HashTableSize.h
"$(OUTDIR)\PlugInApp.obj" : frame\PlugInApp.h frame\DecimalText.h frame\PlugInEvents.h frame\PlugInRequest.h
"$(OUTDIR)\PlugInRequest.obj" : frame\PlugInRequest.h frame\HashTableSize.h
"$(OUTDIR)\PlugInExports.obj" : frame\PlugInExports.h frame\PlugInApp.h frame\PlugInEvents.h frame\PlugInRequest.h
"$(OUTDIR)\BrindleCastApp.obj" : marker\BrindleCastApp.h frame\PlugInApp.h frame\PlugInEvents.h frame\PlugInRequest.h
"$(OUTDIR)\LoadFlags.obj" : marker\BrindleCastApp.h frame\PlugInApp.h frame\HashTableSize.h marker\FlagLine.h marker\LineSplitter.h marker\LoadFlagsChunk.h frame\PlugInEvents.h frame\PlugInRequest.h
"$(OUTDIR)\FlagLine.obj" : marker\FlagLine.h
"$(OUTDIR)\LineSplitter.obj" : marker\LineSplitter.h
"$(OUTDIR)\MarkerCommands.obj" : marker\BrindleCastApp.h frame\PlugInApp.h marker\Texts.h frame\PlugInEvents.h frame\PlugInRequest.h
"$(OUTDIR)\About.obj" : marker\BrindleCastApp.h frame\PlugInApp.h marker\Texts.h frame\PlugInEvents.h frame\PlugInRequest.h
"$(OUTDIR)\Texts.obj" : marker\Texts.h
"$(OUTDIR)\TheApp.obj" : marker\BrindleCastApp.h frame\PlugInApp.h frame\PlugInEvents.h frame\PlugInRequest.h
