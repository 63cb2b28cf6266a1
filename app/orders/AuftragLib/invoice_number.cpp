#include "AuftragLib/invoice_number.h"

#include <string>

#include "AuftragLib/deletion_rules.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/queries.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/statistics.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtZvk/references.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace auftraglib {

std::string DrawInvoiceNumber(HWND mainWindow, tagWUXRECORD* constants)
{
    // A number a document already carries (a range set back by hand, or a
    // company restored from a copy) is skipped: an invoice number is never
    // issued twice.
    std::string number = qvx::TextField(constants, k::FKAbfNrRechnung);
    for (int tries = 0; dbGetNumberFromSQL(mainWindow, sql::kNummerVergeben, {qvx::SqlValue(number)}) > 0; ++tries) {
        if (tries > 1000000) return "";
        number = ktabf2::NextEntryCounter(number);
    }
    SetFieldValue(constants, k::FKAbfNrRechnung, ktabf2::NextEntryCounter(number).c_str());
    return number;
}

}  // namespace auftraglib

namespace {

using namespace auftraglib::docfields;

// The payment reference of the invoice's open item, made for the invoice
// recipient (the customer when there is none) and the new number.
std::string PaymentReference(HWND window, const tagWUXRECORD* document, const std::string& number)
{
    std::string reference;
    ktzvk::ZvkGenOPRefNr(window, &reference, InvoiceAccount(document).c_str(), number.c_str(), KtGetHausbankNr(window),
                         static_cast<int>(KtGetZArt(window)));
    return reference;
}

// Numbers and stores the document in one write transaction; false leaves
// nothing stored. The constants' row is locked first (waiting up to three
// seconds for another workstation) and read again inside the transaction,
// so the counter is the one committed last.
bool NumberDocument(HWND window, tagWUXRECORD* document)
{
    qvx::RecordPtr constants(dbCreateOpenRecord(window, nullptr, "*sABFKons", kOpenReadWrite));
    if (!constants || !dbGetFirst(constants.get(), k::FKAbfKey) || !dbLock(constants.get(), 300)) return false;
    if (!dbBeginTrans(window)) {
        dbUnlock(constants.get());
        return false;
    }
    if (dbGetFirst(constants.get(), k::FKAbfKey)) {
        const std::string number = auftraglib::DrawInvoiceNumber(window, constants.get());
        if (!number.empty()) {
            SetFieldValue(document, k::ABFDocErfNr, number.c_str());
            if (Str(document, k::ABFDocKredKte).empty())
                SetFieldValue(document, k::ABFDocOPRefNr, PaymentReference(window, document, number).c_str());
            // The stock movements take the number in the same transaction.
            if (ktabf2::UpdateDocument(window, document) == ktabf2::DocWrite::kOk &&
                KtUpdateArtBeweg(window, document) && dbUpdate(constants.get(), k::FKAbfKey) && dbEndTrans(window))
                return true;
        }
    }
    dbAbortTrans(window);
    dbUnlock(constants.get());
    return false;
}

}  // namespace

LONG SetRechnungNr(HWND window, tagWUXRECORD* document)
{
    if (!document) return 0;
    if (Long(document, k::ABFDocBuchungsNr) != 0 || !(Long(document, k::ABFDocType) & flag::kRechnung)) return 0;
    const std::string before = Str(document, k::ABFDocErfNr);
    if (Flag(document, k::ABFDocOptGedruckt) && !before.empty() && before[0] != '*') return 1;
    // The constants held in this process stay locked meanwhile; releasing
    // them reads them again with the counter as stored.
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(window, &constants, TRUE) || !constants) return 0;
    const std::string reference = Str(document, k::ABFDocOPRefNr);
    const LONG counter = Long(document, k::ABFDocUsageCount);
    const bool numbered = NumberDocument(window, document);
    KtUnlockFKAbf(window);
    if (numbered) return 1;
    SetFieldValue(document, k::ABFDocErfNr, before.c_str());
    SetFieldValue(document, k::ABFDocOPRefNr, reference.c_str());
    qvx::SetLongField(document, k::ABFDocUsageCount, counter);
    return 0;
}
