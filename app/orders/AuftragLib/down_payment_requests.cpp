// Down-payment requests: the amount proposed from the documents of the
// order or project, and the store of a request with its own number range
// and open-item reference.
#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/down_payments.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/statistics.h"
#include "KtFibu/postings/tax_keys.h"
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

using namespace docfields;

// The flags are tested one by one, so a document carrying several of them enters several sums. An
// invoice that moves no quantities adds nothing to the invoiced sum and takes up no request.
void AddToDownPaymentBasis(DownPaymentBasis& basis, LONG typeFlags, const Currency& total)
{
    const Currency value = (typeFlags & flag::kStorno) ? -total : total;
    if (typeFlags & flag::kAuftrag) basis.ordered += value;
    if (typeFlags & flag::kLieferschein) basis.delivered += value;
    if ((typeFlags & flag::kRechnung) && (typeFlags & flag::kMitMengen)) {
        basis.invoiced += value;
        // The whole sum invoiced so far is taken off, not just this document's value, and the
        // result stops at 0. With 500 requested, an invoice of 300 leaves 200; a further invoice
        // of 100 takes off 400 and leaves 0.
        basis.earlier -= basis.invoiced;
        if (basis.earlier < Currency()) basis.earlier = Currency();
    }
    // A request carries no type flag.
    if ((typeFlags & ~flag::kStorno) == 0) basis.earlier += value;
}

Currency ProposedDownPayment(const DownPaymentBasis& basis)
{
    // Reversing requests can bring this sum below 0, and subtracting a negative sum would raise
    // the proposal.
    const Currency earlier = basis.earlier < Currency() ? Currency() : basis.earlier;
    // Delivered 1850, invoiced 500 and earlier requests of 200 leave 1150, which is proposed as
    // 1100. The ordered sum plays no part.
    Currency open = basis.delivered - basis.invoiced - earlier;
    open.Round(-2, 2);
    return open < Currency() ? Currency() : open;
}

// With kNoTable *basis keeps its old content; the other two results come after it was reset.
BasisRead ReadDownPaymentBasis(HWND window, const tagWUXRECORD* request, DownPaymentBasis* basis)
{
    qvx::RecordPtr documents = ktabf2::OpenDocuments(window, kOpenRead);
    if (!documents) return BasisRead::kNoTable;
    const LONG order = Long(request, k::ABFDocAuftragId);
    const std::string project = Str(request, k::ABFDocProjektNr);
    const LONG self = Long(request, k::ABFDocId);
    const int currency = static_cast<int>(Long(request, k::ABFDocWaehrungIdx));
    tagKDATE today{};
    GetCurDate(&today);
    *basis = DownPaymentBasis();
    // A request of a project without an order (every stored document is
    // an order of its own or belongs to one) counts the project's documents.
    const bool wholeProject = order == 0;
    // An empty project number would otherwise match the documents stored without a project and
    // count them all.
    if (wholeProject && project.empty()) return BasisRead::kNone;
    bool found = false;
    tagWUXRECORD* d = documents.get();
    ClearRecord(d);
    SetFieldValue(d, k::ABFDocProjektNr, project.c_str());
    // Order 0 places the search before the project's orders, and the loop then runs through all of
    // them; with an order it stops at the first document of another one. The sequence of the key
    // matters, because an invoice takes up only requests read before it.
    qvx::SetLongField(d, k::ABFDocAuftragId, order);
    for (BOOL on = dbFindGreaterEq(d, k::ABFDocProjKey);
         on && Str(d, k::ABFDocProjektNr) == project && (wholeProject || Long(d, k::ABFDocAuftragId) == order);
         on = dbGetNext(d, k::ABFDocProjKey)) {
        // Set before the request itself is skipped, so a request that stands alone gives kFound
        // with all sums 0.
        found = true;
        if (Long(d, k::ABFDocId) == self) continue;
        Currency total = qvx::MoneyField(d, k::ABFDocSumme);
        total.Convert(static_cast<int>(Long(d, k::ABFDocWaehrungIdx)), currency, &today);
        AddToDownPaymentBasis(*basis, Long(d, k::ABFDocType), total);
    }
    return found ? BasisRead::kFound : BasisRead::kNone;
}

