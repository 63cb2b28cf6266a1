/*
 * Turns the id of a menu command into a call that opens a master-data list, dialog or wizard on
 * the main window. MasterDataCommand fetches the id's name, MasterDataActionOf cuts off the
 * handler prefix and looks the rest up in a constant table, and the function found there is run
 * with the window as its sole argument. Whatever else a list needs, such as its kind or type, is
 * fixed in the table through template arguments or small lambdas. The tax dialogs are looked up by
 * module and function name when the command runs, so they can be absent; the user then gets a
 * message. The code keeps no state between calls.
 */
#include "KtMain2/master_data_commands.h"

#include "KtMain1/code_tables.h"
#include "KtMain1/collection.h"
#include "KtMain1/dunning_levels.h"
#include "KtMain1/formulas.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/payment_terms.h"
#include "KtMain1/search_trees.h"
#include "KtMain1/text_blocks.h"
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/house_banks.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/mail_merge_dialog.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/correspondence_documents.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/quick_change.h"
#include "KtUtils/module_instance.h"
#include "host/module_exports.h"
#include "ids/KtUtils.h"
#include "res/appdef.h"
#include "utils/msgbox.h"
#include "utils/strings.h"

namespace ktmain2 {
namespace {

// Pairs a name with a plain function pointer. Lambdas in the table must therefore capture nothing,
// or they would not convert to MasterDataAction.
struct MasterDataCommandEntry {
    const char* name;  // the command's name after its handler's "_"
    MasterDataAction action;
};

// The kind is a template argument because a MasterDataAction receives the window and nothing else;
// each kind becomes a function of its own whose address the table can hold.
template <LONG Kind>
void keyDescriptions(HWND mainWindow)
{
    BrowseSchlBez(mainWindow, nullptr, Kind);
}

template <char Kind>
void personAccounts(HWND mainWindow)
{
    BrowsePersKto(mainWindow, nullptr, nullptr, Kind);
}

// The tax tables belong to the ledger, which stands above the master data:
// reached through the module registry ("KtFibu"/"BrowseStTab", (main window,
// type 'U' or 'V') -> 1 when shown).
using BrowseStTabProc = LONG (*)(HWND mainWindow, char type);

// Type goes to the ledger's function and also picks the title in the message, where anything but
// 'U' is named as Vorsteuer. The table uses 'U' and 'V'.
template <char Type>
void taxTable(HWND mainWindow)
{
    // Looked up afresh on each call and tested before use: a null pointer means the function is
    // not available, and the message names the missing table instead.
    if (const auto browse = qvx::GetModuleProc<BrowseStTabProc>("KtFibu", "BrowseStTab"))
        browse(mainWindow, Type);
    else
        DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, mainWindow, ids::KtUtils::sNichtEnthalten,
                  Type == 'U' ? "Steuertabelle Umsatzsteuer" : "Steuertabelle Vorsteuer");
}

// The tax proposals of customers (type 1) and suppliers (type 2) for the
// general-ledger accounts, also the ledger's: "KtFibu"/"PromptStVorschlag",
// (main window, type, read-only) -> the dialog's end code. Read-only for
// whoever may not edit master data.
using PromptStVorschlagProc = LONG (*)(HWND mainWindow, LONG type, BOOL readOnly);

// Works like taxTable, with a number for the type: 1 selects the Umsatzsteuer title in the
// message, any other value the Vorsteuer title.
template <LONG Type>
void taxProposals(HWND mainWindow)
{
    // The right to edit is asked at the moment of opening and passed inverted, since the parameter
    // means read-only: a user with the right gives FALSE. The dialog's end code is dropped because
    // actions return nothing.
    if (const auto prompt = qvx::GetModuleProc<PromptStVorschlagProc>("KtFibu", "PromptStVorschlag"))
        prompt(mainWindow, Type, ktmain1::MayEditMasterData(mainWindow) ? FALSE : TRUE);
    else
        DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, mainWindow, ids::KtUtils::sNichtEnthalten,
                  Type == 1 ? "Steuervorgaben Umsatzsteuer" : "Steuervorgaben Vorsteuer");
}

// A named function rather than a lambda, as two spellings in the table share it.
void banks(HWND mainWindow) { BrowseBank(mainWindow, nullptr, nullptr, 0); }
void ledgerAccounts(HWND mainWindow) { BrowseSachKto(mainWindow, nullptr, nullptr, nullptr); }

