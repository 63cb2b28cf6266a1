// The entry of the start page: ModuleOpen/ModuleClose on the participant
// context with the page (startpage.h), InitMenu, and the handler "Cmds" for
// the master-data and extras commands of its menu (2615-2658). The lists
// and dialogs most of them open belong to parts of the suite still to come;
// until then each says so.
#include "AktuellMain/startpage.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/company_services.h"
#include "KtUtils/entry.h"
#include "KtUtils/pending.h"
#include "ids/Aktuell.h"

namespace {

namespace id = ids::Aktuell;
using ktutils::CommandRoute;
constexpr char kLibrary[] = "AktuellMain";
using Entry = ktutils::Entry<kLibrary>;

LONG changeBuchDate(HWND mainWindow, UINT) { return KtChangeBuchDate(mainWindow); }

constexpr CommandRoute kCmds[] = {
    {id::cmdCmds_FKonst, ktutils::EditMandantCommand},
    {id::cmdCmds_StBezKunden, nullptr},
    {id::cmdCmds_StBezLieferanten, nullptr},
    {id::cmdCmds_StBezSachkonten, nullptr},
    {id::cmdCmds_StBezArtikel, nullptr},
    {id::cmdCmds_StBezUSt, nullptr},
    {id::cmdCmds_StBezVSt, nullptr},
    {id::cmdCmds_SteuerTabUSt, nullptr},
    {id::cmdCmds_SteuerTabVSt, nullptr},
    {id::cmdCmds_KundenGr, nullptr},
    {id::cmdCmds_LieferantenGr, nullptr},
    {id::cmdCmds_MitarbeiterZeilen, nullptr},
    {id::cmdCmds_ErloesGr, nullptr},
    {id::cmdCmds_ProvArtikel, nullptr},
    {id::cmdCmds_ProvMitarb, nullptr},
    {id::cmdCmds_ZKD, nullptr},
    {id::cmdCmds_Inkasso, nullptr},
    {id::cmdCmds_MahnStufen, nullptr},
    {id::cmdCmds_Anrede, nullptr},
    {id::cmdCmds_ZuHaenden, nullptr},
    {id::cmdCmds_VersandArt, nullptr},
    {id::cmdCmds_Lagerorte, nullptr},
    {id::cmdCmds_Land, nullptr},
    {id::cmdCmds_Plz, nullptr},
    {id::cmdCmds_Bank, nullptr},
    {id::cmdCmds_Kunden, nullptr},
    {id::cmdCmds_Lieferanten, nullptr},
    {id::cmdCmds_PersKtoSA, nullptr},
    {id::cmdCmds_Mitarbeiter, nullptr},
    {id::cmdCmds_Adressen, nullptr},
    {id::cmdCmds_Sachkonten, nullptr},
    {id::cmdCmds_TBS, nullptr},
    {id::cmdCmds_Artikel2, nullptr},
    {id::cmdCmds_Artikel, nullptr},
    {id::cmdCmds_ArtSuchbaum, nullptr},
    {id::cmdCmds_ArtAendern, nullptr},
    {id::cmdCmds_ArtLoeschen, nullptr},
    {id::cmdCmds_Preislisten, nullptr},
    {id::cmdCmds_RabattStaffeln, nullptr},
    {id::cmdCmds_StartFormDesigner, nullptr},
    {id::cmdCmds_SerBriefundEtiketten, nullptr},
    {id::cmdCmds_SerBrief, nullptr},
    {id::cmdCmds_KorresAktualisieren, nullptr},
    {id::cmdCmds_ChangeBuchdate, changeBuchDate},
};

LONG cmds(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kCmds); }

const qvx::ModuleRegistration kRegistration(Entry::exportsWithView<aktuell::OpenStartPage, aktuell::CloseStartPage>()
                                                .handler("Cmds", cmds)
                                                .add("InitMenu", aktuell::InitMenu));

}  // namespace
