#pragma once
// Record helpers shared by the files of the ledger core (not for other
// modules): opening, reading and setting fields, an amount's text and the
// head of an open item.
#include <cstdint>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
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
// An amount as stored (in ten-thousandths).
inline Currency StoredMoney(std::int64_t tenThousandths)
{
    tagCY cy{};
    cy.int64 = tenThousandths;
    return Currency(cy);
}
// An amount of a row read by position (dbEachRowSQL).
inline Currency MoneyAt(const qvx::DbRow& row, int column) { return StoredMoney(row.integer(column)); }
inline void SetMoney(tagWUXRECORD* record, WORD id, const Currency& value) { SetFieldValue(record, id, &value.Cy()); }

// An amount as the dialogs and status texts show it: two decimals with
// thousands separators.
inline std::string AmountText(const Currency& value) { return value.ToStr(2, 1); }

// The head of the item of account and number, or null when it does not
// exist or cannot be read.
inline qvx::RecordPtr FindOpoItem(HWND mainWindow, const char* konto, const char* nummer)
{
    if (!konto || !nummer) return nullptr;
    qvx::RecordPtr head = OpenForReading(mainWindow, "$bOpoMain");
    if (!head) return nullptr;
    SetFieldValue(head.get(), ids::KtFibu::OpMainKonto, konto);
    SetFieldValue(head.get(), ids::KtFibu::OpMainNummer, nummer);
    if (!dbFind(head.get(), ids::KtFibu::OpMainMainIndex)) return nullptr;
    return head;
}

}  // namespace ktfibu::detail
