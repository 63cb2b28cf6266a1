#pragma once
// Reading forms from the form libraries: loading one form in one variant
// from the global and the company library into a job, finding a form by its
// id, listing the forms of a library and the variants of a form, and the
// settings access of the print options.
#include <string>

#include "forms/form.h"

struct tagFORMFIND;
using HFORMFIND = tagFORMFIND*;

// The storage name of the global library's form whose header carries id,
// into name (at most 255 characters + NUL); 1 when found, else 0. Two forms
// with the id: the first in the library's order.
BOOL FormGetFormNameFromId(HFORM form, int id, char* name);

// The forms of a library: the first name (260 bytes) and a handle for the
// next ones, or null when the file cannot be read or holds no form.
// FormFindNext gives 0 and frees the handle when there is no further name.
HFORMFIND FormFindFirst(const char* path, char* name);
BOOL FormFindNext(HFORMFIND handle, char* name);
// The same over the variants of a form; null also when the form is missing.
HFORMFIND FormFindFirstVariant(const char* path, const char* formName, char* variant);
BOOL FormFindNextVariant(HFORMFIND handle, char* variant);

namespace qvx::forms {

// Loads the form `name` into the job (see formlib_read.cpp for the order of
// the sources). 1 loaded, 0 failed; on failure the job is unchanged. The
// library name of the callers is not used: every form comes from the global
// and company libraries.
BOOL LoadForm(HFORM form, const char* library, const char* name);
// LoadForm up to four times with a short pause between the attempts; when
// all fail, the message box "Das Formular ... konnte nicht geladen werden."
// and 0.
BOOL LoadFormRetrying(HFORM form, const char* library, const char* name);

// GlobalPath, else the host's answer to message 1426.
bool GetGlobalLibraryPath(HFORM form, std::string& path);
// MandantPath (company name MandantName), else the host's answer to 1425.
bool GetCompanyLibraryPath(HFORM form, std::string& path, std::string* companyName = nullptr);

// Print-option values: through the caller's callbacks when given, else the
// settings store (key below the suite's key, flag = scope). size 0 takes the
// size of the value type.
BOOL WriteSetting(HFORM form, const char* key, const char* name, const void* buffer, int type, int flag, int size);
BOOL ReadSetting(HFORM form, const char* key, const char* name, void* buffer, int type, int flag, int size);
int SettingValueSize(int type);

// Pause between two attempts of a retried library access (milliseconds,
// growing with the attempt); tests set it to 0.
void SetLibraryRetryPause(int milliseconds);
void LibraryRetryPause(int attempt);

// The library name with its extension (the text after the last ".")
// replaced, in the case of the old extension ("frm" -> "frt", "FRM" ->
// "FRT"); unchanged when the file name has no extension.
std::string ReplaceExtension(const std::string& path, const std::string& upperExtension);

}  // namespace qvx::forms
