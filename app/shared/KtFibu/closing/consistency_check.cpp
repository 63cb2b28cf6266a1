// The consistency check's frame and its master-data sections: the tax
// table, the fixed accounts and the collective accounts of the groups.
#include "KtFibu/closing/consistency_check.h"

#include <cstring>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

void ConsistencyLog::WriteFinding(const std::string& text)
{
    // Counts every finding, while the set lets each text into the log only once. The same text
    // reported three times adds 3 to the count and one line to the log.
    ++findings_;
    if (written_.insert(text).second) WriteLine(text.c_str());
}

namespace ktfibu {

// Returns whether the section may go on. With a log it always may, whatever `stops` says; without
// one the text is shown in a box and `stops` decides. The sections below all pass true, so a run
// without a log ends at its first finding.
bool Findings::report(const std::string& text, bool stops)
{
    if (log_) {
        log_->WriteFinding(text);
        return true;
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, "%s", text.c_str());
    return !stops;
}

void Findings::line(const std::string& text)
{
    if (log_) log_->WriteLine(text.c_str());
}

// Sections call this only when they came to their end, so a closing line in the log means that the
// section was complete. Without a log it does nothing.
void Findings::close(UINT closingText)
{
    line(Text(closingText));
    line(Text(f::sCheckTrenner));
}

namespace {

constexpr int kSwitzerland = 41;

// The kind of the account, 0 when it does not exist.
char accountKind(tagWUXRECORD* accounts, const std::string& number)
{
    if (!ktmain2::FindSachKto(accounts, number.c_str())) return 0;
    const char kind = qvx::CharField(accounts, k::SachKtoKontenArt);
    // A blank stands for an existing account without a kind. This keeps it apart from a missing
    // account, and since no list of kinds contains a blank, it is reported as a wrong kind.
    return kind ? kind : ' ';
}

// Must not be called with kind 0: strchr would find the terminator and report a match. The callers
// rule out 0 beforehand.
bool kindIn(char kind, const char* kinds) { return std::strchr(kinds, kind) != nullptr; }

// How a master-data section ended: at its end, stopped at a finding shown,
// or without its table.
enum class Outcome { Done, Stopped, Failed };

// Whether an open fiscal year defers output or input tax until payment:
// then the not-due tax accounts are posted to.
struct Taxation {
    bool outputDeferred = false;
    bool inputDeferred = false;
};

Taxation TaxationOf(HWND mainWindow, bool incomeSurplus)
{
    // With income-surplus accounting both taxes count as deferred from the start, and the loop
    // below can only add to that.
    Taxation t{incomeSurplus, incomeSurplus};
    PERIODE first = 0, last = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, &first, &last);
    // Runs from the first open year to the last, both included. A `first` of 0 means no open
    // period and skips the loop, which would otherwise start at year 0.
    for (LONG year = static_cast<LONG>(PeriodeGetJahr(first)); first && year <= static_cast<LONG>(PeriodeGetJahr(last));
         ++year) {
        LONG cashBasis = 0;
        LedgerInfo(mainWindow, year, kInfoCashBasis, &cashBasis);
        // One year is enough to set a flag for the whole check. Any value but 0 defers output tax;
        // input tax needs the one specific value.
        t.outputDeferred = t.outputDeferred || cashBasis != 0;
        t.inputDeferred = t.inputDeferred || cashBasis == kCashBasisInputToo;
    }
    return t;
}

// When a tax-table row needs an account: always; only when the row carries
// tax (a rate above 0); only when it carries tax and the company's taxation
// defers it until payment (the not-due accounts); never, its account tested
// when set; or the field is not looked at.
enum class Needed { Always, WithTax, Deferred, WhenSet, Never };

// One account field of a tax-table row: its texts, when output- and
// input-tax rows need it and the kinds it may have.
struct TaxField {
    WORD field;
    Needed output, input;
    // `missing` is for an account that the row names but the ledger lacks. An empty field is
    // reported with one text common to all fields, completed by the field's caption.
    UINT missing, wrongKind;
    const char* outputKinds;
    const char* inputKinds;
};

// The private and on-account fields are skipped for output-tax rows, so their outputKinds are
// never consulted. On input-tax rows they may be empty, but an account entered there is tested.
const TaxField kTaxFields[] = {
    {f::StTabSteuerKonto, Needed::WithTax, Needed::WithTax, f::sCheckStKontoFehlt, f::sCheckStKontoArt, "BF", "BF"},
    {f::StTabSkontoKonto, Needed::WithTax, Needed::WithTax, f::sCheckSkontoFehlt, f::sCheckSkontoArt, "E", "A"},
    {f::StTabSammelKonto, Needed::WithTax, Needed::WithTax, f::sCheckSammelFehlt, f::sCheckSammelArt, "E", "A"},
    {f::StTabPrivatKonto, Needed::Never, Needed::WhenSet, f::sCheckPrivatFehlt, f::sCheckPrivatArt, "E", "E"},
    {f::StTabAkontoKonto, Needed::Never, Needed::WhenSet, f::sCheckAkontoFehlt, f::sCheckAkontoArt, "EBF", "EBF"},
    {f::StTabSteuerKontoIst, Needed::Deferred, Needed::Deferred, f::sCheckStIstFehlt, f::sCheckStIstArt, "BF", "BF"},
};

bool required(Needed needed, bool withTax, bool deferred)
{
    switch (needed) {
    case Needed::Always: return true;
    case Needed::WithTax: return withTax;
    case Needed::Deferred: return withTax && deferred;
    // WhenSet ends up here too: it never demands an account, and a filled field is tested by the
    // caller regardless of this answer.
    default: return false;
    }
}

Outcome checkTaxTable(Findings& findings, DWORD checks, const Taxation& taxation, tagWUXRECORD* accounts)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(findings.window(), Instance(), "$sStTab", ktutils::kOpenRead));
    if (!rows) return Outcome::Failed;
    for (BOOL more = dbGetFirst(rows.get(), f::StTabMainIndex); more; more = dbGetNext(rows.get(), f::StTabMainIndex)) {
        const char type = qvx::CharField(rows.get(), f::StTabTyp);
        const bool input = type == 'V';
        // Drops rows of other types as well as rows whose tax was not asked for, so one pass
        // serves both checks.
        if (!(type == 'U' && (checks & kCheckOutputTax)) && !(input && (checks & kCheckInputTax))) continue;
        const int number = static_cast<int>(qvx::LongField(rows.get(), f::StTabNummer));
        // A row without a rate carries no tax ("ohne Steuer", tax-free
        // deliveries): it needs no tax accounts.
        const bool withTax = qvx::MoneyField(rows.get(), f::StTabSteuerSatz) > Currency();
        const bool deferred = input ? taxation.inputDeferred : taxation.outputDeferred;
        for (const TaxField& t : kTaxFields) {
            const Needed needed = input ? t.input : t.output;
            const std::string account = qvx::TextField(rows.get(), t.field);
            if (needed == Needed::Never) continue;
            // Only an empty field can be excused. An account entered in a row with rate 0 is still
            // checked for existence and kind.
            if (account.empty() && !required(needed, withTax, deferred)) continue;
            std::string finding;
            if (account.empty()) {
                const char* caption = GetFieldTitle(rows.get(), t.field);
                finding = Formatted(f::sCheckStFeldLeer, static_cast<int>(type), "", number, caption ? caption : "");
            } else if (const char kind = accountKind(accounts, account); !kind) {
                finding = Formatted(t.missing, static_cast<int>(type), account.c_str(), number);
            } else if (!kindIn(kind, input ? t.inputKinds : t.outputKinds)) {
                finding = Formatted(t.wrongKind, static_cast<int>(type), account.c_str(), number);
            }
            // The tests exclude one another, so a field yields at most one finding: empty, then
            // missing, then wrong kind.
            if (!finding.empty() && !findings.report(finding, true)) return Outcome::Stopped;
        }
    }
    findings.close(f::sCheckStEnde);
    return Outcome::Done;
}

