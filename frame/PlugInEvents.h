/* The host's events, listed once. Everything else that names them
   is made from this list: the virtual operations of CPlugInApp and their
   defaults, the exported functions that forward to them, the module's export
   files (cmake/PlugInExportFiles.cmake reads this file) and the host's table
   of the events.

   PLUGIN_EVENTS(EVENT) calls EVENT once per event, in the order of the
   operations in CPlugInApp's table of virtual functions, with

     EVENT(Name, Result, Arguments, Default, Ordinal, PlainOrdinal)

   Name          the event and the operation that serves it
   Result        void, or int for the table filter
   Arguments     NoArguments, MapArgument (the parameter map) or
                 TableArguments (the parameter map and a string array)
   Default       what CPlugInApp's operation does: Nothing, or Own when
                 PlugInApp.cpp writes its body out
   Ordinal       the export ordinal of its decorated name, 1 to 14
   PlainOrdinal  the ordinal of its plain name, 15 to 20; 0 for none

   One event a line, indented by two blanks: the export files are read from it. */
#ifndef PLUGIN_EVENTS_H
#define PLUGIN_EVENTS_H

#define PLUGIN_EVENTS(EVENT)                                    \
  EVENT(OnLoad, void, NoArguments, Nothing, 7, 18)              \
  EVENT(OnInitialize, void, MapArgument, Own, 6, 17)            \
  EVENT(OnClose, void, NoArguments, Nothing, 3, 0)              \
  EVENT(CreateConfig, void, MapArgument, Nothing, 1, 15)        \
  EVENT(OnOK, void, MapArgument, Nothing, 8, 19)                \
  EVENT(OnDataChanged, void, MapArgument, Nothing, 4, 0)        \
  EVENT(OnGamesListModified, void, MapArgument, Nothing, 5, 0)  \
  EVENT(OnUserCommand, void, MapArgument, Own, 14, 20)          \
  EVENT(OnPlanetChanged, void, MapArgument, Nothing, 9, 0)      \
  EVENT(OnAbout, void, MapArgument, Nothing, 2, 16)             \
  EVENT(OnTableProcessor, void, TableArguments, Nothing, 12, 0) \
  EVENT(OnTableFilter, int, TableArguments, Own, 11, 0)         \
  EVENT(OnReportLoaded, void, MapArgument, Nothing, 10, 0)      \
  EVENT(OnTurnChanged, void, MapArgument, Nothing, 13, 0)

/* The parameter list of each kind of event, with names and without, and
   the arguments that pass them on. */
#define PLUGIN_PARAMETERS_NoArguments (void)
#define PLUGIN_PARAMETERS_MapArgument (CMapStringToString & params)
#define PLUGIN_PARAMETERS_TableArguments (CMapStringToString & params, CStringArray & data)
#define PLUGIN_PARAMETER_TYPES_NoArguments (void)
#define PLUGIN_PARAMETER_TYPES_MapArgument (CMapStringToString&)
#define PLUGIN_PARAMETER_TYPES_TableArguments (CMapStringToString&, CStringArray&)
#define PLUGIN_ARGUMENTS_NoArguments ()
#define PLUGIN_ARGUMENTS_MapArgument (params)
#define PLUGIN_ARGUMENTS_TableArguments (params, data)

#endif
