// The exports of AuftragReport that the command maps and task trees of Abf name.
// The customer and article cards print from the sales statistics; the
// invoice-out journal, the daily turnover list, the order intake book, the
// order backlog and the commission list are here; the other reports are
// still to come: each of them tells the user that it is not part of this
// version.
#include "AuftragReport/commission_list.h"
#include "AuftragReport/invoice_journal.h"
#include "AuftragReport/order_backlog.h"
#include "AuftragReport/order_intake.h"
#include "AuftragReport/turnover_list.h"
#include "KtAbf2/sales_cards.h"
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "AuftragReport";

constexpr const char* kHandlers[] = {
    "AngebotsBestand",
    "OffeneAuftraege", "KundenUmsatzListe",    "ArtikelUmsatzListe", "AGRUmsatzliste",
    "VertreterUmsatzListe"};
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

LONG invoiceJournal(UINT) { return RABuchCommand(Entry::window()); }
LONG turnoverList(UINT) { return TUListeCommand(Entry::window()); }
LONG orderIntake(UINT) { return AuftragseingangsbuchCommand(Entry::window()); }
LONG orderBacklog(UINT) { return AuftragsBestandCommand(Entry::window()); }
LONG commissions(UINT) { return ProvisionslisteCommand(Entry::window()); }

const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers)
                                                .handler("KundenKartei", customerCard)
                                                .handler("ArtikelKartei", articleCard)
                                                .handler("RABuch", invoiceJournal)
                                                .handler("TUListe", turnoverList)
                                                .handler("Auftragseingangsbuch", orderIntake)
                                                .handler("AuftragsBestand", orderBacklog)
                                                .handler("Provisionsliste", commissions));

}  // namespace
