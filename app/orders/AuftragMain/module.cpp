// The entry of order processing: ModuleOpen/ModuleClose on the participant
// context, the task tree by product variant, and the handlers of the
// master-data, project and extras commands. The lists and dialogs they open
// belong to parts of the suite still to come; until then each says so.
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/pending.h"
#include "ids/Abf.h"

namespace {

namespace id = ids::Abf;
using ktutils::CommandRoute;
constexpr char kLibrary[] = "AuftragMain";
using Entry = ktutils::Entry<kLibrary>;

constexpr CommandRoute kStamm[] = {
    {id::cmdStamm_Fkonst, ktutils::EditMandantCommand},
    {id::cmdStamm_ABFKonst, nullptr},
    {id::cmdStamm_StBezKunden, nullptr},
    {id::cmdStamm_StBezArtikel, nullptr},
    {id::cmdStamm_StBezUSt, nullptr},
    {id::cmdStamm_SteuerTabUSt, nullptr},
    {id::cmdStamm_KundenGr, nullptr},
    {id::cmdStamm_LieferantenGr, nullptr},
    {id::cmdStamm_ErloesGr, nullptr},
    {id::cmdStamm_PreisGr, nullptr},
    {id::cmdStamm_ProvArtikel, nullptr},
    {id::cmdStamm_ProvMitarb, nullptr},
    {id::cmdStamm_Versandart, nullptr},
    {id::cmdStamm_Lagerorte, nullptr},
    {id::cmdStamm_ZKD, nullptr},
    {id::cmdStamm_Inkasso, nullptr},
    {id::cmdStamm_Anrede, nullptr},
    {id::cmdStamm_ZuHaenden, nullptr},
    {id::cmdStamm_Plz, nullptr},
    {id::cmdStamm_Bank, nullptr},
    {id::cmdStamm_Kunden, nullptr},
    {id::cmdStamm_Lieferanten, nullptr},
    {id::cmdStamm_PersKtoSA, nullptr},
    {id::cmdStamm_Mitarbeiter, nullptr},
    {id::cmdStamm_Adressen, nullptr},
    {id::cmdStamm_Hausbanken, nullptr},
    {id::cmdStamm_Tbs, nullptr},
    {id::cmdStamm_Artikel, nullptr},
    {id::cmdStamm_ArtSuchbaum, nullptr},
    {id::cmdStamm_ArtAendern, nullptr},
    {id::cmdStamm_ArtLoeschen, nullptr},
    {id::cmdStamm_Zuschlaege, nullptr},
    {id::cmdStamm_Preislisten, nullptr},
    {id::cmdStamm_RabattStaffeln, nullptr},
    {id::cmdStamm_Artikel2, nullptr},
    {id::cmdStamm_Projekte, nullptr},
    {id::cmdStamm_NeMetalle, nullptr},
    {id::cmdStamm_Formeln, nullptr},
    {id::cmdStamm_Schnellauskunft, nullptr},
    {id::cmdStamm_ASCIIImport2, nullptr},
};
constexpr CommandRoute kExtras[] = {{id::cmdExtras_StartFormDesigner, nullptr},
                                    {id::cmdExtras_EditDruckstapel, nullptr}};
constexpr CommandRoute kProjekt[] = {{id::cmdProjekt_Uebersicht, nullptr}, {id::cmdProjekt_Status, nullptr}};

const ktutils::EntryVariants kTrees = {.start = "Abf_NVSTART", .office = "Abf_NV", .other = "Abf"};

LONG queryToDo(HWND mainWindow, char* buffer) { return ktutils::EntryQueryToDo(mainWindow, buffer, kTrees); }
LONG stamm(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kStamm); }
LONG extras(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kExtras); }
LONG projekt(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kProjekt); }
LONG single(UINT commandId) { return KtNotIncluded(Entry::window(), commandId); }

const qvx::ModuleRegistration kRegistration(Entry::exports()
                                                .queryToDo(queryToDo)
                                                .handler("Stamm", stamm)
                                                .handler("Extras", extras)
                                                .handler("Projekt", projekt)
                                                .handler("DoPrintAkonto", single)
                                                .handler("DoStapeldruck", single)
                                                .handler("DoDATEVExport", single)
                                                .handler("BrowseBuchJahr", single));

}  // namespace
