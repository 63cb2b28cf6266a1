#pragma once
// What each application needs in every new company before its first user
// can work with it: dunning levels, voucher types, asset constants and
// groups, payment constants, house banks and the like. An application
// registers a step at namespace scope of a source of its module library
// (linked whole, as the module registration is); the creation of a company
// file runs every registered step, in the order of their names, on the new
// file before it is put in place, so a step that fails leaves no company
// behind.
#include <string>

#include "win/types.h"
#include "wux/record_ptr.h"

namespace ktutils {

struct NewCompany;

// Writes an application's defaults into the company file `file` (not yet
// the open company: open every record with OpenInCompanyFile). False stops
// the creation; the step has then said why, or the creation's own message
// follows.
using CompanyDefaultsProc = bool (*)(HWND mainWindow, const std::string& file, const NewCompany& company);

struct CompanyDefaultsRegistration {
    CompanyDefaultsRegistration(const char* name, CompanyDefaultsProc step);
};

// Runs every registered step on the file; false at the first that fails.
bool WriteCompanyDefaults(HWND mainWindow, const std::string& file, const NewCompany& company);

// A record of the table (of the library, or found by its name when null)
// opened for reading and writing on the company file; empty when it cannot
// be opened.
qvx::RecordPtr OpenInCompanyFile(HWND mainWindow, const std::string& file, const char* table,
                                 HINSTANCE library = nullptr);

}  // namespace ktutils
