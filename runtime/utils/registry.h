#pragma once
// The suite's settings under the key "Software\Velka\QVX", kept in the
// settings file of utils/settingsfile.h in place of the Windows registry.
//
// Values are typed by the value type codes of utils/values.h (3 long,
// 8 yes/no, 11 money, 12 text, 13 date, 21 period ...; 0 raw bytes of a given
// size). A value reads back only with a type of the same kind (any integer
// type for an integer that fits it, text for text ...); a value of another
// kind counts as missing.
//
// Scope: 1 places the subkey below the suite's key, 0 below the key of the
// participant logged in at the window (the name the host answers for
// message 1370 at the window's top-level window): "Profile" with scope 0 for
// participant "Anna" is "Anna\Profile" with scope 1. Scope 0 fails without
// a logged-in participant.
#include <string>

#include "win/types.h"

inline constexpr const char REGISTRY_ROOT[] = "Software\\Velka\\QVX";
// Capacity assumed for a text buffer passed with size 0.
inline constexpr int REGISTRY_TEXT_SIZE = 260;

// Reads a value into buffer; size is the byte count of a raw value (type 0;
// the stored value must have exactly that size) or the capacity of a text
// buffer (0: REGISTRY_TEXT_SIZE). A text that does not fit gives 0 and the
// empty text. Nonzero when the value exists and was delivered; the buffer is
// untouched otherwise.
BOOL RegistryGetValue(HWND hwnd, const char* subkey, const char* name, void* buffer, int type,
                      int scope, int size = 0);
// Writes a value (text: up to its terminator, or size bytes when size is
// given); a null buffer removes the value. Nonzero when written (or removed).
BOOL RegistrySetValue(HWND hwnd, const char* subkey, const char* name, const void* buffer,
                      int type, int scope, int size = 0);

// The message every window receives when the user options of a profile
// changed (lParam: the profile's name, e.g. "QVX").
inline constexpr UINT WM_PROFILECHANGE = 0x001A;
// Announces that the user options of the profile changed: every window of
// the program, top-level windows and all their descendants, is sent
// WM_PROFILECHANGE so that it takes the new values up.
void ChangeProfile(const char* profile);

// The same with a root selector and a reserved word in front; only root 0
// (the suite's key) and reserved 0 exist.
BOOL RegistryGetValueEx(HWND hwnd, int root, int reserved, const char* subkey, const char* name,
                        void* buffer, int type, int scope, int size = 0);
BOOL RegistrySetValueEx(HWND hwnd, int root, int reserved, const char* subkey, const char* name,
                        const void* buffer, int type, int scope, int size = 0);

// A text value of any length.
BOOL RegistryGetString(HWND hwnd, const char* subkey, const char* name, std::string& out, int scope);
// Removes the subkey with all its values and the keys below it; nonzero when
// it existed.
BOOL RegistryDeleteKey(HWND hwnd, const char* subkey, int scope);
// Copies a subkey with everything below it to another subkey (values there
// with the same names are overwritten); nonzero when the source existed.
BOOL RegistryCopyKey(HWND hwnd, const char* from, const char* to, int scope);

// Values of the company open at the window, below the participant's key in
// "Mandanten\<company key>" (the company's unique id, else its short name, as
// the host knows it), optionally in a further subkey. 0 without open company.
BOOL RegistryMandantGetValue(HWND hwnd, const char* subkey, const char* name, void* buffer,
                             int type, int size = 0);
BOOL RegistryMandantSetValue(HWND hwnd, const char* subkey, const char* name, const void* buffer,
                             int type, int size = 0);

// Global values by id (20001 and up). The name of a value is the string of
// that id in the application definition of the window's host; the shared
// values (ids below 20200) live in "Globals\<string 20000>" ("Globals\Mandant"),
// the application's own (20201 and up) in "Globals\<string 20200>"
// ("Globals\Zavi"), below the suite's key.
// GlobGetValue delivers the stored value and returns nonzero; when there is
// none it delivers the default text read as a value of the type (an empty or
// null default: the null value) and returns 0. size: as for RegistryGetValue.
BOOL GlobGetValue(HWND hwnd, int id, int type, const char* def, void* buffer, int size = 0);
BOOL GlobSetValue(HWND hwnd, int id, int type, const void* value);

namespace qvx {

// The full key for a subkey at the window and scope, such as
// "Software\Velka\QVX\Anna\Profile"; empty when it cannot be formed (scope 0
// without a participant, a participant name containing a backslash).
std::string registryKey(HWND hwnd, const char* subkey, int scope);

}  // namespace qvx
