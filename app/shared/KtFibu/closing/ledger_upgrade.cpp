/*
 * Brings a company's ledger data up to data version 9, working on a copy that replaces the company
 * only when the whole chain went through. KtFibuUpgradeLedger makes the copy, opens it as the
 * current company, calls the steps in a fixed order, switches back and restores from the copy. The
 * steps from StartDBUpdate to KorrV5 pass their work function to versionStep, which holds the
 * company constants locked and uses the stored version to decide whether the work runs. They must
 * run in ascending order, because a step is skipped once the version has reached its target.
 */
#include "KtFibu/closing/ledger_upgrade.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KtFibu/closing/carry_forward.h"
#include "KtFibu/closing/chart_template.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/context.h"
#include "KtUtils/db_protocol.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "host/module_exports.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "rtf/logfont.h"
#include "rtf/rtftext.h"
#include "utils/currency.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

constexpr LONG kSwissCountry = 41;
constexpr LONG kVariantSeven = 7;

// The frame of every step: the company constants locked, the work run
// below the target version, the target stored after it succeeded. The
// result: 0 without constants; else `failed` when the work failed, or the
// store's result.
LONG versionStep(HWND mainWindow, LONG target, LONG failed, const std::function<bool()>& work)
{
    CTlnInfo* info = nullptr;
    if (!GetTlnInfo(mainWindow, &info) || !info) return 0;
    // The lock taken here covers the work and the storing of the version. Both early returns come
    // before a lock is held, so neither has one to give back.
    tagWUXRECORD* constants = info->GetFKonst(TRUE);
    if (!constants) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sFKonstGesperrt);
        return 0;
    }
    // Kept apart from the record, so the old number is still at hand if the store fails.
    const LONG version = qvx::LongField(constants, k::FKonstVersion);
    LONG result = 1;
    if (version < target) {
        if (!work()) {
            result = failed;
        } else {
            // Targets are compared with "less than", not for the next number in line: a company
            // left at 4 because the work of KorrV35 returned false is still below 6, so
            // KorrV35RTM2 runs and takes it to 6.
            qvx::SetLongField(constants, k::FKonstVersion, target);
            result = info->UpdateFKonst() ? 1 : 0;
            // Without this the record in memory would claim a version that was never stored.
            if (!result) qvx::SetLongField(constants, k::FKonstVersion, version);
        }
    }
    MouseNormal();
    // A failed unlock is only reported; the result still tells how the step itself went.
    if (!info->UnlockFKonst()) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sUpdateFehler);
    return result;
}

