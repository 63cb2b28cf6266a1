// The entry of payments: ModuleOpen/ModuleClose on the participant context,
// the task tree by product variant and the handlers of its commands. The
// master-data commands open their lists through the master-data table
// (KtMain2/master_data_commands.h), the payment commands and the extras the
// payment libraries.
#include "KtMain2/master_data_commands.h"
#include "KtUtils/company_defaults.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/entry.h"
#include "KtUtils/form_designer.h"
#include "KtUtils/pending.h"
#include "KtZvk/bank_data_tools.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/company_tables.h"
#include "ZahlungLib/constants_dialog.h"
#include "ZahlungLib/execution.h"
#include "ZahlungLib/payment_classes.h"
#include "ZahlungLib/statement_date.h"
#include "controls/control_types.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "ids/Zvk.h"
#include "win/window.h"

namespace {

namespace id = ids::Zvk;
using ktutils::CommandRoute;
// The name is a namespace-scope array because Entry takes it as a template argument, and a string
// literal cannot be passed there directly.
constexpr char kLibrary[] = "ZahlungMain";
using Entry = ktutils::Entry<kLibrary>;

// The command counts as handled however the dialog ends: its result is dropped and 1 is returned.
LONG konstanten(HWND window, UINT)
{
    zahlung::PromptZvkKonst(window);
    return 1;
}
// The four handlers from here on differ only in the list kind they fix. They pass the library's
// result through, so a refused execution, for instance without a house bank, reaches the caller as
// 0.
LONG ausfuehrenZahlungen(HWND window, UINT) { return zahlung::DoExecZahl(window, zahlung::kZahlungsliste); }
LONG ausfuehrenLastschriften(HWND window, UINT) { return zahlung::DoExecZahl(window, zahlung::kLastschriftliste); }
LONG autoZahlungen(HWND window, UINT) { return zahlung::StartAutoMakeList(window, zahlung::kZahlungsliste); }
LONG autoLastschriften(HWND window, UINT) { return zahlung::StartAutoMakeList(window, zahlung::kLastschriftliste); }

// A new proposal of the kind: the workspace shows the list of the kind and
// makes the proposal (its commands, as the menu sends them).
LONG vorschlag(HWND window, int kind)
{
    // The kind is tested as a truth value: zero selects the direct debit list, anything else the
    // payment list. SendMessage returns only after the window has handled the message, so the list
    // is switched before the proposal command arrives; a posted message would not give that order.
    SendMessage(window, qvx::WM_COMMAND, kind ? id::cmdQVX_EditZahlList : id::cmdQVX_EditLastList, 0);
    SendMessage(window, qvx::WM_COMMAND, id::cmdQVX_EditMakeList, 0);
    return 1;
}
LONG vorschlagZahlungen(HWND window, UINT) { return vorschlag(window, zahlung::kZahlungsliste); }
LONG vorschlagLastschriften(HWND window, UINT) { return vorschlag(window, zahlung::kLastschriftliste); }

LONG auszugDatum(HWND window, UINT) { return zahlung::DlgGetAuszugDatum(window, -1); }
LONG reorganisation(HWND window, UINT) { return ktzvk::ReorgBankdaten(window); }
LONG bankdatenUpdate(HWND window, UINT) { return ktzvk::BankdatenAktualisieren(window); }

// MasterDataCommand can stand behind many ids because a handler receives the command id as its
// second argument and tells the lists apart by it. A new master-data command needs its row here as
// well, or RunRoute finds no handler for it.
constexpr CommandRoute kStamm[] = {
    {id::cmdStamm_Fkonst, ktutils::EditMandantCommand},     {id::cmdStamm_ZVKonst, konstanten},
    {id::cmdStamm_KundenGr, ktmain2::MasterDataCommand},    {id::cmdStamm_LieferantenGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_ZKD, ktmain2::MasterDataCommand},         {id::cmdStamm_Inkasso, ktmain2::MasterDataCommand},
    {id::cmdStamm_Banken, ktmain2::MasterDataCommand},      {id::cmdStamm_Kunden, ktmain2::MasterDataCommand},
    {id::cmdStamm_Lieferanten, ktmain2::MasterDataCommand}, {id::cmdStamm_PersKtoSA, ktmain2::MasterDataCommand},
    {id::cmdStamm_Sachkonten, ktmain2::MasterDataCommand},  {id::cmdStamm_Mitarbeiter, ktmain2::MasterDataCommand},
    {id::cmdStamm_Adressen, ktmain2::MasterDataCommand},    {id::cmdStamm_Hausbanken, ktmain2::MasterDataCommand},
};
constexpr CommandRoute kExtras[] = {
    {id::cmdExtras_StartFormDesigner, ktutils::StartFormDesignerCommand},
    {id::cmdExtras_Reorg, reorganisation},
    {id::cmdExtras_BTXSTRUpdate, bankdatenUpdate},
    {id::cmdExtras_BTXAZDatum, auszugDatum},
};
constexpr CommandRoute kMisc[] = {
    {id::cmdMisc_StartAutoMakeZahllist, autoZahlungen}, {id::cmdMisc_StartAutoMakeLastschrift, autoLastschriften},
    {id::cmdMisc_StartVorschlagZL, vorschlagZahlungen}, {id::cmdMisc_StartVorschlagLZ, vorschlagLastschriften},
    {id::cmdMisc_StartExecZL, ausfuehrenZahlungen},     {id::cmdMisc_StartExecLZ, ausfuehrenLastschriften},
};

// Variant "1" gets the start tree and "7" the office tree; a variant such as "5" falls to .other,
// which names the same tree as .start.
const ktutils::EntryVariants kTrees = {.start = "KTRPro", .office = "KTROffice", .other = "KTRPro"};

// The export takes only window and buffer, so this wrapper supplies the trees of this module.
LONG queryToDo(HWND mainWindow, char* buffer) { return ktutils::EntryQueryToDo(mainWindow, buffer, kTrees); }

// Each export searches its own table only. An id of another table gives 0 and starts nothing, as
// when cmdStamm_Banken is sent to misc.
LONG stamm(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kStamm); }
LONG extras(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kExtras); }
LONG misc(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kMisc); }

// Every new company: the payment constants and the payment work tables.
bool zahlungsDefaults(HWND mainWindow, const std::string& file, const ktutils::NewCompany&)
{
    qvx::RecordPtr konst = ktutils::OpenInCompanyFile(mainWindow, file, "$sZvkK", ktzvk::Instance());
    qvx::RecordPtr accounts = ktutils::OpenInCompanyFile(mainWindow, file, "*sSachKto");
    if (!konst || !accounts) return false;
    // Constants are written only when the table has no row yet, so a second run over the same file
    // neither overwrites edited constants nor adds another row. The accounts record is there for
    // ZvkDefaultKonst, which is why a missing account table already ended the function above.
    if (!dbGetFirst(konst.get(), ids::KtZvk::FKZvkNr)) {
        ktzvk::ZvkDefaultKonst(konst.get(), accounts.get());
        if (!dbStore(konst.get(), ids::KtZvk::FKZvkNr)) return false;
    }
    return zahlung::ZahlungsTabellenAnlegen(mainWindow, file);
}

// Constructing this object at program start does the registration; nothing refers to it by name
// afterwards.
const ktutils::CompanyDefaultsRegistration kDefaults("payments", zahlungsDefaults);

// The handler names are the strings by which the host looks the exports up, so they have to stay
// in step with the callers' spelling.
const qvx::ModuleRegistration kRegistration(
    Entry::exports().queryToDo(queryToDo).handler("Stamm", stamm).handler("Extras", extras).handler("Misc", misc));

}  // namespace
