/* The project's version for builds without CMake (the makefile for the
   platform's own compiler). CMake builds use the header it writes from
   project(VERSION) instead; the test version_copy_in_step fails when the two
   differ, so a new version is written here as well. */
#ifndef BRINDLECAST_VERSION_H
#define BRINDLECAST_VERSION_H

#define BRINDLECAST_VERSION_MAJOR 1
#define BRINDLECAST_VERSION_MINOR 0
#define BRINDLECAST_VERSION_PATCH 0
#define BRINDLECAST_VERSION_TWEAK 1
#define BRINDLECAST_VERSION_TEXT "1.0.0.1"
/* As a version record shows it: "1, 0, 0, 1". */
#define BRINDLECAST_VERSION_RESOURCE_TEXT "1, 0, 0, 1"

#endif
