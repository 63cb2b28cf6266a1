// The exports of BestellReport that the command maps and task trees of Zudi
// name: the goods-receipt journal, the stock-movement protocol, the ordered
// stock, the open purchase orders and the supplier lists, and the batch
// print; the other purchasing lists are still to come and tell the user so.
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/order_lists.h"
#include "BestellReport/stock_movements.h"
#include "BestellReport/supplier_lists.h"
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "BestellReport";

using Entry = ktutils::Entry<kLibrary>;

template <LONG (*Report)(HWND)>
LONG report(UINT)
{
    return Report(Entry::window());
}

LONG pending(UINT id) { return KtNotIncluded(Entry::window(), id); }

const qvx::ModuleRegistration kRegistration(Entry::exports()
                                                .handler("WEBuch", report<WEBuch>)
                                                .handler("PrintLagerbewegung", report<PrintLagerbewegung>)
                                                .placeholder("Lagerbestand", pending)
                                                .handler("Bestellbestand", report<Bestellbestand>)
                                                .handler("Bestellungen", report<Bestellungen>)
                                                .placeholder("Bestellvorschlag", pending)
                                                .handler("LiefUmsatz", report<LiefUmsatz>)
                                                .handler("LiefArtikel", report<LiefArtikel>)
                                                .handler("Stapeldruck", report<Stapeldruck>));

}  // namespace
