// Due dates, terms texts and payment proposals of open items.
#include "KtFibu/open_items/payment_terms.h"

#include <algorithm>
#include <cstdint>

#include "KtFibu/records_p.h"
#include "KtMain1/payment_terms.h"
#include "KtUtils/currencies.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

using ktfibu::OpoTerms;
using ktfibu::detail::MoneyOf;
using ktfibu::detail::ValueOf;

namespace {

// The date days after date; the null date when that day lies outside the
// calendar. Counted in 64 bits: any day count of the field adds safely.
tagKDATE addDays(const tagKDATE& date, LONG days)
{
    tagKDATE result{};
    // Day counts may be negative. The signed sum lets a day before 0 be caught by the range check
    // instead of wrapping round to a huge day number.
    const std::int64_t julian = std::int64_t{DateToJulian(&date)} + days;
    if (julian >= 0 && julian <= std::int64_t{UINT32_MAX}) JulianToDate(&result, static_cast<DWORD>(julian));
    return result;
}

std::string dateText(const tagKDATE& date)
{
    char text[DATE_TEXT_SIZE] = {};
    DateToStr(&date, text);
    return text;
}

// The discount offer shown: period 1 when it is set, else period 2.
int shownOffer(const OpoTerms& terms) { return terms.days[0] != 0 ? 0 : 1; }

// "2,0" for 2 %: the rate with two decimals less its last digit.
std::string rateText(const Currency& rate)
{
    // The last digit is cut off, not rounded: 2,00 becomes "2,0" and 2,25 becomes "2,2".
    std::string text = rate.ToStr(2, 1);
    if (!text.empty()) text.pop_back();
    return text;
}

// The terms that the item's rest is paid under, in the item's currency;
// items from before currencies were stored fall back to the ledger amounts.
Currency restInItemCurrency(const tagWUXRECORD* head)
{
    // Only when both currency fields are null is the ledger rest taken. As soon as one of them is
    // filled, the currency rest counts, even if it is zero.
    if (FieldValueIsNull(head, f::OpMainWaehrungBrutto) && FieldValueIsNull(head, f::OpMainWaehrungRest))
        return MoneyOf(head, f::OpMainRestBetrag);
    return MoneyOf(head, f::OpMainWaehrungRest);
}

// The rate of the discount earned when paying on payDate (inclusive deadlines).
Currency earnedRate(const OpoTerms& terms, const tagKDATE& rgDatum, const tagKDATE& payDate)
{
    const std::int64_t paid = DateToJulian(&payDate);
    const std::int64_t invoiced = DateToJulian(&rgDatum);
    // Period 1 is tried first, so it wins while both deadlines are open; a count of 0 means the
    // period is not offered. For an invoice of 1 January with 10 days at 3 % and 20 days at 2 %,
    // paying on the 11th earns 3 %, on the 12th 2 %, and on the 22nd nothing.
    for (int i = 0; i < 2; ++i)
        if (terms.days[i] != 0 && paid <= invoiced + terms.days[i]) return terms.rates[i];
    return Currency();
}

Currency roundedToCents(Currency value)
{
    value.Round(2, 0, 1);
    return value;
}

}  // namespace

int OpoCalcFaelligDatum(const tagKDATE* rgDatum, const std::array<LONG, 3>* days, tagKDATE* due)
{
    if (!rgDatum || !due) return 0;
    *due = *rgDatum;
    if (!days) return 0;
    // The order of the counts does not matter: {10, 20, 0} on 1 January gives 21 January. A
    // negative count takes effect only when all three are negative. A day outside the calendar
    // yields the null date, still with result 1.
    const LONG longest = *std::max_element(days->begin(), days->end());
    if (longest != 0) *due = addDays(*rgDatum, longest);
    return 1;
}

int OpoGetZahlungsbedingung(HWND mainWindow, LONG zkd, const char* konto, OpoTerms* terms)
{
    // Collected in a local value so that each failing return leaves the caller's terms untouched.
    OpoTerms found;
    // Negative keys go to the account as well: 99 reads the table row, while 100 and -1 read the
    // terms of the person account, which therefore needs konto.
    if (zkd >= 0 && zkd < kZkdHeldWithAccount) {
        Currency rates[2];
        if (!GetZKD(mainWindow, zkd, found.days.data(), rates, nullptr)) return 0;
        found.rates = {rates[0], rates[1]};
    } else {
        if (!konto || !*konto) return 0;
        qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
        if (!account) return 0;
        SetFieldValue(account.get(), k::PersKtoNummer, konto);
        if (!dbFind(account.get(), k::PersKtoNummer)) return 0;
        found.days = {ValueOf<LONG>(account.get(), k::PersKtoSktTage1),
                      ValueOf<LONG>(account.get(), k::PersKtoSktTage2),
                      ValueOf<LONG>(account.get(), k::PersKtoSktTage3)};
        found.rates = {MoneyOf(account.get(), k::PersKtoSktSatz1), MoneyOf(account.get(), k::PersKtoSktSatz2)};
    }
    if (terms) *terms = found;
    return 1;
}

int OpoGetFaelligDatum(HWND mainWindow, LONG zkd, const char* konto, const tagKDATE* rgDatum, tagKDATE* due)
{
    OpoTerms terms;
    // Pointers are checked before any table is read. Once the terms are found, the calculation
    // below has all its inputs and gives 1.
    if (!rgDatum || !due || !OpoGetZahlungsbedingung(mainWindow, zkd, konto, &terms)) return 0;
    return OpoCalcFaelligDatum(rgDatum, &terms.days, due);
}