Outcome checkFixedAccounts(Findings& findings, bool cashBasis, tagWUXRECORD* accounts)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(findings.window(), Instance(), "$sFestKto", ktutils::kOpenRead));
    if (!rows) return Outcome::Failed;
    // The fields from FestSammelUStStat to FestRundung, in field order.
    const WORD fields[] = {f::FestSammelUStStat, f::FestSVDebitor,    f::FestSVKreditor, f::FestSVSachkonten,
                           f::FestDATEVSummen,   f::FestPrivatAnteil, f::FestNAbzAnteil, f::FestSVMitarbeiter,
                           f::FestIstVerst,      f::FestInterZvk,     f::FestRundung};
    // An empty field is a finding for these four only. FestRundung is among them but not in
    // carryForward, so any existing account satisfies it.
    const auto mandatory = [](WORD field) {
        return field == f::FestSVDebitor || field == f::FestSVKreditor || field == f::FestSVSachkonten ||
               field == f::FestRundung;
    };
    // These must be of kind 'V' once set. FestDATEVSummen and FestSVMitarbeiter may be left empty,
    // but an account entered there has to have that kind.
    const auto carryForward = [](WORD field) {
        return field == f::FestSVDebitor || field == f::FestSVKreditor || field == f::FestSVSachkonten ||
               field == f::FestDATEVSummen || field == f::FestSVMitarbeiter;
    };
    for (BOOL more = dbGetFirst(rows.get(), f::FestJahr); more; more = dbGetNext(rows.get(), f::FestJahr)) {
        for (WORD field : fields) {
            // FestIstVerst is listed but not tested, and the private share matters only with
            // income-surplus accounting.
            if (field == f::FestIstVerst || (field == f::FestPrivatAnteil && !cashBasis)) continue;
            const std::string account = qvx::TextField(rows.get(), field);
            std::string finding;
            if (account.empty()) {
                const char* caption = GetFieldTitle(rows.get(), field);
                if (mandatory(field))
                    finding = Text(f::sCheckFestLeerAnfang) + (caption ? caption : "") + Text(f::sCheckFestLeerEnde);
            } else if (const char kind = accountKind(accounts, account); !kind) {
                finding = Formatted(f::sFestKtoFehlt, account.c_str());
            } else if (carryForward(field) && kind != 'V') {
                finding = Formatted(f::sFestKtoFalscheArt, account.c_str());
            }
            if (!finding.empty() && !findings.report(finding, true)) return Outcome::Stopped;
        }
    }
    findings.close(f::sCheckFestEnde);
    return Outcome::Done;
}