bool sqlInTransaction(HWND mainWindow, const qvx::SqlQuery& query)
{
    // True only when both the statement and the commit succeeded; a failed commit is rolled back
    // just like a failed statement.
    if (!dbBeginTrans(mainWindow)) return false;
    if (dbCommandSQL(mainWindow, query, {}) && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

// Sort positions 5, 10, 15 ... from the first transaction on, up to the
// first following one that belongs to an entry mask.
bool numberBookingTypes(tagWUXRECORD* types)
{
    // Zero also marks the first record, which is numbered even when it has a mask. With masks
    // none, none, E the first two get 5 and 10, and the loop ends at the third without touching
    // it.
    LONG position = 0;
    for (BOOL more = dbGetFirst(types, f::BuchArtNr); more; more = dbGetNext(types, f::BuchArtNr)) {
        if (position && qvx::CharField(types, f::BuchArtMaske)) break;
        qvx::SetLongField(types, f::BuchArtSortierung, position += 5);
        ClearField(types, f::BuchArtBaumCode);
        ClearField(types, f::BuchArtMaske);
        // The walk and the update both go by the transaction number, which the loop doesn't
        // change, so the rewriting can't move a record within the walk.
        if (!dbUpdate(types, f::BuchArtNr)) return false;
    }
    return true;
}

bool upgradeBookingTypes(HWND mainWindow)
{
    {
        // Opened for reading in a block of its own, so this handle is gone before the table is
        // opened for writing below.
        qvx::RecordPtr first(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchArt", ktutils::kOpenRead));
        // A sort position on the first transaction marks the work as done. A table that can't be
        // opened or is empty counts as done too, and the version still rises to 4.
        if (!first || !dbGetFirst(first.get(), f::BuchArtNr) || qvx::LongField(first.get(), f::BuchArtSortierung))
            return true;  // done before
    }
    // Looked up before the first change, so a missing template fails the step with the
    // transactions as they were.
    const std::string templ = LocateCompanyTemplate(mainWindow);
    if (templ.empty()) return false;
    qvx::RecordPtr types(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchArt", ktutils::kOpenReadWrite));
    // No record is read through this handle: it shows that the tree can be opened for writing
    // before the numbering starts, and it is closed again before the template's records are
    // appended to the same table.
    qvx::RecordPtr tree(dbCreateOpenRecord(mainWindow, Instance(), "$GEVOBaum", ktutils::kOpenReadWrite));
    if (!types || !tree || !numberBookingTypes(types.get())) return false;
    if (!dbCommandSQL(mainWindow, sql::kUpgradeBuchArtMitV, {})) return false;
    tree.reset();
    if (!AppendFromTemplate(mainWindow, templ, Instance(), "$GEVOBaum")) return false;
    CopyTemplateBookingTypes(mainWindow, templ, false);
    if (!dbCommandSQL(mainWindow, sql::kUpgradeSelbstbehalt, {})) return false;
    tagWUXRECORD* order = nullptr;
    // Where this record can't be had, the setting is passed over and the step still succeeds.
    if (KtGetFKAbf(mainWindow, &order, TRUE)) {
        SetFieldValue(order, k::FKAbfNrPreisanfrage, "F000001");
        if (!KtUpdateFKAbf(mainWindow)) return false;
    }
    return true;
}

// A carry-forward posting to post again the right way round.
struct Repost {
    // Number and period identify the posting to delete. The other fields are copied out because
    // BuchSVneu needs them after the posting is gone.
    DWORD number = 0;
    std::string account;
    Currency debit, credit;
    PERIODE period = 0;
    LONG taxKey = 0;
    std::string item;
};

// The first line's account against the second line's contra account.
bool writtenWrongWayRound(HWND mainWindow, DWORD number, bool* debitFirst)
{
    qvx::RecordPtr lines(dbCreateOpenRecord(mainWindow, Instance(), "$bBuchSub", ktutils::kOpenRead));
    if (!lines) return false;
    std::string first, secondContra;
    for (LONG line : {1, 2}) {
        qvx::SetLongField(lines.get(), f::BSubBuchungsNr, static_cast<LONG>(number));
        qvx::SetLongField(lines.get(), f::BSubLfdNr, line);
        if (!dbFind(lines.get(), f::BSubMainIndex)) return false;
        if (line == 1) {
            first = qvx::TextField(lines.get(), f::BSubKonto);
            *debitFirst = detail::MoneyOf(lines.get(), f::BSubSollBetrag) != Currency();
        } else {
            secondContra = qvx::TextField(lines.get(), f::BSubGegenKonto);
        }
    }
    return first != secondContra;
}

std::string movementItem(HWND mainWindow, PERIODE period, DWORD number)
{
    qvx::RecordPtr m(dbCreateOpenRecord(mainWindow, Instance(), "$bOpoSub", ktutils::kOpenRead));
    if (!m) return "";
    SetFieldValue(m.get(), f::OpSubPeriode, &period);
    SetFieldValue(m.get(), f::OpSubBuchungsNr, &number);
    qvx::SetLongField(m.get(), f::OpSubLfdNr, 1);
    return dbFindGreaterEq(m.get(), f::OpSubSuchIndex) ? qvx::TextField(m.get(), f::OpSubNummer) : "";
}

// Works in two passes: the first only collects, the second deletes and posts again. A wrongly
// written posting in a closed period therefore ends the work before anything is changed. False
// also means there was nothing to look at, such as no first year or no matching posting; KorrV35
// turns it into 1, so the upgrade goes on.
bool repostCarryForwards(HWND mainWindow)
{
    const long firstYear = dbGetNumberFromSQL(mainWindow, sql::kKorrErstesJahr);
    if (firstYear <= 0 || FibuJahrIsDeleted(mainWindow, firstYear)) return false;
    PERIODE firstOpen = 0, lastOpen = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, &firstOpen, &lastOpen);
    qvx::RecordPtr postings(CreateRecord(mainWindow, Instance(), "$bBuchung"));
    // The query's one parameter: period 13 of the first year.
    const std::vector<qvx::SqlValue> last{qvx::SqlValue(static_cast<LONG>(MakePeriode(13, firstYear)))};
    if (!postings || !dbOpenQuerySQL(postings.get(), ktutils::kOpenRead, sql::kKorrSvBuchungen, last) ||
        !dbStepFirst(postings.get()))
        return false;
    std::vector<Repost> entries;
    do {
        tagWUXRECORD* r = postings.get();
        Repost e;
        e.account = qvx::TextField(r, f::BuchKonto);
        e.number = detail::ValueOf<DWORD>(r, f::BuchBuchungsNr);
        bool debitFirst = false;
        if (e.account.rfind("S", 0) == 0 || !writtenWrongWayRound(mainWindow, e.number, &debitFirst)) continue;
        e.period = detail::ValueOf<DWORD>(r, f::BuchPeriode);
        if (e.period < firstOpen) {
            // versionStep resets the pointer only after the work, which is too late for this
            // message.
            MouseNormal();
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sKorrSvAbgeschlossen);
            return false;
        }
        (debitFirst ? e.debit : e.credit) = detail::MoneyOf(r, f::BuchOPBetrag);
        GetVectorFieldValue(r, f::BuchTopfIdx, 0, &e.taxKey);
        e.item = movementItem(mainWindow, e.period, e.number);
        entries.push_back(std::move(e));
    } while (dbStepNext(postings.get()));
    // Each posting has its own transaction, so one that can't be deleted doesn't hold up the rest.
    // It is posted again only after its deletion was committed, since the amount would otherwise
    // stand twice.
    for (const Repost& e : entries) {
        BuchungDelBegin(mainWindow, FALSE);
        bool deleted = false;
        if (dbBeginTrans(mainWindow)) {
            deleted = BuchungDelDo(mainWindow, e.number, e.period, TRUE) != 0;
            // The comma expression rolls back and yields false, so the flag is true only after a
            // successful commit.
            deleted = deleted ? dbEndTrans(mainWindow) != 0 : (dbAbortTrans(mainWindow), false);
        }
        BuchungDelEnd();
        if (deleted &&
            BuchSVneu(mainWindow, e.period, e.account.c_str(), &e.debit, &e.credit, &e.taxKey, e.item.c_str(), nullptr))
            ProtoWriteString(mainWindow, Formatted(f::sProtKorrSv, static_cast<long>(e.number), e.account.c_str(),
                                                   e.item.c_str())
                                             .c_str());
    }
    return true;
}

// Gives a company without a back-order note the standard one, in the
// user's memo font, and switches its print on. A note the company has
// stays as it is.
void setDefaultBackOrderNote(HWND mainWindow)
{
    tagWUXRECORD* order = nullptr;
    if (!KtGetFKAbf(mainWindow, &order, TRUE) || !order) return;
    // A memo holding only formatting counts as empty.
    if (IsRTFEmpty(mainWindow, qvx::TextField(order, k::FKAbfNachLiefMemo).c_str())) {
        const std::string text = Text(f::sNachLieferungArtikel) + Text(f::sNachLieferungMenge);
        char bytes[qvx::LogFont::kSize] = {};
        std::optional<qvx::LogFont> font;
        // The font is stored as the raw bytes of a LogFont. Without that value the optional stays
        // empty and AnsiToRtf gets a null font.
        if (RegistryGetValue(mainWindow, ktutils::kProfileKey, "MemofontLF", bytes, 0, ktutils::kProfileScope,
                             static_cast<int>(sizeof bytes)))
            font = qvx::LogFont::fromBytes(std::string_view(bytes, sizeof bytes));
        const qvx::StringPtr rtf(AnsiToRtf(text.c_str(), font ? &*font : nullptr));
        // SetFieldValue takes the address of the value, so a text field needs a pointer to the
        // character pointer. The string stays owned by rtf, which must outlive the call.
        const char* value = rtf.get();
        SetFieldValue(order, k::FKAbfNachLiefMemo, &value);
        qvx::SetLongField(order, k::FKAbfOptNachLief, 1);
    }
    KtUpdateFKAbf(mainWindow);
}

bool replaceStandardBookingTypes(HWND mainWindow)
{
    {
        qvx::RecordPtr types(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchArt", ktutils::kOpenReadWrite));
        // An empty name stands for both a table that can't be opened and a missing template, so
        // one test covers the two.
        const std::string templ = types ? LocateCompanyTemplate(mainWindow) : "";
        if (templ.empty()) return false;
        sqlInTransaction(mainWindow, sql::kKorrBuchArtenAb1000);
        CopyTemplateBookingTypes(mainWindow, templ, false);
    }
    setDefaultBackOrderNote(mainWindow);
    return true;
}

bool setTaxSides(HWND mainWindow)
{
    // Must start at 0: LedgerInfo leaves the buffer untouched when it finds nothing, and the
    // transactions are then changed. Any other value means there is nothing to do, and the step
    // counts as done.
    LONG cashBasis = 0;
    LedgerInfo(mainWindow, 0, kInfoLastYearIncomeSurplus, &cashBasis);
    if (cashBasis) return true;
    qvx::RecordPtr types(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchArt", ktutils::kOpenReadWrite));
    if (!types) return false;
    struct Sides {
        LONG number;
        char kind, taxSide, side;
    };
    // The two pairs mirror each other: 2007 and 2008 get kind U with tax side H and side S, 2005
    // and 2006 get kind V with tax side S and side H.
    for (const Sides& s : {Sides{2007, 'U', 'H', 'S'}, Sides{2008, 'U', 'H', 'S'}, Sides{2005, 'V', 'S', 'H'},
                           Sides{2006, 'V', 'S', 'H'}}) {
        qvx::SetLongField(types.get(), f::BuchArtNr, s.number);
        // All four transactions must exist. Those written before a missing one keep their new
        // values, and writing them again changes nothing further.
        if (!dbFind(types.get(), f::BuchArtNr)) return false;
        SetFieldValue(types.get(), f::BuchArtStArt, &s.kind);
        SetFieldValue(types.get(), f::BuchArtStSeite, &s.taxSide);
        SetFieldValue(types.get(), f::BuchArtSeite, &s.side);
        if (!dbUpdate(types.get(), f::BuchArtNr)) return false;
    }
    return true;
}

bool companyHasTable(HWND mainWindow, const char* table)
{
    char name[260] = "";
    for (int i = 0, n = dbGetMandTableDefsCount(mainWindow); i < n; ++i)
        if (dbGetMandTableName(mainWindow, i, name, sizeof name) && qvx::compareNoCase(name, table) == 0) return true;
    return false;
}

// Returns true on every path, so the version rises to 8 even where a part was passed over.
bool completeTaxProposals(HWND mainWindow)
{
    qvx::RecordPtr proposals(dbCreateOpenRecord(mainWindow, Instance(), "$sStVor", ktutils::kOpenReadWrite));
    if (!proposals) return true;
    // Goes through 4 types, 10 groups and 21 keys, 840 combinations, and adds only those the table
    // lacks.
    for (LONG type = 1; type <= 4; ++type)
        for (LONG group = 0; group <= 9; ++group)
            for (LONG key = 0; key <= 20; ++key) {
                ClearRecord(proposals.get());
                qvx::SetLongField(proposals.get(), f::StVorschlagTyp, type);
                qvx::SetLongField(proposals.get(), f::StVorschlagGruppe, group);
                qvx::SetLongField(proposals.get(), f::StVorschlagStSchl, key);
                // A proposal already there is kept as it is, including one the user has changed.
                if (dbKeyFind(proposals.get(), f::StVorschlag)) continue;
                // Group 0 proposes key 0 throughout, the other groups the key itself: key 9 gives
                // 0 in group 0 and 9 in group 3.
                qvx::SetLongField(proposals.get(), f::StVorschlagVorschlag, group ? key : 0);
                dbStore(proposals.get(), f::StVorschlag);
            }
    // Not every company has this table, and the statement would fail without it.
    if (companyHasTable(mainWindow, "tZLastBelegNr")) dbCommandSQL(mainWindow, sql::kKorrLetzteBelegNr);
    qvx::RecordPtr constants(CreateRecord(mainWindow, Instance(), "$sFibuK"));
    // False means that the record holds only defaults or is empty; writing it back would create
    // constants the company never had.
    if (constants && ReadFibuKonst(mainWindow, constants.get())) {
        const tagCY rate = Currency(30).Cy();
        const tagKDATE from{1, 1, 1965};
        // Fills the first of the three entries: 30 per cent from 1 January 1965.
        // HighestDecliningRate takes the last entry whose start date isn't after the date asked
        // for, so later entries still win.
        SetVectorFieldValue(constants.get(), f::FKAnbuDegrP, 0, &rate);
        SetVectorFieldValue(constants.get(), f::FKAnbuDegrPDate, 0, &from);
        WriteFibuKonst(mainWindow, constants.get());
    }
    qvx::RecordPtr types(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchArt", ktutils::kOpenReadWrite));
    const std::string templ = types ? LocateCompanyTemplate(mainWindow) : "";
    if (!templ.empty()) {
        sqlInTransaction(mainWindow, sql::kKorrBuchArtenMaskeE);
        CopyTemplateBookingTypes(mainWindow, templ, true);
    }
    return true;
}

bool clearDunningFees(HWND mainWindow)
{
    // Both conditions must hold for the statement to run. Any other company counts as done and
    // still moves on to version 9.
    if (KtGetLand(mainWindow) != kSwissCountry || KtGetAppType(mainWindow) != kVariantSeven) return true;
    return dbCommandSQL(mainWindow, sql::kKorrMahngebuehren, {}) != FALSE;
}

}  // namespace
}  // namespace ktfibu

using namespace ktfibu;

LONG StartDBUpdate(HWND mainWindow)
{
    // The 0 lets failed work stop the whole upgrade. The corrections below pass 1 instead, so
    // their failed work leaves the version alone but lets the chain go on.
    return versionStep(mainWindow, 4, 0, [&] { return upgradeBookingTypes(mainWindow); });
}
LONG KorrV35(HWND mainWindow)
{
    return versionStep(mainWindow, 5, 1, [&] { return repostCarryForwards(mainWindow); });
}
LONG KorrV35RTM2(HWND mainWindow)
{
    return versionStep(mainWindow, 6, 1, [&] { return replaceStandardBookingTypes(mainWindow); });
}
LONG KorrV35P2(HWND mainWindow)
{
    return versionStep(mainWindow, 7, 1, [&] { return setTaxSides(mainWindow); });
}
LONG KorrV4(HWND mainWindow)
{
    return versionStep(mainWindow, 8, 1, [&] { return completeTaxProposals(mainWindow); });
}
LONG KorrV5(HWND mainWindow)
{
    return versionStep(mainWindow, 9, 1, [&] { return clearDunningFees(mainWindow); });
}

namespace {

// The data version the last step of the upgrade leaves.
constexpr LONG kLedgerDataVersion = 9;

// The fixed-asset step of the upgrade belongs to the asset module, which
// stands above the ledger: reached through the module registry, and passed
// over where that module is not installed.
LONG assetTablesStep(HWND mainWindow, int phase)
{
    using UpdateAnbuTabellenProc = int (*)(HWND, int);
    // Null when the module isn't installed, which counts as success; only a 0 from the module
    // itself fails the step.
    const auto step = qvx::GetModuleProc<UpdateAnbuTabellenProc>("KtFibu3", "UpdateAnbuTabellen");
    return !step || step(mainWindow, phase) ? 1 : 0;
}

// The steps run on the copy and write their protocol lines beside it: once
// the copy has become the company, those lines join the company's protocol.
// The copy's protocol goes with the copy.
void takeOverProtocol(const std::string& copyProtocol, const std::string& protocol, bool upgraded)
{
    // Empty when the copy couldn't be opened or shares its protocol with the company; nothing may
    // be moved or deleted then.
    if (copyProtocol.empty()) return;
    const std::optional<std::string> lines = qvx::ReadWholeFile(copyProtocol);
    if (upgraded && lines && !lines->empty() && !protocol.empty()) {
        // Binary, so the line ends arrive exactly as they were written.
        std::ofstream out(protocol, std::ios::app | std::ios::binary);
        out << *lines;
    }
    std::error_code ignored;
    std::filesystem::remove(copyProtocol, ignored);
}

// Together with the next function this gives the two phases the signature of the step list; phase
// 1 runs before UpdateFibuTabellen and phase 0 after it.
LONG rememberAssetVersion(HWND mainWindow) { return assetTablesStep(mainWindow, 1); }
LONG convertAssetHistory(HWND mainWindow) { return assetTablesStep(mainWindow, 0); }

}  // namespace

LONG KtFibuUpgradeLedger(HWND mainWindow)
{
    CTlnInfo* info = nullptr;
    char company[260] = "";
    if (!GetTlnInfo(mainWindow, &info) || !info || !info->GetMandantDatei(company, sizeof company)) return 0;
    // Today's company needs no copy: every step would find nothing to do.
    tagWUXRECORD* constants = nullptr;
    // Read without the lock, which versionStep takes for itself. If the constants can't be read
    // here, the upgrade is still tried.
    if (KtGetFKonst(mainWindow, &constants, FALSE) && constants &&
        qvx::LongField(constants, k::FKonstVersion) >= kLedgerDataVersion)
        return 1;
    const std::string copy = std::string(company) + ".update";
    std::error_code ignored;
    // Clears away a copy left behind by an earlier run.
    std::filesystem::remove(copy, ignored);
    if (!DatenSicherung(mainWindow, copy.c_str())) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sUpdateKopieFehlt);
        return 0;
    }
    // Must be fetched before the switch, because ProtocolFile answers for the company that is
    // open.
    const std::string protocol = ktutils::ProtocolFile(mainWindow);
    bool upgraded = info->SetMandantDatei(copy.c_str()) != FALSE;
    std::string copyProtocol = upgraded ? ktutils::ProtocolFile(mainWindow) : std::string();
    // With one shared file takeOverProtocol would append the protocol to itself and then delete
    // it.
    if (copyProtocol == protocol) copyProtocol.clear();
    // Lines an earlier run left beside a copy are not this run's.
    if (!copyProtocol.empty()) std::filesystem::remove(copyProtocol, ignored);
    // Once a step returns 0, the && keeps the remaining ones from being called.
    for (LONG (*step)(HWND) : {rememberAssetVersion, UpdateFibuTabellen, convertAssetHistory, StartDBUpdate, KorrV35,
                               KorrV35RTM2, KorrV35P2, KorrV4, KorrV5})
        upgraded = upgraded && step(mainWindow) != 0;
    // The switch back stands on the left of && so that it happens after a failed step too; the
    // other way round the copy would stay open.
    upgraded = info->SetMandantDatei(company) && upgraded;
    if (upgraded) upgraded = DatenSicherungEinspielen(mainWindow, copy.c_str()) != FALSE;
    // Comes after the restore, since only then is it known whether the copy became the company.
    takeOverProtocol(copyProtocol, protocol, upgraded);
    std::filesystem::remove(copy, ignored);
    return upgraded ? 1 : 0;
}