int OpoMakeZahlInfoString(const Currency& amount, const tagKDATE& rgDatum, const OpoTerms& terms, std::string* text)
{
    if (!text) return 0;
    auto t = [](UINT id) { return ktfibu::Text(id); };
    std::string out = amount.ToStr(2, 1);
    // A third count of 0 means payable at once. The text ends here, and discount periods are not
    // looked at even when they are set.
    if (terms.days[2] == 0) {
        *text = out + t(f::sOpoSofortFaellig);
        return 1;
    }
    out += t(f::sOpoFaelligAm) + dateText(addDays(rgDatum, terms.days[2]));
    if (terms.days[0] == 0 && terms.days[1] == 0) {
        *text = out + t(f::sOpoOhneSkonto);
        return 1;
    }
    // At least one period is set at this point, so if the first is 0 the second is sure to be a
    // real offer.
    const int offer = shownOffer(terms);
    tagCY discount{};
    // The discount amount is worked out first and then subtracted for display: 100,00 at 2 % gives
    // 2,00 and shows 98,00.
    CurrGetPercent(&discount, amount.Cy(), terms.rates[offer].Cy(), 1, 0);
    out += t(f::sOpoSkonto) + rateText(terms.rates[offer]) + "% = " + (amount - Currency(discount)).ToStr(2, 1) +
           t(f::sOpoBis) + dateText(addDays(rgDatum, terms.days[offer]));
    *text = out;
    return 1;
}

int OpoMakeZahlInfoStringEx(int currency, const Currency& amount, const tagKDATE& rgDatum, const OpoTerms& terms,
                            std::string* text)
{
    if (!text) return 0;
    auto t = [](UINT id) { return ktfibu::Text(id); };
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(currency, code, sizeof code);
    std::string out = amount.ToStr(2, 1) + " " + code;
    if (terms.days[2] == 0) {
        *text = out + t(f::sOpoSofortFaellig);
        return 1;
    }
    out += t(f::sOpoFaelligAm) + dateText(addDays(rgDatum, terms.days[2]));
    if (terms.days[0] == 0 && terms.days[1] == 0) {
        *text = out + t(f::sOpoOhneSkonto);
        return 1;
    }
    // One offer as text, from rate to deadline. It is a lambda because the line may hold two
    // offers built the same way from the same amount and invoice date.
    auto offerText = [&](int i) {
        const Currency discounted = roundedToCents(amount - amount.GetPercent(terms.rates[i], 1));
        return rateText(terms.rates[i]) + "% = " + discounted.ToStr(2, 1) + t(f::sOpoBis) +
               dateText(addDays(rgDatum, terms.days[i]));
    };
    const int offer = shownOffer(terms);
    out += t(f::sOpoSkonto) + offerText(offer);
    // The second offer is added only after the first period was shown. If only period 2 is set,
    // offer is already 1 and would otherwise appear twice.
    if (offer == 0 && terms.days[1] != 0) out += "; " + offerText(1);
    *text = out;
    return 1;
}

int OpCalcZahlVorschlag(HWND mainWindow, const char* konto, const char* nummer, const tagKDATE* payDate, int currency,
                        Currency amount, bool noDiscount, int* itemCurrency, Currency* payment, Currency* discount,
                        bool fullProposal)
{
    // Cleared before the first check so that every failing return leaves both at zero. The item's
    // currency is written later, once the item is found, and stays set even if the conversion then
    // fails.
    if (payment) *payment = Currency();
    if (discount) *discount = Currency();
    if (!payDate) return 0;
    const qvx::RecordPtr head = ktfibu::detail::FindOpoItem(mainWindow, konto, nummer);
    if (!head) return 0;

    const LONG own = ValueOf<LONG>(head.get(), f::OpMainWaehrung);
    if (itemCurrency) *itemCurrency = own;
    // An amount of 0 is not converted, so a proposal without an amount does not depend on the
    // given currency. From here on amount, rest and discount are all in the item's currency.
    if (amount.Value() != 0 && !amount.Convert(currency, own)) return 0;

    const OpoTerms terms = ktfibu::ReadOpoTerms(head.get());
    const Currency rate = noDiscount ? Currency()
                                     : earnedRate(terms, ValueOf<tagKDATE>(head.get(), f::OpMainRgDatum), *payDate);
    const Currency rest = restInItemCurrency(head.get());
    Currency earned = roundedToCents(rest.GetPercent(rate, 1));
    // What settles the item today: a rest of 100,00 at 2 % earns 2,00 and leaves 98,00 due.
    const Currency due = rest - earned;

    Currency paid;
    // An amount that reaches the due sum settles the item and is limited to it: 150,00 against
    // 98,00 due pays 98,00 with the full 2,00 discount. The test for a due sum of zero also
    // protects the division in the other branch.
    if (amount.Value() == 0 || amount >= due || due.Value() == 0) {
        // Without a full proposal an amount of 0 pays nothing, but the earned discount is still
        // reported.
        paid = (amount.Value() == 0 && !fullProposal) ? Currency() : due;
    } else {
        // A part payment earns the discount in proportion to the part paid,
        // computed wide so that no intermediate rounds.
        paid = amount;
        // Multiplied before dividing, because an integer quotient taken first would lose the
        // fraction. Paying 49,00 of 98,00 due with 2,00 earned gives 2,00 * 49,00 / 98,00 = 1,00;
        // the scale of the money values cancels out.
        const __int128 share = static_cast<__int128>(earned.Value()) * amount.Value() / due.Value();
        earned = roundedToCents(Currency(tagCY{static_cast<std::int64_t>(share)}));
    }
    if (payment) *payment = paid;
    if (discount) *discount = earned;
    return 1;
}
