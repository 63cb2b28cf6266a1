// The dialogs the open-item assignment reaches from its grid: the item's
// details, the account's item list with multiple choice, and the
// assignment of a new customer item. They live beside the assignment in
// this library, so the services start out wired to them.
#include <cstring>

#include "KtFibu/open_items/op_assignment_dialog.h"
#include "KtFibu/open_items/op_details.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/receivable_cession.h"
#include "win/text.h"

namespace ktfibu {
namespace {

OpoDetailTerms DetailTermsOf(const OpKondition& k)
{
    OpoDetailTerms t;
    t.zkd = k.zkd;
    t.terms.days = k.days;
    t.terms.rates = k.rates;
    t.inkasso.flags = k.inkassoFlags;
    t.inkasso.kredKart = k.kredKart;
    t.inkasso.validThru = k.kredDat;
    t.inkassoIdx = k.inkassoIdx;
    return t;
}

OpKondition KonditionOf(const OpoDetailTerms& t)
{
    OpKondition k;
    k.zkd = t.zkd;
    k.days = t.terms.days;
    k.rates = t.terms.rates;
    k.inkassoFlags = t.inkasso.flags;
    k.kredKart = t.inkasso.kredKart;
    k.kredDat = t.inkasso.validThru;
    k.inkassoIdx = t.inkassoIdx;
    return k;
}

bool EditRowDetails(HWND owner, const std::string& konto, OpAssignRow& row, bool existing)
{
    OpoDetailValues v;
    v.rgDatum = row.rgDatum;
    v.waehrung = static_cast<int>(row.waehrung);
    v.mahnKz = row.mahnKz;
    v.betrag = row.rgBetrag;
    v.terms = DetailTermsOf(row.terms);
    v.vertreter = row.vertreter;
    v.provision = row.provision;
    v.refNr = row.refNr;
    v.zediert = row.zediert ? 1 : 0;
    v.zessionDate = row.zessionDate;
    v.zessionPart = row.zessionPart;
    if (!RunOpoDetails(owner, konto, row.nummer, existing ? TRUE : FALSE, TRUE, &v, nullptr)) return false;
    row.rgDatum = v.rgDatum;
    row.mahnKz = v.mahnKz;
    row.terms = KonditionOf(v.terms);
    row.refNr = v.refNr;
    row.zediert = v.zediert != 0;
    row.zessionDate = v.zessionDate;
    row.zessionPart = v.zessionPart;
    return true;
}

// The account's open items (settled and down payments hidden) with
// multiple choice, as (account, number) in the list's order.
bool ChooseOpenItems(HWND owner, const std::string& konto, bool, bool, const std::string& start,
                     std::vector<std::pair<std::string, std::string>>* chosen)
{
    HBROWSEOPO list = nullptr;
    if (!BrowseOpoOpenEx(owner, konto.c_str(), FALSE, &list, TRUE) || !list) return false;
    const bool taken = BrowseOpoDo(list, start.c_str()) != 0;
    if (taken) {
        const LONG count = BrowseOpoGetSelCount(list, 0);
        for (LONG i = 0; i < count; ++i) {
            char account[16] = {};
            char nummer[32] = {};
            if (BrowseOpoGetSelEx(list, i, account, nummer)) chosen->emplace_back(account, nummer);
        }
    }
    BrowseOpoClose(list);
    return taken;
}

bool AssignNewItem(HWND mainWindow, const tagKDATE& datum, OpAssignRow& row)
{
    int zediert = row.zediert ? 1 : 0;
    tagKDATE since = row.zessionDate;
    char partner[kZessionPartSize] = {};
    qvx::copyText(partner, sizeof partner, row.zessionPart);
    if (!OPZession(mainWindow, datum, &zediert, &since, partner)) return false;
    row.zediert = zediert != 0;
    row.zessionDate = since;
    row.zessionPart = partner;
    return row.zediert;
}

}  // namespace

OpAssignmentServices DefaultAssignmentServices()
{
    OpAssignmentServices services;
    services.details = EditRowDetails;
    services.chooseItems = ChooseOpenItems;
    services.assignReceivables = AssignNewItem;
    return services;
}

}  // namespace ktfibu