bool SetDownPaymentAmount(HWND window, tagWUXRECORD* request, const Currency& amount, LONG taxKey)
{
    const tagKDATE date = DateField(request, k::ABFDocDatum);
    Currency rate;
    // The rate is fetched before the first write, which keeps the request unchanged when there is
    // none.
    if (!GetUStSatz(window, taxKey, &date, &rate)) return false;
    const Currency tax = DownPaymentTax(amount, rate);
    ktabf2::DocTaxBuckets buckets;
    buckets.keys[0] = taxKey;
    buckets.rates[0] = rate;
    // The net is a difference, not a rounded product, so net and tax always add up to the amount:
    // 1190 at 19 per cent gives tax 190 and net 1000.
    buckets.net[0] = amount - tax;
    buckets.tax[0] = tax;
    ktabf2::WriteTaxBuckets(request, buckets);
    qvx::SetMoneyField(request, k::ABFDocSumme, amount);
    qvx::SetMoneyField(request, k::ABFDocSteuer, tax);
    qvx::SetMoneyField(request, k::ABFDocNetto, amount - tax);
    return true;
}

namespace requeststore {

// A new request: its entry number and open-item reference, then the row.
bool storeNew(HWND window, tagWUXRECORD* request, tagWUXRECORD* documents, tagWUXRECORD* row)
{
    // Once fetched here, the constants must be given back on every path: KtUnlockFKAbf when a step
    // fails, KtUpdateFKAbf after success.
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(window, &constants, TRUE) || !constants) return false;
    const std::string number = ktabf2::DrawFreeEntryNumber(documents, constants, k::FKAbfNrAconto);
    if (number.empty()) {
        KtUnlockFKAbf(window);
        return false;
    }
    SetFieldValue(request, k::ABFDocErfNr, number.c_str());
    std::string reference;
    // The reference is built from the entry number, so the number has to be drawn first.
    ktzvk::ZvkGenOPRefNr(window, &reference, Str(request, k::ABFDocKundenNr).c_str(), number.c_str(), KtGetHausbankNr(window),
                  static_cast<int>(KtGetZArt(window)));
    SetFieldValue(request, k::ABFDocOPRefNr, reference.c_str());
    if (!CopyRecord(row, request) || !ktabf2::StoreNewDocument(window, row)) {
        KtUnlockFKAbf(window);
        return false;
    }
    // Brings what storing put into the row, the new id above all, back to the caller's record.
    CopyRecord(request, row);
    return KtUpdateFKAbf(window) != 0;
}

}  // namespace requeststore

bool StoreDownPaymentRequest(HWND window, tagWUXRECORD* request, bool inCallersTransaction, std::string* error)
{
    qvx::RecordPtr projects(dbCreateOpenRecord(window, nullptr, "*ABFProj", kOpenReadWrite));
    qvx::RecordPtr documents = ktabf2::OpenDocuments(window, kOpenRead);
    // The request is stored and rewritten through a record open for writing.
    qvx::RecordPtr row = ktabf2::OpenDocuments(window, kOpenReadWrite);
    if (!projects || !documents || !row) return false;
    if (!inCallersTransaction && !dbBeginTrans(window)) return false;
    // This copy is what a failure restores; if it cannot be made, nothing is written.
    qvx::RecordPtr before(CreateDuplicateRecord(request));
    if (before) CopyRecord(before.get(), request);
    // Noted now because storing fills in the id, and the failure path still has to know that the
    // request was new.
    const bool isNew = Long(request, k::ABFDocId) == 0;
    // The statistics take the change against the stored row: before the write.
    bool ok = before && ABFDocDoStat(window, projects.get(), request, nullptr, 1, error) != 0;
    if (ok && isNew) {
        ok = requeststore::storeNew(window, request, documents.get(), row.get());
    } else if (ok) {
        // The search places the row on the stored document before the request's fields overwrite
        // it, so the update meets the right one.
        ok = ktabf2::FindDocument(row.get(), Long(request, k::ABFDocId)) && CopyRecord(row.get(), request) &&
             ktabf2::UpdateDocument(window, row.get()) == ktabf2::DocWrite::kOk;
        if (ok) CopyRecord(request, row.get());
    }
    if (ok && (inCallersTransaction || dbEndTrans(window))) return true;
    // Inside a caller's transaction the rollback is left to the caller, who must do it on false:
    // the statistics may already be written.
    if (!inCallersTransaction) dbAbortTrans(window);
    // The constants held in the context may carry a counter rolled back.
    tagWUXRECORD* constants = nullptr;
    if (isNew && KtGetFKAbf(window, &constants, TRUE)) KtUnlockFKAbf(window);
    // A new request gets its id 0 back, so another attempt stores it as new again.
    if (before) CopyRecord(request, before.get());
    return false;
}

}  // namespace auftraglib
