#pragma once
// Record helpers shared by the open-item and balance files of the ledger
// core (not for other modules).
#include "KtFibu/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "utils/currency.h"
#include "wux/record_ptr.h"

namespace ktfibu::detail {

// A record of KtFibu's own definition opened for reading; null when it
// cannot be created or opened.
inline qvx::RecordPtr OpenForReading(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), table, ktutils::kOpenRead));
}

// A field (or vector element) read as its plain value; empty when unreadable.
template <typename T>
T ValueOf(const tagWUXRECORD* record, WORD id)
{
    T value{};
    GetFieldValue(record, id, &value);
    return value;
}

inline Currency MoneyOf(const tagWUXRECORD* record, WORD id) { return Currency(ValueOf<tagCY>(record, id)); }

}  // namespace ktfibu::detail