Outcome checkGroups(Findings& findings, LONG kind, UINT closingText)
{
    // A false result of the group check does not tell why it ended. This flag separates a stop at
    // a finding already shown from a failure that still needs its message.
    bool stopped = false;
    const bool done = ktmain2::CheckGroupCollectiveAccounts(findings.window(), kind, [&](const std::string& text) {
        stopped = !findings.report(text, true);
        return !stopped;
    });
    if (done) findings.close(closingText);
    return done ? Outcome::Done : stopped ? Outcome::Stopped : Outcome::Failed;
}

// The master-data sections; false when the run stops. A section that
// cannot start stops it with the stop message.
bool checkMasterData(Findings& findings, DWORD checks, bool cashBasis, HDLGCOMP progress, tagWUXRECORD* accounts)
{
    // Only Failed brings up the stop message. After Stopped the user has already seen the finding
    // that ended the run.
    const auto ended = [&findings](Outcome outcome) {
        if (outcome == Outcome::Failed)
            DLLMsgBox(Instance(), ktutils::kInfoBox, findings.window(), f::sAbschlussFehler);
        return outcome == Outcome::Done;
    };
    const auto text = [progress](UINT id) { return DlgCompUpdateText(progress, Text(id).c_str()) != 0; };
    // Output and input tax share one pass, and the taxation is worked out only if the progress
    // text could be set. If it could not, the section counts as failed.
    if ((checks & (kCheckOutputTax | kCheckInputTax)) &&
        !ended(text(f::sCheckSteuertabelle)
                   ? checkTaxTable(findings, checks, TaxationOf(findings.window(), cashBasis), accounts)
                   : Outcome::Failed))
        return false;
    if ((checks & kCheckFixedAccounts) &&
        !ended(text(f::sFestKtoTitel) ? checkFixedAccounts(findings, cashBasis, accounts) : Outcome::Failed))
        return false;
    if (!(checks & (kCheckSupplierGroups | kCheckCustomerGroups))) return true;
    if (!text(f::sCheckSammelkonten)) return ended(Outcome::Failed);
    if ((checks & kCheckSupplierGroups) && text(f::sCheckLieferantengruppen) &&
        !ended(checkGroups(findings, ktmain2::kLieferantenGruppen, f::sCheckLiefGrEnde)))
        return false;
    if ((checks & kCheckCustomerGroups) && text(f::sCheckKundengruppen) &&
        !ended(checkGroups(findings, ktmain2::kKundenGruppen, f::sCheckKdGrEnde)))
        return false;
    return true;
}

}  // namespace
}  // namespace ktfibu

LONG FibuCheckLog(HWND mainWindow, DWORD checks, ConsistencyLog* log)
{
    using namespace ktfibu;
    LONG cashBasis = 0;
    LedgerInfo(mainWindow, 0, kInfoLastYearIncomeSurplus, &cashBasis);
    // Changes the local copy, so the asset and account checks called below receive the reduced set
    // too.
    if (KtGetLand(mainWindow) == kSwitzerland) checks &= ~kCheckInputTax;
    HDLGCOMP progress = DlgCompOpen(mainWindow, 3, Text(f::sCheckTitel).c_str(), 0, 0);
    if (!progress) return 0;
    // One record serves all sections, and each account look-up moves it. No section may rely on
    // the row a previous one left behind.
    qvx::RecordPtr accounts(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!accounts) {
        // The progress window has no owner that closes it, so each way out after opening it must
        // do so.
        DlgCompClose(progress);
        return 0;
    }
    Findings findings(mainWindow, log);
    const bool reached = checkMasterData(findings, checks, cashBasis != 0, progress, accounts.get());
    if (reached && (checks & (kCheckAssetConstants | kCheckAssets)) &&
        DlgCompUpdateText(progress, Text(f::sCheckAnlagenbuchhaltung).c_str()))
        AnbuCheck(mainWindow, checks, log, accounts.get());
    if (reached && (checks & kCheckGeneralAccounts) &&
        DlgCompUpdateText(progress, Text(f::sCheckSachkontenstamm).c_str()))
        SachktoCheck(mainWindow, checks, log, accounts.get());
    // The account record and the progress window are both released before the posting check
    // starts, which receives neither.
    accounts.reset();
    DlgCompClose(progress);
    // A master-data section that stopped or failed also keeps the posting check from running.
    if (!reached) return 0;
    if (checks & kCheckPostings) FibuReorg(mainWindow, log);
    // Means that the run got through, not that nothing was found; findings are told only by the
    // log or the boxes.
    return 1;
}

// Without a log, findings appear in boxes, and the first one in the master data ends the run with
// 0.
LONG FibuCheck(HWND mainWindow, DWORD checks) { return FibuCheckLog(mainWindow, checks, nullptr); }
