// The exports of BuchhaltMain that the command maps and task trees of Zavi name.
// The master-data commands open their lists where those are built; the rest
// of the module is still to come: each of its other commands tells the user
// that it is not part of this version.
#include "KtMain2/master_data_commands.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/pending.h"
#include "ids/Zavi.h"

namespace {

namespace id = ids::Zavi;
using ktutils::CommandRoute;
constexpr char kLibrary[] = "BuchhaltMain";
using Entry = ktutils::Entry<kLibrary>;

constexpr CommandRoute kStamm[] = {
    {id::cmdStamm_Fkonst, ktutils::EditMandantCommand},
    {id::cmdStamm_FibuKonst, ktmain2::MasterDataCommand},
    {id::cmdStamm_StBezKunden, ktmain2::MasterDataCommand},
    {id::cmdStamm_StBezLieferanten, ktmain2::MasterDataCommand},
    {id::cmdStamm_StBezSachkonten, ktmain2::MasterDataCommand},
    {id::cmdStamm_StBezUst, ktmain2::MasterDataCommand},
    {id::cmdStamm_StBezVst, ktmain2::MasterDataCommand},
    {id::cmdStamm_SteuerTabUSt, ktmain2::MasterDataCommand},
    {id::cmdStamm_SteuerTabVSt, ktmain2::MasterDataCommand},
    {id::cmdStamm_UmsatzKto, ktmain2::MasterDataCommand},
    {id::cmdStamm_KundenGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_LieferantenGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_ZKD, ktmain2::MasterDataCommand},
    {id::cmdStamm_Inkasso, ktmain2::MasterDataCommand},
    {id::cmdStamm_MahnStufen, ktmain2::MasterDataCommand},
    {id::cmdStamm_BilanzTxt, ktmain2::MasterDataCommand},
    {id::cmdStamm_EditUStVor, ktmain2::MasterDataCommand},
    {id::cmdStamm_Kunden, ktmain2::MasterDataCommand},
    {id::cmdStamm_Lieferanten, ktmain2::MasterDataCommand},
    {id::cmdStamm_PersKtoSA, ktmain2::MasterDataCommand},
    {id::cmdStamm_Sachkonten, ktmain2::MasterDataCommand},
    {id::cmdStamm_Anlagen, ktmain2::MasterDataCommand},
    {id::cmdStamm_AnlageGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_AfATabelle, ktmain2::MasterDataCommand},
    {id::cmdStamm_SAfATabellen, ktmain2::MasterDataCommand},
    {id::cmdStamm_Buchungstexte, ktmain2::MasterDataCommand},
    {id::cmdStamm_Gevo, ktmain2::MasterDataCommand},
    {id::cmdStamm_Gevobaum, ktmain2::MasterDataCommand},
};

LONG stamm(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kStamm); }

constexpr const char* kPendingHandlers[] = {"Report", "Extras", "IFBZuordnung",   "Import",
                                            "Export", "Check",  "BrowseBuchJahr", "ReBuildSalden"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kPendingHandlers).handler("Stamm", stamm));

}  // namespace
