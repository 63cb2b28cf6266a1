// The asset transaction postings.
#include "KtFibu3/asset_postings.h"

#include <string>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu3/depreciation_rows.h"
#include "KtFibu3/module_instance.h"
#include "KtFibu3/posting_support.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu3.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtFibu3;

namespace {

// Turns the transactions of an asset into ledger postings. Purchase, addition and loss consist of
// one debit and one credit and go through SinglePosting(), which opens and closes its own handle.
// Partial disposal and sale build several lines on a posting engine, in the fixed order of
// opening, head, lines, open item, end and close. Loss and sale first need the asset's year row,
// which supplies book value and result. These five write the posting number into the history
// record after a successful close, and storing that record is left to the caller. A transfer is
// written on the caller's handle instead.
constexpr DWORD kBuchFlagAnlage = 13;     // origin of asset postings
constexpr DWORD kBuchFlagTeilabgang = 5;  // origin of a partial disposal
constexpr DWORD kLineAnlage = 13;         // the transaction's own lines
constexpr DWORD kLineAutomatisch = 16;    // the disposal of the remaining book value
constexpr DWORD kLineStatistik = 4;       // VAT statistics lines
constexpr DWORD kOptionen = 5;            // automatic tax lines, open items looked up first
constexpr DWORD kOptionenVerlust = 4;
constexpr int kOpLieferant = 6;
constexpr int kOpKunde = 7;
constexpr int kInfoAufwKto = 18, kInfoErtrKto = 19, kInfoSAfAKto = 20, kInfoStatistik = 25;

std::string Text(const tagWUXRECORD* r, WORD id) { return qvx::TextField(r, id); }
Currency Money(const tagWUXRECORD* r, WORD id) { return qvx::MoneyField(r, id); }
// The first letter of the account number tells its kind. An empty number is neither supplier nor
// customer, so no open item is made for it.
bool IsSupplier(const std::string& konto) { return !konto.empty() && konto[0] == 'K'; }
bool IsCustomer(const std::string& konto) { return !konto.empty() && konto[0] == 'D'; }

tagKDATE HistDate(const tagWUXRECORD* hist)
{
    tagKDATE d{};
    GetFieldValue(hist, k::sHistDatum, &d);
    return d;
}


// The asset's year row of the fiscal year of the transaction date: its
// residual value and disposal result; false when there is none.
bool ClosingRow(HWND window, const tagWUXRECORD* asset, const tagWUXRECORD* hist, Currency* rest, Currency* gewinn)
{
    // Both outputs stay untouched when the row is not found, so callers must test the result
    // before using them.
    qvx::RecordPtr ausw(dbCreateOpenRecord(window, nullptr, "*sAusw", ktutils::kOpenRead));
    if (!ausw) return false;
    const tagKDATE date = HistDate(hist);
    // The transaction date is turned into a ledger period first, because the row belongs to the
    // fiscal year, which need not be the calendar year.
    PERIODE periode = 0;
    DateToPeriode(window, &date, &periode);
    // The search key has two parts, asset number and year row; both must be in the record before
    // dbFind().
    qvx::SetLongField(ausw.get(), k::tAnlID, qvx::LongField(asset, k::AnlNummer));
    qvx::SetLongField(ausw.get(), k::sAuswPer, static_cast<LONG>(ktfibu3::YearRow(PeriodeGetJahr(periode))));
    if (!dbFind(ausw.get(), k::AuswIdPer)) return false;
    *rest = Money(ausw.get(), k::sAuswRest);
    *gewinn = Money(ausw.get(), k::sAuswGewinn);
    return true;
}

// One complete posting of one debit and one credit account on its own
// handle; the number, 0 after the message of the failure.
DWORD SinglePosting(HWND window, DWORD options, PERIODE periode, const char* belegNr, tagKDATE belegDatum,
                    const char* text, const std::string& soll, const std::string& haben, const Currency& betrag,
                    char stArt, char stSeite, int stSchl, const Currency& steuer, int opArt, const char* opNummer,
                    int inkasso)
{
    // The handle lives in this call alone, so each posting is committed or dropped by itself.
    BUCHHANDLE handle = nullptr;
    if (!BuchungOpen(window, options, &handle)) {
        DLLMsgBox(ktfibu3::Instance(), ktutils::kInfoBox, window, s::sBuchungNichtErzeugt);
        return 0;
    }
    DWORD number = 0;
    const tagCY tax = steuer.Cy();
    BuchungWriteSingleSatz(handle, &number, kBuchFlagAnlage, periode, belegNr, belegDatum, text, nullptr, soll.c_str(),
                           haben.c_str(), betrag.Cy(), stArt, stSeite, stSchl, &tax, opArt, opNummer, nullptr, nullptr,
                           inkasso, nullptr, nullptr, nullptr, 0, ktfibu3::PostingCurrency(window));
    // A number of 0 is the sign of failure. The reason is fetched before the close, because the
    // handle cannot be asked afterwards.
    if (number == 0) {
        std::string reason;
        BuchungGetError(handle, &reason);
        BuchungClose(handle, 0);
        ktfibu3::ShowPostingError(window, reason);
        return 0;
    }
    // Closing with 1 keeps the posting, with 0 drops it. If this close fails, the number already
    // given is not returned, so the caller does not record it.
    if (!BuchungClose(handle, 1)) return 0;
    return number;
}

void SetPostingNumber(tagWUXRECORD* hist, DWORD number) { SetFieldValue(hist, k::sHistBuchNr, &number); }

}  // namespace