// The applications spell some names differently ("Stamm_Bank" and
// "Stamm_Banken", "Stamm_Sachkonten" and "Stamm_SachKto", "Stamm_Liefer");
// each spelling has its line.
constexpr MasterDataCommandEntry kCommands[] = {
    {"KundenGr", keyDescriptions<kKundenGruppen>},
    {"LieferantenGr", keyDescriptions<kLieferantenGruppen>},
    {"MitarbeiterZeilen", keyDescriptions<kMaZusatzZeilen>},
    {"StBezKunden", keyDescriptions<kSteuerKunden>},
    {"StBezLieferanten", keyDescriptions<kSteuerLieferanten>},
    {"StBezSachkonten", keyDescriptions<kSteuerSachkonten>},
    {"StBezArtikel", keyDescriptions<kSteuerArtikel>},
    {"VersandArt", keyDescriptions<kVersandArten>},
    {"ErloesGr", keyDescriptions<kErloesGruppen>},
    {"PreisGr", keyDescriptions<kPreisGruppen>},
    {"Lagerorte", keyDescriptions<kLagerorte>},
    {"StBezUSt", keyDescriptions<kStbezUst>},
    {"StBezVSt", keyDescriptions<kStbezVst>},
    {"ProvArtikel", keyDescriptions<kProvArtikel>},
    {"ProvMitarb", keyDescriptions<kProvVertreter>},
    {"AnlageGr", keyDescriptions<kAnlagenGruppen>},
    {"ZKD", [](HWND w) { BrowseZKD(w, nullptr); }},
    {"Inkasso", [](HWND w) { ktmain1::BrowseInkasso(w); }},
    {"MahnStufen", [](HWND w) { BrowseMahn(w); }},
    {"Anrede", [](HWND w) { BrowseAnrede(w, nullptr, 0, 1); }},
    {"ZuHaenden", [](HWND w) { BrowseAnrede(w, nullptr, 0, 0); }},
    {"Land", [](HWND w) { BrowseLand(w, nullptr, 0, nullptr); }},
    {"Plz", [](HWND w) { BrowsePlz(w, nullptr, nullptr, 0); }},
    {"Bank", banks},
    {"Banken", banks},
    {"Hausbanken", [](HWND w) { BrowseHausbank(w, nullptr, nullptr); }},
    {"TBS", [](HWND w) { BrowseTbs(w, nullptr, nullptr); }},
    {"ArtSuchbaum", [](HWND w) { BrowseArtSuchBaum(w, nullptr, nullptr, nullptr); }},
    {"Formeln", [](HWND w) { BrowseFormeln(w, nullptr, nullptr, nullptr, nullptr, 0); }},
    {"Sachkonten", ledgerAccounts},
    {"SachKto", ledgerAccounts},
    {"BilanzTxt", [](HWND w) { BrowseBilanzTxt(w, nullptr, 0, 0); }},
    {"EditUStVor", [](HWND w) { BrowseUStVor(w, nullptr); }},
    {"Kunden", personAccounts<kKindCustomer>},
    {"Lieferanten", personAccounts<kKindSupplier>},
    {"Liefer", personAccounts<kKindSupplier>},
    {"Mitarbeiter", personAccounts<kKindEmployee>},
    {"Adressen", personAccounts<kKindAddress>},
    // Commands of the master data that open no list.
    {"PersKtoSA", [](HWND w) { PersSAWizWizard(w); }},
    {"KorresAktualisieren", [](HWND w) { KtKorresAktualisieren(w); }},
    {"SerBrief", [](HWND w) { KtSerBrief(w); }},
    {"SerBriefundEtiketten", [](HWND w) { KtSerBrief(w); }},
    {"SteuerTabUSt", taxTable<'U'>},
    {"SteuerTabVSt", taxTable<'V'>},
    {"SteuerVorUSt", taxProposals<1>},
    {"SteuerVorVSt", taxProposals<2>},
};

// The handlers whose commands are master-data commands.
bool isMasterDataHandler(std::string_view handler)
{
    // Compares the whole handler, not a prefix, so "StammX" is refused while "stamm" is accepted.
    return qvx::compareNoCase(handler, "Stamm") == 0 || qvx::compareNoCase(handler, "Cmds") == 0;
}

}  // namespace

// Both halves must fit: the handler has to be one of the accepted two and the rest has to equal a
// table name in full. Null is a normal result that callers must test.
MasterDataAction MasterDataActionOf(std::string_view commandName)
{
    const std::string_view handler = qvx::HandlerExportName(commandName);
    // The length test also protects the substr below, which starts one past the handler to skip
    // the "_". For "Stamm_ZKD" the handler has 5 characters, so the name starts at 6 and is "ZKD";
    // a name that is all handler ends here.
    if (handler.size() >= commandName.size() || !isMasterDataHandler(handler)) return nullptr;
    const std::string_view name = commandName.substr(handler.size() + 1);
    // A linear search where the first match wins, so a new entry must not repeat a name that
    // differs only in case.
    for (const MasterDataCommandEntry& entry : kCommands)
        if (qvx::compareNoCase(name, entry.name) == 0) return entry.action;
    return nullptr;
}

LONG MasterDataCommand(HWND mainWindow, UINT commandId)
{
    MasterDataAction action = MasterDataActionOf(KtCommandName(commandId));
    // Reached for names of other handlers as well as for master-data names without a table entry;
    // the message function's result becomes the route's result.
    if (!action) return KtNotIncluded(mainWindow, commandId);
    action(mainWindow);
    return 1;
}

}  // namespace ktmain2
