/*
 * Walks the other company's balance rows of its last usable year and posts, for customers and
 * suppliers, the gap between that balance and the one held here. One posting engine serves the
 * whole loop: it is opened at the first person account found here, and its Close at the end
 * decides about all postings together, so one failed account undoes the earlier ones. The other
 * company's file is only read. Missing preconditions, such as no file name or no year, end the run
 * with 1 before the engine is touched.
 */
#include "KtFibu/closing/balance_takeover.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/year_rules.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

std::string formatted(UINT id, const std::string& value)
{
    // The text resource is used as the format and must hold exactly one %s; a result longer than
    // 255 characters is cut off.
    char text[256] = "";
    std::snprintf(text, sizeof text, Text(id).c_str(), value.c_str());
    return text;
}

// A record of this company's definition opened read-only on the other
// company's file.
qvx::RecordPtr openOther(HWND mainWindow, const char* table, const char* file)
{
    qvx::RecordPtr r(CreateRecord(mainWindow, nullptr, table));
    if (!r || !dbOpenRecordEx(r.get(), file, ktutils::kOpenRead)) return nullptr;
    return r;
}

// The last fiscal year of the other company that is not marked deleted.
LONG otherLastYear(HWND mainWindow, const char* file)
{
    qvx::RecordPtr header = openOther(mainWindow, "*bFibuHd", file);
    // Walks down from the highest year. With 2021 to 2023 present and 2023 marked deleted the
    // result is 2022, but 2023 when this company does not honour the mark. 0 means no file or no
    // usable year.
    for (BOOL ok = header && dbGetLast(header.get(), k::FKopfBuchJahr); ok;
         ok = dbGetPrev(header.get(), k::FKopfBuchJahr))
        if (!HonoursDeletedYears(mainWindow) || !qvx::LongField(header.get(), k::FKopfIsDeleted))
            return qvx::LongField(header.get(), k::FKopfBuchJahr);
    return 0;
}

// Posts the difference between the other company's balance (its row of
// the last year) and this company's balance of the account.
bool takeOver(HWND mainWindow, CBuchungsAutomat& engine, const tagWUXRECORD* source, tagWUXRECORD* own,
              const std::string& konto, PERIODE first, PERIODE last)
{
    const Currency other = SumOfPeriods(source, k::SaldenSaldo, 13);
    Currency here;
    GetSaldo(mainWindow, own, konto.c_str(), last, &here);
    const Currency difference = other - here;
    // Posting the difference instead of the full balance leaves an account that already agrees
    // without a posting, and that counts as success.
    if (difference == Currency()) return true;
    tagKDATE today{};
    GetCurDate(&today);
    // The caller lets only D and K accounts through, so the first character exists and anything
    // but D is a supplier.
    const bool customer = qvx::asciiUpper(konto[0]) == 'D';
    char sv[16] = "";
    if (!GetFestKto(mainWindow, nullptr, customer ? kFestSVDebitor : kFestSVKreditor, sv, today.year)) return false;
    // The account is debited for a positive difference, credited for a
    // negative one.
    const bool debit = difference > Currency();
    // Example for a customer: 500 there and 200 here give +300, a debit of 300 with kOpArtRA; 100
    // there and 250 here give -150, a credit of 150 with kOpArtZE. The amount passed on is
    // positive either way, since the sign is expressed by which account stands on the debit side.
    const int opKind = customer ? (debit ? kOpArtRA : kOpArtZE) : (debit ? kOpArtZA : kOpArtRE);
    const Currency amount = debit ? difference : -difference;
    const std::string text = formatted(f::sUebernahmeText, konto);
    // The item carries the tax kind of its side, without tax; the tax side
    // keeps the person account the posting's header account.
    const char stArt = customer ? 'U' : 'V';
    const char stSeite = customer || debit ? 'H' : 'S';
    const DWORD number = engine.BuchungsSatz(1, -1, first, "SV", today, text.c_str(), nullptr,
                                             debit ? konto.c_str() : sv, debit ? sv : konto.c_str(), amount, stArt, stSeite,
                                             0, nullptr, opKind, "SV", nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0);
    // The engine reports its own error here because the caller stops the loop without a message
    // for this case.
    if (!number) engine.ShowError();
    return number != 0;
}

}  // namespace

}  // namespace ktfibu

LONG PersKontoWrite(HWND mainWindow, const char* otherCompanyFile)
{
    using namespace ktfibu;
    qvx::RecordPtr own(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    qvx::RecordPtr persons(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    const LONG year = otherCompanyFile ? otherLastYear(mainWindow, otherCompanyFile) : 0;
    qvx::RecordPtr source = year ? openOther(mainWindow, "*bSalden", otherCompanyFile) : nullptr;
    PERIODE first = 0, last = 0;
    if (!own || !persons || !source || !FibuGetFirstLastBuchPeriode(mainWindow, &first, &last) || !first) return 1;
    // The cleared record serves as the filter with just the year filled in, so rows of general
    // accounts come along too and the loop has to skip them.
    ClearRecord(source.get());
    SetFieldValue(source.get(), k::SaldenJahr, &year);
    if (!dbOpenQueryFilter(source.get(), ktutils::kOpenRead, k::SaldenSuchIndex)) return 1;

    HDLGCOMP progress = DlgCompOpen(mainWindow, 3, Text(f::sUebernahmeFortschritt).c_str(), 0, 0);
    CBuchungsAutomat engine;
    bool opened = false, done = true;
    for (BOOL ok = dbStepFirst(source.get()); ok && done; ok = dbStepNext(source.get())) {
        const std::string konto = qvx::TextField(source.get(), k::SaldenKonto);
        const char kind = konto.empty() ? '\0' : qvx::asciiUpper(konto[0]);
        if (kind != 'D' && kind != 'K') continue;
        SetFieldValue(persons.get(), k::PersKtoNummer, konto.c_str());
        if (!dbFind(persons.get(), k::PersKtoNummer)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sUebernahmeKontoFehlt, konto.c_str());
            done = false;
            break;
        }
        // Opened on first need: a year without person accounts never starts the engine, and Close
        // below is then skipped as well.
        if (!opened && !(opened = engine.Open(mainWindow, 0))) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sUebernahmeAutomat);
            done = false;
            break;
        }
        if (progress) DlgCompUpdateText(progress, formatted(f::sUebernahmeFortschritt, konto).c_str());
        done = takeOver(mainWindow, engine, source.get(), own.get(), konto, first, last);
    }
    if (progress) DlgCompClose(progress);
    // Close stands left of the && so that it also runs after a failure, where it receives false
    // and drops the postings made so far. A failing Close turns the result into 0.
    if (opened) done = engine.Close(done) && done;
    return done ? 1 : 0;
}
