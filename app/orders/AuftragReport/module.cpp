// The exports of AuftragReport that the command maps and task trees of Abf
// name: the customer and article cards of the document engine and the
// sales reports; the reports still to come tell the user that they are not
// part of this version.
#include "AuftragReport/article_group_sales.h"
#include "AuftragReport/article_sales.h"
#include "AuftragReport/customer_sales.h"
#include "AuftragReport/open_orders.h"
#include "AuftragReport/quotation_stock.h"
#include "AuftragReport/representative_sales.h"
#include "KtAbf2/sales_cards.h"
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "AuftragReport";

constexpr const char* kHandlers[] = {"RABuch",          "Auftragseingangsbuch", "TUListe",
                                     "AuftragsBestand",
                                     "Provisionsliste"};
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
    KtPendingModule<kLibrary>(kHandlers)
        .handler("KundenKartei", customerCard)
        .handler("ArtikelKartei", articleCard)
        .handler("KundenUmsatzListe", report<auftragreport::KundenUmsatzListe>)
        .handler("OffeneAuftraege", report<auftragreport::OffeneAuftraege>)
        .handler("ArtikelUmsatzListe", report<auftragreport::ArtikelUmsatzListe>)
        .handler("VertreterUmsatzListe", report<auftragreport::VertreterUmsatzListe>)
        .handler("AGRUmsatzliste", report<auftragreport::AGRUmsatzliste>)
        .handler("AngebotsBestand", report<auftragreport::AngebotsBestand>));

}  // namespace
