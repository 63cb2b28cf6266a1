#pragma once
// What the lists of balances, evaluation texts, VAT-return lines and
// selection codes share: the open modes of their records and the list flags
// by the participant's right to edit master data.
#include "KtMain2/fields.h"
#include "br/br.h"
#include "win/types.h"

namespace ktmain2 {

inline constexpr int kOpenRead = 3;
inline constexpr int kOpenReadWrite = 1;

// The options of an account list that edits, and those that change rows.
inline constexpr DWORD kEditListFlags = 0x224000 | BRF_NEW | BRF_PRINT | BRF_SEARCH | BRF_CHOOSE | BRF_COPY |
                                        BRF_DELETE | BRF_EDIT;
inline constexpr DWORD kEditListChangeFlags = BRF_NEW | BRF_COPY | BRF_DELETE | BRF_EDIT;

// The editing flags when the participant holds right 8 of the system
// module, else the viewing ones.
DWORD ListFlags(HWND mainWindow, DWORD editing, DWORD viewing);
// Whether the open company has the table (name without regard to case):
// tables that later subsystems add are skipped until the company has them.
bool CompanyHasTable(HWND mainWindow, const char* table);

}  // namespace ktmain2
