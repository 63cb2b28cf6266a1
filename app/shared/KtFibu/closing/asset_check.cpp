// The fixed-asset sections of the consistency check: the asset accounts of
// the ledger constants, every asset with its depreciation data and
// accounts, and the asset groups. Reads only.
//
// The asset master and history are the suite's tables of the fixed-asset
// module, read by field name. A company without rows in them has no assets,
// which the log says.
#include <string>

#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/records_p.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace {

using ktfibu::Findings;
using ktfibu::Formatted;

constexpr LONG kAssetGroups = 19;
constexpr LONG kDecliningBalance = 1;
constexpr LONG kSale = 7, kLoss = 8;

// An account setting: empty, missing or of the wrong kind gives the text.
struct AccountTexts {
    UINT empty, missing, wrongKind;
};

// The text of an account that must exist with the kind; 0 when it does.
UINT accountFinding(tagWUXRECORD* accounts, const std::string& account, char kind, const AccountTexts& t)
{
    if (account.empty()) return t.empty;
    SetFieldValue(accounts, k::SachKtoNummer, account.c_str());
    if (!dbFind(accounts, k::SachKtoNummer)) return t.missing;
    return qvx::CharField(accounts, k::SachKtoKontenArt) == kind ? 0 : t.wrongKind;
}

// Section A; false when its first finding was shown.
bool checkConstants(Findings& findings, tagWUXRECORD* accounts, bool cashBasis)
{
    qvx::RecordPtr constants(CreateRecord(findings.window(), ktfibu::Instance(), "$sFibuK"));
    if (!constants) return false;
    ktfibu::ReadFibuKonst(findings.window(), constants.get());
    struct Setting {
        WORD field;
        char kind;
        AccountTexts texts;
    };
    const Setting settings[] = {
        {f::SAfAKto, 'A', {f::sCheckSAfALeer, f::sCheckSAfAFehlt, f::sCheckSAfAArt}},
        {f::AufwKto, 'A', {f::sCheckAufwLeer, f::sCheckAufwFehlt, f::sCheckAufwArt}},
        {f::ErtrKto, 'E', {f::sCheckErtrLeer, f::sCheckErtrFehlt, f::sCheckErtrArt}},
        {f::AbgrKto, cashBasis ? 'W' : 'A', {f::sCheckAbgrLeer, f::sCheckAbgrFehlt, f::sCheckAbgrArt}},
    };
    for (const Setting& s : settings) {
        const UINT finding = accountFinding(accounts, qvx::TextField(constants.get(), s.field), s.kind, s.texts);
        if (finding && !findings.report(ktfibu::Text(finding), true)) return false;
    }
    findings.close(f::sCheckAnlKonstEnde);
    return true;
}

LONG number(const tagWUXRECORD* r, const char* name)
{
    LONG value = 0;
    GetFieldSzValue(r, name, &value);
    return value;
}
Currency money(const tagWUXRECORD* r, const char* name)
{
    tagCY value{};
    GetFieldSzValue(r, name, &value);
    return Currency(value);
}
tagKDATE date(const tagWUXRECORD* r, const char* name)
{
    tagKDATE value{};
    GetFieldSzValue(r, name, &value);
    return value;
}
std::string text(const tagWUXRECORD* r, const char* name)
{
    char value[256] = "";
    GetFieldSzValue(r, name, value);
    return value;
}

// Whether the asset's history holds a sale or a loss.
bool disposed(tagWUXRECORD* history, LONG asset)
{
    for (BOOL more = dbGetFirst(history, 0); more; more = dbGetNext(history, 0)) {
        const LONG event = number(history, "sHistVorgang");
        if (number(history, "wAnlID") == asset && (event == kSale || event == kLoss)) return true;
    }
    return false;
}

