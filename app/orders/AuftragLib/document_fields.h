#pragma once
// What the document operations share: open modes, message-box styles, the
// kinds and flags of documents, short readers of record fields and the
// account a document is invoiced to.
#include <string>

#include "KtAbf2/document_kinds.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftraglib::docfields {

namespace kind = ktabf2::doc_kind;
namespace flag = ktabf2::doc_flag;
namespace pos = ktabf2::pos_type;

inline constexpr int kOpenReadWrite = 1, kOpenRead = 3;
// Rights (HasModuleRight): order processing, module 2, right 1 to edit
// documents, 2 to print them finally; the ledger, module 1, 0x10 to
// change and delete postings.
inline constexpr int kOrderModule = 2, kLedgerModule = 1;
inline constexpr DWORD kRightEdit = 1, kRightFinalPrint = 2, kRightChangePostings = 0x10;
inline constexpr UINT kInfo = 0x140, kOkCancel = 0x231, kYesNo = 0x24;

inline std::string Str(const tagWUXRECORD* r, WORD id) { return qvx::TextField(r, id); }
inline LONG Long(const tagWUXRECORD* r, WORD id) { return qvx::LongField(r, id); }
inline bool Flag(const tagWUXRECORD* r, WORD id) { return !FieldValueIsNull(r, id); }
inline tagKDATE DateField(const tagWUXRECORD* r, WORD id)
{
    tagKDATE date{};
    GetFieldValue(r, id, &date);
    return date;
}
// The account a document is invoiced to and posted on: its invoice
// recipient, else its customer.
inline std::string InvoiceAccount(const tagWUXRECORD* document)
{
    std::string account = Str(document, ids::KtrWin::ABFDocAbwRgEmpf);
    return account.empty() ? Str(document, ids::KtrWin::ABFDocKundenNr) : account;
}
// The account a document's correspondence entry goes to: the customer's
// for offers, orders and delivery notes, else InvoiceAccount.
inline std::string CorrespondenceAccount(const tagWUXRECORD* document)
{
    return Long(document, ids::KtrWin::ABFDocVisType) <= kind::kLieferschein ? Str(document, ids::KtrWin::ABFDocKundenNr)
                                                                             : InvoiceAccount(document);
}

}  // namespace auftraglib::docfields
