/*
 * Shows a list of documents to choose from and decides which rows belong in it. BrowseABFDocument
 * puts the customer and group into a state on its stack and passes the address to the list, which
 * hands it to FilterDocument for a row. The filter checks the customer first, then copies the
 * row's fields into plain values and leaves the decision to DocumentInGroup.
 */
#include "KtAbf2/document_choice.h"

#include <cstring>

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/module_instance.h"
#include "br/br.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf2 {
namespace {
constexpr LONG kFlagInvoice = doc_flag::kRechnung, kFlagDelivery = doc_flag::kLieferschein,
               kFlagReversal = doc_flag::kStorno;
}  // namespace

bool DocumentInGroup(LONG group, const DocumentFacts& d)
{
    const bool reversal = (d.flags & kFlagReversal) != 0;
    // A reversing document may carry the invoice flag as well; it counts as a reversal and not as
    // an invoice.
    const bool invoice = (d.flags & kFlagInvoice) != 0 && !reversal;
    switch (group) {
    case kOffers: return d.visType == doc_kind::kAngebot;
    case kOpenOrders: return d.visType == doc_kind::kAuftrag && !d.done && !reversal;
    case kDeliveryNotes: return (d.flags & kFlagDelivery) != 0 && !(d.flags & kFlagInvoice) && !reversal;
    case kInvoices: return invoice;
    case kReversals: return reversal;
    // A leading asterisk marks a placeholder such as "*neu*", which keeps the invoice out. An
    // empty number passes.
    case kNumberedInvoices: return invoice && (d.number.empty() || d.number[0] != '*');
    default: return true;
    }
}

namespace {

// The state of one run of the list, handed to its filter.
struct ChoiceState {
    char customer[12] = "";
    LONG group = 0;
    HWND window = nullptr;
};

int FilterDocument(tagWUXRECORD* record, LPARAM user)
{
    const auto* state = reinterpret_cast<const ChoiceState*>(user);
    if (state->customer[0]) {
        const int order = qvx::TextField(record, k::ABFDocKundenNr).compare(state->customer);
        // The list runs on the customer key: no later row can match.
        if (order > 0) return BRFILTER_STOP;
        if (order != 0) return BRFILTER_SKIP;
    }
    DocumentFacts facts;
    facts.visType = qvx::LongField(record, k::ABFDocVisType);
    facts.flags = qvx::LongField(record, k::ABFDocType);
    facts.done = !FieldValueIsNull(record, k::ABFDocFertigDatum);
    facts.number = qvx::TextField(record, k::ABFDocErfNr);
    return DocumentInGroup(state->group, facts) ? BRFILTER_SHOW : BRFILTER_SKIP;
}

}  // namespace
}  // namespace ktabf2

LONG BrowseABFDocument(HWND window, tagWUXRECORD* document, const char* customer, LONG group)
{
    // The list holds this object's address while it runs, so it must live until BrowserClose.
    ktabf2::ChoiceState state;
    // Copies at most 11 characters; the zero-filled array supplies the end of the string.
    if (customer) std::strncpy(state.customer, customer, sizeof state.customer - 1);
    state.group = group;
    state.window = window;
    // A document is chosen from the list, searched and printed; it is not
    // changed here.
    HBROWSER list = BrowserOpen(GetMainWindow(window), ktabf2::Instance(), "ABFDoc", document,
                                BRF_CHOOSE | BRF_SEARCH | BRF_PRINT, reinterpret_cast<LPARAM>(&state));
    if (!list) return 0;
    BrowserSetFieldTitle(list, k::ABFDocVisType, nullptr, 15);
    BrowserSetFieldTitle(list, k::ABFDocKundeKurzbez, nullptr, 20);
    BrowserSetFilter(list, ktabf2::FilterDocument);
    // These are the five fields FilterDocument reads; a new condition there needs its field here.
    BrowserSetFilterFields(list, {k::ABFDocVisType, k::ABFDocType, k::ABFDocKundenNr, k::ABFDocFertigDatum,
                                  k::ABFDocErfNr});
    BrowserSetMemoField(list, k::ABFDocNotiz);
    const LONG code = BrowserDo(list, k::ABFDocKundeKey, state.customer);
    BrowserClose(list);
    return code;
}
