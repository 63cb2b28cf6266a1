#pragma once
// The project list: a browse list over *ABFProj with the edit page of a
// project; a project is set finished or open again ("Fertig") and its
// history shown ("Details") from the toolbar.
#include "win/types.h"

struct tagWUXRECORD;

// 0 cancelled, 1 a project was chosen (it stands in the record), else the
// command that ended the list. With onlyOpen only projects without end
// date are listed; key and start position the list (0 and null: first row).
LONG BrowseProjektEx(HWND mainWindow, tagWUXRECORD* project, WORD key, const char* start, BOOL onlyOpen);
LONG BrowseProjekt(HWND mainWindow, tagWUXRECORD* project, WORD key, const char* start);