// The last period of depreciation: the useful life after the acquisition
// period less one period; a low-value asset ends with period 12 of its year.
PERIODE endPeriod(HWND mainWindow, const tagKDATE& acquired, LONG years, bool lowValue)
{
    // The period is filled also for a date before the first fiscal year.
    PERIODE p = 0;
    DateToPeriode(mainWindow, &acquired, &p);
    if (!p) return 0;
    unsigned year = PeriodeGetJahr(p), period = PeriodeGetPeriode(p);
    if (lowValue) return MakePeriode(12, year);
    year += static_cast<unsigned>(years);
    if (--period == 0) return MakePeriode(12, year - 1);
    return MakePeriode(period > 12 ? 12 : period, year);
}

void checkAsset(Findings& findings, tagWUXRECORD* asset, tagWUXRECORD* accounts, tagWUXRECORD* history,
                tagWUXRECORD* groups, const Currency& gwgLimit, const Currency& minimum)
{
    const HWND w = findings.window();
    const LONG nr = number(asset, "AnlNummer");
    const auto report = [&](UINT id) { findings.report(Formatted(id, static_cast<int>(nr)), false); };
    const Currency cost = money(asset, "AnlKosten");
    const bool movable = number(asset, "AnlBeweglich") != 0, lowValue = number(asset, "AnlGering") != 0;
    const bool declining = number(asset, "AnlAbschrArt") == kDecliningBalance;
    if (minimum > cost) report(f::sCheckAnlKostenlimit);
    if (!movable) {
        if (lowValue) report(f::sCheckAnlUnbewGwG);
        if (declining) report(f::sCheckAnlUnbewDegr);
        if (number(asset, "AnlVereinfachung")) report(f::sCheckAnlUnbewVereinf);
    } else if (lowValue) {
        if (gwgLimit < cost) report(f::sCheckAnlGwGLimit);
        if (number(asset, "AnlDauer") >= 2) report(f::sCheckAnlGwGDauer);
    }
    if (text(asset, "AnlBez1").empty()) report(f::sCheckAnlBezLeer);
    if (text(asset, "AnlKurzBez").empty()) report(f::sCheckAnlKurzLeer);
    const tagKDATE acquired = date(asset, "AnlDate");
    tagCY maximum{};
    if (declining && AnbuGetInfo(w, 1, acquired, &maximum) && money(asset, "AnlDegrP") > Currency(maximum))
        report(f::sCheckAnlDegrSatz);
    if (history && !disposed(history, nr)) {
        const PERIODE end = endPeriod(w, acquired, number(asset, "AnlDauer"), lowValue);
        const PERIODE stored = static_cast<PERIODE>(number(asset, "AnlPerFertig"));
        if (PeriodeGetPeriode(end) != PeriodeGetPeriode(stored)) report(f::sCheckAnlEndperiode);
        if (static_cast<LONG>(PeriodeGetJahr(end)) != number(asset, "AnlJahrFertig")) report(f::sCheckAnlEndjahr);
    }
    const tagKDATE taken = date(asset, "AnlEffDate");
    const bool sameCost = cost == money(asset, "AnlEffKosten"), sameDate = DateCmp(&acquired, &taken) == 0;
    if (number(asset, "AnlAlt")) {
        if (sameCost) report(f::sCheckAnlAltKosten);
        if (sameDate) report(f::sCheckAnlAltDatum);
    } else {
        if (!sameCost) report(f::sCheckAnlNeuKosten);
        if (!sameDate) report(f::sCheckAnlNeuDatum);
    }
    if (const UINT t = accountFinding(accounts, text(asset, "AnlKonto"), 'B',
                                      {f::sCheckAnlKontoLeer, f::sCheckAnlKontoFehlt, f::sCheckAnlKontoArt}))
        report(t);
    if (const UINT t = accountFinding(accounts, text(asset, "AnlAfAKto"), 'A',
                                      {f::sCheckAnlAfALeer, f::sCheckAnlAfAFehlt, f::sCheckAnlAfAArt}))
        report(t);
    if (groups) {
        const LONG kind = kAssetGroups, group = number(asset, "AnlGruppe");
        SetFieldValue(groups, k::SchlbezTyp, &kind);
        SetFieldValue(groups, k::SchlbezNr, &group);
        if (!dbFind(groups, k::SchlbezTypNr)) report(f::sCheckAnlGruppeFehlt);
    }
}

