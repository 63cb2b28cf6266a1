// The exports of AuftragReport that the command maps and task trees of Abf
// name: the customer and article cards of the document engine, the sales
// reports, the order backlog, the order intake book, the commission list,
// the daily turnover list and the invoice-out journal.
#include "AuftragReport/article_group_sales.h"
#include "AuftragReport/article_sales.h"
#include "AuftragReport/commission_list.h"
#include "AuftragReport/customer_sales.h"
#include "AuftragReport/invoice_journal.h"
#include "AuftragReport/open_orders.h"
#include "AuftragReport/order_backlog.h"
#include "AuftragReport/order_intake.h"
#include "AuftragReport/quotation_stock.h"
#include "AuftragReport/representative_sales.h"
#include "AuftragReport/turnover_list.h"
#include "KtAbf2/sales_cards.h"
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "AuftragReport";

using Entry = ktutils::Entry<kLibrary>;

LONG customerCard(UINT)
{
    KundenKarteiEx(Entry::window());
    return 1;
}
LONG articleCard(UINT)
{
    ArtikelKarteiEx(Entry::window());
    return 1;
}
template <LONG (*Report)(HWND)>
LONG report(UINT)
{
    return Report(Entry::window());
}

const qvx::ModuleRegistration kRegistration(
    Entry::exports()
        .handler("KundenKartei", customerCard)
        .handler("ArtikelKartei", articleCard)
        .handler("KundenUmsatzListe", report<auftragreport::KundenUmsatzListe>)
        .handler("OffeneAuftraege", report<auftragreport::OffeneAuftraege>)
        .handler("ArtikelUmsatzListe", report<auftragreport::ArtikelUmsatzListe>)
        .handler("VertreterUmsatzListe", report<auftragreport::VertreterUmsatzListe>)
        .handler("AGRUmsatzliste", report<auftragreport::AGRUmsatzliste>)
        .handler("AngebotsBestand", report<auftragreport::AngebotsBestand>)
        .handler("RABuch", report<RABuchCommand>)
        .handler("TUListe", report<TUListeCommand>)
        .handler("Auftragseingangsbuch", report<AuftragseingangsbuchCommand>)
        .handler("AuftragsBestand", report<AuftragsBestandCommand>)
        .handler("Provisionsliste", report<ProvisionslisteCommand>));

}  // namespace
