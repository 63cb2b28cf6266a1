#pragma once
// The system services table that the system module hands the host as window
// property 1001 of its main window: fourteen procedures in this order. The
// host reads the start-string catalogue and the rights check through it.
#include "utils/date.h"
#include "win/types.h"

// Buffer sizes of the catalogue texts.
inline constexpr int START_CAPTION_SIZE = 40;
inline constexpr int START_STRING_SIZE = 40;
inline constexpr int START_HELP_TOPIC_SIZE = 100;

// Results of the rights check of a start string.
enum : int {
    START_UNKNOWN = 0,      // not in the catalogue
    START_ALLOWED = 1,
    START_NO_RIGHT = -1,    // the participant lacks the right
    START_NOT_HERE = -2,    // not in this installation or country
};

struct QVXSYSSERVICES {
    int (*EnumStartStrings)(int rewind, DWORD* group, char* caption, char* startString, BYTE* flag,
                            int* entry);
    int (*CheckStartString)(const char* startString, BYTE* flag);
    int (*GetStartStringByIndex)(int entry, DWORD* group, char* caption, char* startString, BYTE* flag);
    int (*FavoritenOpen)(HWND mainWindow, int deleteAll);
    int (*FavoritenClose)();
    int (*FavoritenStore)(long number, long item, long parent);
    int (*FavoritenReadNext)(long* parent, long* item);
    int (*ToDoList)(HWND mainWindow);
    int (*ToDoUpdateFields)(HWND mainWindow, long number, const BOOL* active, const long* priority,
                            const BOOL* priorityActive, const tagKDATE* nextDate);
    int (*EditPersKtoByNumber)(HWND mainWindow, const char* number);
    int (*ToDoDoneOrReschedule)(HWND mainWindow, void* item);
    int (*ToDoDelete)(HWND mainWindow, long number);
    DWORD (*GetStartStringHelpId)(const char* startString);
    int (*GetStartStringHelpTopic)(const char* startString, char* buffer);
};

// The table installed at the window or its top-level window; null when none.
const QVXSYSSERVICES* GetSysServices(HWND window);
