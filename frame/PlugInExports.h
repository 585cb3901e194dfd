// The module's exported event functions. Each makes the module's own state
// current and forwards to the operation of the same name on the module's
// application object. The six that the host may also look up by plain name
// (CreateConfig, OnAbout, OnInitialize, OnLoad, OnOK, OnUserCommand) are
// exported a second time under that name.
#pragma once

#include <afxwin.h>

void CreateConfig(CMapStringToString& params);
void OnAbout(CMapStringToString& params);
void OnClose(void);
void OnDataChanged(CMapStringToString& params);
void OnGamesListModified(CMapStringToString& params);
void OnInitialize(CMapStringToString& params);
void OnLoad(void);
void OnOK(CMapStringToString& params);
void OnPlanetChanged(CMapStringToString& params);
void OnReportLoaded(CMapStringToString& params);
int OnTableFilter(CMapStringToString& params, CStringArray& data);
void OnTableProcessor(CMapStringToString& params, CStringArray& data);
void OnTurnChanged(CMapStringToString& params);
void OnUserCommand(CMapStringToString& params);
