// The exports of BestellReport that the command maps and task trees of Zudi
// name: the goods-receipt journal, the stock-movement protocol, the stock
// list (of BestellLib), the ordered stock, the open purchase orders, the
// supplier lists, the batch print and the order proposal list.
#include "BestellLib/stock_list.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/order_lists.h"
#include "BestellReport/order_proposal_list.h"
#include "BestellReport/stock_movements.h"
#include "BestellReport/supplier_lists.h"
#include "KtUtils/entry.h"
#include "host/module_exports.h"

namespace {

constexpr char kLibrary[] = "BestellReport";

using Entry = ktutils::Entry<kLibrary>;

template <LONG (*Report)(HWND)>
LONG report(UINT)
{
    return Report(Entry::window());
}

const qvx::ModuleRegistration kRegistration(Entry::exports()
                                                .handler("WEBuch", report<WEBuch>)
                                                .handler("PrintLagerbewegung", report<PrintLagerbewegung>)
                                                .handler("Lagerbestand", report<LagerbestandEx>)
                                                .handler("Bestellbestand", report<Bestellbestand>)
                                                .handler("Bestellungen", report<Bestellungen>)
                                                .handler("Bestellvorschlag", report<Bestellvorschlag>)
                                                .handler("LiefUmsatz", report<LiefUmsatz>)
                                                .handler("LiefArtikel", report<LiefArtikel>)
                                                .handler("Stapeldruck", report<Stapeldruck>));

}  // namespace
