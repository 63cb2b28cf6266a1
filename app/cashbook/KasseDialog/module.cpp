// The exports of KasseDialog that the host and the command map of Kabu
// name: the module entry that opens the cash-book window as the main view,
// the handler of the window's commands, and the question before closing.
#include "KasseDialog/module.h"

#include "KasseDialog/cash_book_window.h"
#include "KasseDialog/module_instance.h"
#include "KasseDialog/search.h"
#include "KtUtils/module_instance.h"
#include "ids/KasseDialog.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/posting.h"
#include "KasseLib/registers.h"
#include "KtUtils/entry.h"
#include "br/br.h"
#include "db/db.h"
#include "ids/KasseLib.h"
#include "wux/record_ptr.h"
#include "ids/Kabu.h"

namespace kabu {
namespace {

namespace c = ids::Kabu;
constexpr char kLibrary[] = "KasseDialog";
using Entry = ktutils::Entry<kLibrary>;

bool askedAtClose = false;

LONG openWindow(HWND mainWindow)
{
    askedAtClose = false;
    return TheKabuFenster().open(mainWindow) ? 1 : 0;
}

LONG closeWindow(HWND mainWindow)
{
    SuchenSchliessen();
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    TheKabuFenster().close();
    UnlockKasse(mainWindow, kasse.nummer);
    return 1;
}

// Taking the postings of the working period back out of the ledger needs
// the cash book's posting right, however the export is reached.
LONG unBuchKabu(HWND mainWindow)
{
    if (!DarfBuchen(mainWindow)) {
        Meldung(mainWindow, ktutils::kInfoBox, ids::KasseDialog::sKeinBuchungsrecht);
        return 0;
    }
    return UnBuchKabu(mainWindow);
}

bool isWindowCommand(UINT id)
{
    return (id >= c::cmdQVX_LoadKabu && id <= c::cmdQVX_DelLine) ||
           (id >= c::cmdQVX_KabuSearch && id <= c::cmdQVX_SortKabu) || id == c::cmdQVX_StoreKabu;
}

}  // namespace

LONG KabuToolbar(HWND, UINT commandId)
{
    TheKabuFenster().befehl(commandId);
    return 0;
}

LONG QVX(UINT commandId)
{
    if (!isWindowCommand(commandId)) return 0;
    KabuToolbar(Entry::window(), commandId);
    return 1;
}

// The list shows the lines and finds them; it changes none, since a line
// deleted or changed past the cash-book window would lose its link to its
// ledger posting and its place in the register's balance.
LONG BrowseAllKabu(HWND mainWindow)
{
    qvx::RecordPtr lines(dbCreateOpenRecord(mainWindow, kasse::Instance(), "$tKasBuch", ktutils::kOpenRead));
    HBROWSER list = lines ? BrowserOpen(mainWindow, Instance(), "BrKabu", lines.get(), BRF_SEARCH, 0) : nullptr;
    if (!list) return 1;
    BrowserDo(list, ids::KasseLib::KbSchluessel1, nullptr);
    BrowserClose(list);
    return 1;
}

LONG ModuleQueryEnd(HWND mainWindow, LONG mayPost)
{
    KabuFenster& fenster = TheKabuFenster();
    if (!fenster.isOpen()) return 1;
    if (!fenster.speichern()) return 0;
    if (askedAtClose || !DarfBuchen(mainWindow)) return 1;
    askedAtClose = true;
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    if (mayPost && kasse.isAuto && fenster.kasseGeladen() && fenster.hatOffeneZeilen())
        return KabuBuchen(mainWindow, 1, !(fenster.summen().bestand() < Currency()), 1, 0);
    return 1;
}

namespace {

const qvx::ModuleRegistration kRegistration(Entry::exportsWithView<openWindow, closeWindow>()
                                                .handler("QVX", QVX)
                                                .add("KabuToolbar", KabuToolbar)
                                                .add("ModuleQueryEnd", ModuleQueryEnd)
                                                .add("UnBuchKabu", unBuchKabu)
                                                .add("BrowseAllKabu", BrowseAllKabu)
                                                .add("AskWhenBuchJournalPrint", AskWhenBuchJournalPrint));

}  // namespace
}  // namespace kabu