DWORD BuchungEinkauf(HWND window, const tagWUXRECORD* asset, PERIODE periode, const char* text, const char* belegNr,
                     tagWUXRECORD* hist)
{
    if (!asset || !hist) return 0;
    // Opened for every purchase, although it is searched for suppliers alone; if it cannot be
    // opened, nothing is posted.
    qvx::RecordPtr persons(dbCreateOpenRecord(window, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!persons) return 0;
    const std::string gegen = Text(hist, k::sHistKonto);
    int opArt = 0, inkasso = 0;
    const char* opNummer = nullptr;
    // A supplier purchase creates an open item under the document number and takes over the
    // collection setting of the person's account. If that account is not found, the setting stays
    // 0 and the posting goes on.
    if (IsSupplier(gegen)) {
        opArt = kOpLieferant;
        opNummer = belegNr;
        SetFieldValue(persons.get(), k::PersKtoNummer, gegen.c_str());
        if (dbFind(persons.get(), k::PersKtoNummer)) inkasso = qvx::LongField(persons.get(), k::PersKtoInkasso);
    }
    const DWORD number = SinglePosting(window, kOptionen, periode, belegNr, HistDate(hist), text,
                                       Text(asset, k::AnlKonto), gegen, Money(hist, k::sHistWert), 'V', 'S',
                                       qvx::LongField(hist, k::sHistUSt), Money(hist, k::sHistSteuer), opArt, opNummer,
                                       inkasso);
    // The period comes from the caller, so it is recorded together with the number. On failure the
    // history record keeps both old values.
    if (number) {
        SetPostingNumber(hist, number);
        SetFieldValue(hist, k::sHistBuchPer, &periode);
    }
    return number;
}

DWORD BuchungZugang(HWND window, const tagWUXRECORD* asset, const char* text, const char* belegNr, tagWUXRECORD* hist)
{
    if (!asset || !hist) return 0;
    const std::string konto = Text(asset, k::AnlKonto), gegen = Text(hist, k::sHistKonto);
    // Debit and credit on the same account would cancel out, so this is refused with a message
    // before a handle is opened.
    if (konto == gegen) {
        DLLMsgBox(ktfibu3::Instance(), ktutils::kInfoBox, window, s::sKontenGleich, konto.c_str());
        return 0;
    }
    const bool supplier = IsSupplier(gegen);
    // Unlike the purchase, the period is taken from the history entry and the document is dated
    // today. The debit goes to the asset account, the credit to the contra account.
    const DWORD number = SinglePosting(window, kOptionen, static_cast<PERIODE>(qvx::LongField(hist, k::sHistBuchPer)),
                                       belegNr, ktfibu3::Today(), text, konto, gegen, Money(hist, k::sHistWert), 'V', 'S',
                                       qvx::LongField(hist, k::sHistUSt), Money(hist, k::sHistSteuer),
                                       supplier ? kOpLieferant : 0, supplier ? belegNr : nullptr, 0);
    if (number) SetPostingNumber(hist, number);
    return number;
}

DWORD BuchungVerlust(HWND window, const tagWUXRECORD* asset, const char* text, const char* belegNr, tagWUXRECORD* hist)
{
    if (!asset || !hist) return 0;
    Currency rest, gewinn;
    // Without a year row for the transaction's year there is no book value to write off; the
    // function then returns 0 without a message.
    if (!ClosingRow(window, asset, hist, &rest, &gewinn)) return 0;
    // The amount is the residual value of the year row, not the amount in the history entry. It
    // leaves the asset account without tax or open item.
    const DWORD number = SinglePosting(
        window, kOptionenVerlust, static_cast<PERIODE>(qvx::LongField(hist, k::sHistBuchPer)), belegNr, ktfibu3::Today(), text,
        ktfibu3::LedgerAccount(window, kInfoSAfAKto), Text(asset, k::AnlKonto), rest, '-', '-', 0, Currency(), 0, nullptr, 0);
    if (number) SetPostingNumber(hist, number);
    return number;
}

int BuchungTeilabgang(HWND window, const tagWUXRECORD* asset, const char* text, const char* belegNr, tagWUXRECORD* hist)
{
    if (!asset || !hist) return 0;
    const std::string konto = Text(asset, k::AnlKonto), gegen = Text(hist, k::sHistKonto);
    // For a partial disposal the quantity field holds the book value that leaves, while the value
    // field holds the gross proceeds.
    const Currency wert = Money(hist, k::sHistWert), menge = Money(hist, k::sHistMenge);
    const int key = qvx::LongField(hist, k::sHistUSt);
    const tagKDATE date = HistDate(hist);
    Currency rate;
    GetUStSatz(window, key, &date, &rate);
    // The proceeds are gross: the tax is their share at the rate, and the
    // credit side (book value, gain and tax) adds up to them.
    Currency tax = wert.GetPercent(rate, 0);
    // The tax is rounded before the net amount is formed from it, so net and tax add up exactly to
    // the proceeds.
    tax.Round(2, 0);
    const Currency net = wert - tax;
    const Currency difference = net - menge;
    const bool differs = menge != wert;
    const bool customer = IsCustomer(gegen);

    ktfibu::CBuchungsAutomat engine;
    if (!engine.Open(window, kOptionen)) return 0;
    const std::string split = ktfibu3::Text(s::sSplitKonto);
    // The debit line carries the whole gross amount. When proceeds and book value differ, several
    // credits may follow, so the split text stands in place of a single contra account.
    bool ok = engine.BeginBuchung(static_cast<PERIODE>(qvx::LongField(hist, k::sHistBuchPer)), customer ? kOpKunde : 0,
                                  gegen.c_str(), belegNr, ktfibu3::Today(), text, 'U', 'H', kBuchFlagTeilabgang,
                                  ktfibu3::PostingCurrency(window), false, 0, 0) &&
              engine.AddZeile(gegen.c_str(), differs ? split.c_str() : konto.c_str(), wert, Currency(), 0, Currency(),
                              kLineAnlage);
    if (ok && !differs) {
        ok = engine.AddZeile(konto.c_str(), gegen.c_str(), Currency(), net, key, tax, kLineAnlage);
    } else if (ok && difference > Currency()) {
        // At a gain the asset account gives up just the book value and the income account takes
        // the rest with the tax. Proceeds of 1190 with 190 tax against a book value of 600 credit
        // 600 and 400, which with the tax makes 1190 again.
        ok = engine.AddZeile(konto.c_str(), gegen.c_str(), Currency(), menge, 0, Currency(), kLineAnlage) &&
             engine.AddZeile(ktfibu3::LedgerAccount(window, kInfoErtrKto).c_str(), gegen.c_str(), Currency(),
                             difference, key, tax, kLineAnlage);
    } else if (ok) {
        // Below the book value: the net proceeds leave the asset account
        // with the tax on the credit side, as the tax of a sale; the rest
        // of the book value moves to the loss account, as a sale at a loss
        // moves it.
        const std::string aufw = ktfibu3::LedgerAccount(window, kInfoAufwKto);
        // With the same proceeds and a book value of 1400, the asset account is credited 1000
        // here, and 400 more through the pair of lines against the loss account. That clears the
        // full 1400. When the net proceeds equal the book value, the pair is left out.
        ok = engine.AddZeile(konto.c_str(), gegen.c_str(), Currency(), net, key, tax, kLineAnlage) &&
             (difference == Currency() ||
              (engine.AddZeile(aufw.c_str(), konto.c_str(), -difference, Currency(), 0, Currency(), kLineAutomatisch) &&
               engine.AddZeile(konto.c_str(), aufw.c_str(), Currency(), -difference, 0, Currency(), kLineAutomatisch)));
    }
    // A customer owes the gross amount, so the open item carries it whole. It is added while the
    // posting is still being built.
    if (ok && customer)
        ok = engine.AddOP(1, 0, belegNr, nullptr, wert, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                          nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
    // Any step that failed leaves ok false, so the posting is not ended and the number stays 0.
    // All failures thus meet in one place, where the reason is read before the engine is closed
    // without keeping anything.
    const DWORD number = ok ? engine.EndBuchung() : 0;
    if (number == 0) {
        const std::string reason = engine.GetErrorText();
        engine.Close(false);
        ktfibu3::ShowPostingError(window, reason);
        return 0;
    }
    if (!engine.Close(true)) return 0;
    SetPostingNumber(hist, number);
    // The result is a plain 1; the posting number itself is found in the history record.
    return 1;
}

int AnbuBuchungVerkauf(HWND window, const tagWUXRECORD* asset, const char* text, const char* belegNr,
                       tagWUXRECORD* hist)
{
    if (!asset || !hist) return 0;
    Currency rest, gewinn;
    // The gain or loss is taken from the year row and not calculated here, so the row must exist
    // and be up to date before the sale is posted.
    if (!ClosingRow(window, asset, hist, &rest, &gewinn)) return 0;
    const std::string konto = Text(asset, k::AnlKonto), gegen = Text(hist, k::sHistKonto);
    const bool customer = IsCustomer(gegen);
    ktfibu::CBuchungsAutomat engine;
    if (!engine.Open(window, kOptionen)) return 0;

    const Currency wert = Money(hist, k::sHistWert), steuer = Money(hist, k::sHistSteuer);
    const int key = qvx::LongField(hist, k::sHistUSt);
    // Here the history value is net and the tax is added, whereas a partial disposal starts from
    // the gross proceeds.
    const Currency brutto = wert + steuer;
    const bool loss = gewinn < Currency();
    // Net proceeds of 1000 with a gain of 300 credit the asset account 700, its book value, and
    // the income account 300. With a loss of 200 the asset account is first credited the full
    // 1000, and the missing 200 follows below.
    const Currency assetCredit = loss ? wert : wert - gewinn;
    bool shown = false;
    bool ok = engine.BeginBuchung(static_cast<PERIODE>(qvx::LongField(hist, k::sHistBuchPer)), customer ? kOpKunde : 0,
                                  gegen.c_str(), belegNr, ktfibu3::Today(), text, 'U', 'H', kBuchFlagAnlage,
                                  ktfibu3::PostingCurrency(window), false, 0, 0) &&
              engine.AddZeile(gegen.c_str(), konto.c_str(), brutto, Currency(), 0, Currency(), kLineAnlage);
    // Left out when the gain equals the proceeds, since the asset then has no book value to clear.
    if (ok && assetCredit != Currency())
        ok = engine.AddZeile(konto.c_str(), gegen.c_str(), Currency(), assetCredit, key, steuer, kLineAnlage);
    if (ok && gewinn != Currency()) {
        if (!loss) {
            // The tax normally goes with the asset line. When that line was left out, the gain
            // line has to carry it, or the credits would fall short of the gross debit.
            const Currency gainTax = assetCredit == Currency() ? steuer : Currency();
            ok = engine.AddZeile(ktfibu3::LedgerAccount(window, kInfoErtrKto).c_str(), gegen.c_str(), Currency(), gewinn, key, gainTax,
                                 kLineAnlage);
        } else {
            const std::string aufw = ktfibu3::LedgerAccount(window, kInfoAufwKto);
            // The result is negative, so it is turned round to post a positive amount. The two
            // lines mirror each other: the loss account is debited and the asset account credited,
            // each naming the other as contra account.
            ok = engine.AddZeile(aufw.c_str(), konto.c_str(), -gewinn, Currency(), 0, Currency(), kLineAutomatisch) &&
                 engine.AddZeile(konto.c_str(), aufw.c_str(), Currency(), -gewinn, 0, Currency(), kLineAutomatisch);
        }
    }
    // Statistics lines are written when the ledger asks for them. They carry the net amount once
    // as debit and once as credit, so the balance of the posting does not change.
    LONG statistics = 0;
    if (ok && ktfibu::LedgerInfo(window, 0, kInfoStatistik, &statistics) && statistics) {
        char collective[16] = "";
        GetFestKto(window, nullptr, ktfibu::kFestSammelUStStat, collective, 0);
        std::string account;
        const tagKDATE today = ktfibu3::Today();
        GetStTab(window, 'U', key, &today, nullptr, nullptr, nullptr, nullptr, &account, nullptr, 0);
        // Both the collective account and the one of the tax key must begin with S. If either does
        // not, the whole sale is dropped, not just its statistics.
        if (collective[0] != 'S') {
            DLLMsgBox(ktfibu3::Instance(), ktutils::kInfoBox, window, s::sKeinStatistikGegenKonto);
            ok = false;
            // Notes that the user has already seen the reason; the failure branch below would
            // otherwise show a second message from the engine.
            shown = true;
        } else if (account.empty() || account[0] != 'S') {
            DLLMsgBox(ktfibu3::Instance(), ktutils::kInfoBox, window, s::sKeinStatistikKonto);
            ok = false;
            shown = true;
        } else {
            ok = engine.AddZeile(collective, account.c_str(), wert, Currency(), 0, Currency(), kLineStatistik) &&
                 engine.AddZeile(account.c_str(), collective, Currency(), wert, 0, Currency(), kLineStatistik);
        }
    }
    if (ok && customer) {
        tagWUXRECORD* persons = engine.GetRecord("*sPersKto");
        // The customer's account must be found here, because the payment terms come from it. If it
        // is missing, the sale fails.
        ok = persons && SetFieldValue(persons, k::PersKtoNummer, gegen.c_str()) && dbFind(persons, k::PersKtoNummer);
        if (ok) {
            // The flag is 1 when no open item exists yet for this customer and document number,
            // and 0 when there is one to use.
            const int anlegen = GetOpoEx(window, gegen.c_str(), belegNr, nullptr, nullptr) ? 0 : 1;
            const int tage[3] = {qvx::LongField(persons, k::PersKtoSktTage1),
                                 qvx::LongField(persons, k::PersKtoSktTage2),
                                 qvx::LongField(persons, k::PersKtoSktTage3)};
            const Currency saetze[2] = {Money(persons, k::PersKtoSktSatz1), Money(persons, k::PersKtoSktSatz2)};
            ok = engine.AddOP(anlegen, 0, belegNr, nullptr, brutto, nullptr, 0, 0, tage, saetze, nullptr, nullptr, 0,
                              nullptr, nullptr, nullptr, 1, 0, nullptr, nullptr, nullptr);
        }
    }
    const DWORD number = ok ? engine.EndBuchung() : 0;
    if (number == 0) {
        // The engine's text is passed as an argument to "%s", so a percent sign in it is not taken
        // for a format.
        if (!shown) DLLMsgBox(ktfibu3::Instance(), ktutils::kInfoBox, window, "%s", engine.GetErrorText().c_str());
        engine.Close(false);
        return 0;
    }
    // The history record receives the number after the close succeeded, so a failed close leaves
    // no number of a posting that was not kept.
    if (!engine.Close(true)) return 0;
    SetPostingNumber(hist, number);
    return 1;
}

// Writes a tax-free transfer on a handle that belongs to the caller. It neither opens nor closes
// it, so several transfers can share one commit, and after a 0 the caller decides whether to drop
// them all.
DWORD AnbuUmbuchung(ktfibu::CBuchungsAutomat* handle, tagKDATE belegDatum, PERIODE periode, const char* text,
                    const char* belegNr, const char* soll, const char* haben, tagCY betrag, DWORD* buchungsNr)
{
    // Cleared at once, so the caller does not find an old number after a failure. The pointer may
    // be null, as the number is returned too.
    if (buchungsNr) *buchungsNr = 0;
    DWORD number = 0;
    const tagCY tax{};
    BuchungWriteSingleSatz(handle, &number, kBuchFlagAnlage, periode, belegNr, belegDatum, text, nullptr, soll, haben,
                           betrag, '-', '-', 0, &tax, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0,
                           -1);
    if (number == 0) {
        std::string reason;
        BuchungGetError(handle, &reason);
        ktfibu3::ShowPostingError(handle ? handle->GetWindow() : nullptr, reason);
        return 0;
    }
    if (buchungsNr) *buchungsNr = number;
    return number;
}