// Section B: every asset; the log says when the company has none.
void checkAssets(Findings& findings, tagWUXRECORD* accounts, tagWUXRECORD* groups)
{
    const HWND w = findings.window();
    qvx::RecordPtr assets(dbCreateOpenRecord(w, nullptr, "*sAnlagen", ktutils::kOpenRead));
    if (!assets || dbGetRecordCount(assets.get()) <= 0) {
        findings.line(ktfibu::Text(f::sCheckKeineAnlagen));
        findings.close(f::sCheckAnlStammEnde);
        return;
    }
    qvx::RecordPtr constants(CreateRecord(w, ktfibu::Instance(), "$sFibuK"));
    if (!constants) return;
    ktfibu::ReadFibuKonst(w, constants.get());
    const Currency gwgLimit = ktfibu::detail::MoneyOf(constants.get(), f::FKAnbuGwG);
    const Currency minimum = ktfibu::detail::MoneyOf(constants.get(), f::FKAnbuAb);
    qvx::RecordPtr history(dbCreateOpenRecord(w, nullptr, "*sAnlHist", ktutils::kOpenRead));
    for (BOOL more = dbGetFirst(assets.get(), 0); more; more = dbGetNext(assets.get(), 0))
        checkAsset(findings, assets.get(), accounts, history.get(), groups, gwgLimit, minimum);
    findings.close(f::sCheckAnlStammEnde);
}

// Section C: the accounts of every asset group.
void checkAssetGroups(Findings& findings, tagWUXRECORD* accounts, tagWUXRECORD* groups)
{
    const LONG kind = kAssetGroups, none = 0;
    SetFieldValue(groups, k::SchlbezTyp, &kind);
    SetFieldValue(groups, k::SchlbezNr, &none);
    for (BOOL more = dbFindGreaterEq(groups, k::SchlbezTypNr); more && qvx::LongField(groups, k::SchlbezTyp) == kind;
         more = dbGetNext(groups, k::SchlbezTypNr)) {
        const int nr = static_cast<int>(qvx::LongField(groups, k::SchlbezNr));
        if (const UINT t = accountFinding(accounts, qvx::TextField(groups, k::SchlbezSammelKonto), 'B',
                                          {f::sCheckGrpKontoLeer, f::sCheckGrpKontoFehlt, f::sCheckGrpKontoArt}))
            findings.report(Formatted(t, nr), false);
        if (const UINT t = accountFinding(accounts, qvx::TextField(groups, k::SchlbezSammelKonto2), 'A',
                                          {f::sCheckGrpAfALeer, f::sCheckGrpAfAFehlt, f::sCheckGrpAfAArt}))
            findings.report(Formatted(t, nr), false);
    }
    findings.close(f::sCheckAnlGruppenEnde);
}

}  // namespace

LONG AnbuCheck(HWND mainWindow, DWORD checks, ConsistencyLog* log, tagWUXRECORD* accounts)
{
    using namespace ktfibu;
    if (!accounts) return 0;
    Findings findings(mainWindow, log);
    LONG cashBasis = 0;
    LedgerInfo(mainWindow, 0, kInfoLastYearIncomeSurplus, &cashBasis);
    // The asset accounts of the constants are posted to by the depreciation
    // run and the disposals only: a company that keeps no fixed assets
    // needs none.
    qvx::RecordPtr assets(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlagen", ktutils::kOpenRead));
    const bool keepsAssets = assets && dbGetRecordCount(assets.get()) > 0;
    assets.reset();
    if ((checks & kCheckAssetConstants) && keepsAssets && !checkConstants(findings, accounts, cashBasis != 0))
        return 0;
    if (!(checks & kCheckAssets)) return 1;
    qvx::RecordPtr groups(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    checkAssets(findings, accounts, groups.get());
    if (groups) checkAssetGroups(findings, accounts, groups.get());
    return 1;
}
