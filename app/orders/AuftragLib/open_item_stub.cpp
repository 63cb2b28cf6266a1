// The open item of a posted document in its simplest form: one item under
// the document's reference for the whole amount, and no immediate payment.
#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_posting.h"
#include "KtFibu/postings/flat_posting.h"
#include "ids/KtrWin.h"

namespace auftraglib {

// With kStorno set the item goes under ABFDocRechnungNr; when that field is empty, or the flag is
// not set, ABFDocErfNr is taken. A kStorno document 1050 whose ABFDocRechnungNr is 1042 gives
// 1042.
std::string DocumentOpenItemReference(tagWUXRECORD* document)
{
    std::string reference;
    if (docfields::Long(document, ids::KtrWin::ABFDocType) & docfields::flag::kStorno)
        reference = docfields::Str(document, ids::KtrWin::ABFDocRechnungNr);
    return reference.empty() ? docfields::Str(document, ids::KtrWin::ABFDocErfNr) : reference;
}

// Asks nothing and cannot refuse. BookDocumentOpenItem passes on the number set here, so this has
// to run before it with the same choice.
bool ChooseOpenItemNumber(const BuchDocContext& context, OpChoice* choice)
{
    choice->number = DocumentOpenItemReference(context.document);
    return true;
}

bool BookDocumentOpenItem(const BuchDocContext& context, const OpChoice& choice)
{
    tagWUXRECORD* doc = context.document;
    Currency amount = qvx::MoneyField(doc, ids::KtrWin::ABFDocBuchSumme);
    // The sign turns for kStorno: a stored sum of 100.00 is booked as -100.00.
    if (docfields::Long(doc, ids::KtrWin::ABFDocType) & docfields::flag::kStorno) amount = -amount;
    const tagCY value = amount.Cy();
    const std::string reference = docfields::Str(doc, ids::KtrWin::ABFDocOPRefNr);
    return BuchungAddOp(context.handle, 1, choice.number.c_str(), reference.c_str(), &value, nullptr, 0,
                        int(docfields::Long(doc, ids::KtrWin::ABFDocZKD)), nullptr, nullptr, nullptr, nullptr, 0,
                        nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr) != 0;
}

bool BookImmediatePayments(const BuchDocContext&, DWORD, const OpChoice&) { return true; }

}  // namespace auftraglib
