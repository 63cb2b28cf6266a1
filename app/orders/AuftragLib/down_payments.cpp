/*
 * Works out the tax contained in a down payment, checks the account it arrives on and posts it to
 * the ledger. PostDownPayment gathers the request's data in a Payment, finds the down-payment
 * account of the tax key and opens the posting engine; WritePayment then makes the posting,
 * records it and marks the request. Closing the engine with the result of these steps decides
 * whether they are kept together or dropped together. PostDownPayment does not test the kind of
 * account itself, so callers ask DownPaymentAccountProblem first.
 */
#include "AuftragLib/down_payments.h"

#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib {
namespace {

using namespace docfields;

constexpr DWORD kDownPaymentSource = 18;  // posting source of down-payment receipts
constexpr char kFinanceAccount = 'F';

// What the posting of one payment needs of the request.
struct Payment {
    tagKDATE date{};
    std::string customer, number;
    int currency = 0;
    LONG key = 0;
    // Together they give exactly the payment.
    Currency tax, net;
};

Payment ReadPayment(const tagWUXRECORD* request, const Currency& amount)
{
    Payment p;
    // The date of the payment, not that of the request, decides the posting period and the account
    // lookup.
    p.date = DateField(request, k::ABFDocTermin);
    p.customer = Str(request, k::ABFDocKundenNr);
    p.number = Str(request, k::ABFDocErfNr);
    p.currency = static_cast<int>(Long(request, k::ABFDocWaehrungIdx));
    p.key = RequestTaxKey(request);
    tagCY rate{};
    // The rate comes from the request's own first bucket and is not looked up again, so the
    // payment is split at the rate the request was written with.
    GetVectorFieldValue(request, k::ABFDocSteuerSatz, 0, &rate);
    p.tax = DownPaymentTax(amount, Currency(rate));
    p.net = amount - p.tax;
    return p;
}

// The posting, the row that records it and the request with its marks;
// false when one of them failed (the caller rolls back).
bool WritePayment(HWND window, ktfibu::CBuchungsAutomat& engine, tagWUXRECORD* request, tagWUXRECORD* postings,
                  const Payment& p, const std::string& account, const std::string& downPaymentAccount,
                  const std::string& voucher)
{
    PERIODE period = 0;
    DateToPeriode(window, &p.date, &period);
    const std::string text = qvx::LoadFormatted(Instance(), t::sAcontoBuchungstext, p.customer.c_str(),
                                                p.number.c_str());
    // The posting comes first because its number goes into both the record row and the request.
    // The amount passed is the net, with the tax beside it: a payment of 119 at 19 per cent goes
    // in as 100 and 19. A result of 0 means refused, and the engine holds the reason.
    const DWORD posting = engine.BuchungsSatz(kDownPaymentSource, p.currency, period, voucher.c_str(), p.date,
                                              text.c_str(), nullptr, account.c_str(), downPaymentAccount.c_str(), p.net,
                                              'U', 'H', static_cast<int>(p.key), &p.tax, 0, nullptr, nullptr, nullptr,
                                              0, nullptr, nullptr, nullptr, 0);
    if (!posting) {
        DLLMsgBox(Instance(), kInfo, window, t::sAcontoBuchungsfehler, engine.GetErrorText().c_str());
        return false;
    }
    ClearRecord(postings);
    qvx::SetLongField(postings, k::AcontoLfdDocNr, Long(request, k::ABFDocId));
    qvx::SetLongField(postings, k::AcontoBuchNr, LONG(posting));
    SetFieldValue(postings, k::AcontoBuchPeriode, &period);
    if (!dbStore(postings, 0)) return false;
    // A further payment overwrites these marks; the earlier posting numbers remain only in the
    // rows stored above.
    qvx::SetLongField(request, k::ABFDocBuchungsNr, LONG(posting));
    const BOOL posted = TRUE;
    SetFieldValue(request, k::ABFDocOptGebucht, &posted);
    return dbUpdate(request, k::ABFDocId) != 0;
}

}  // namespace

Currency DownPaymentTax(const Currency& payment, const Currency& rate)
{
    // The payment is gross, so the tax is its share rate / (100 + rate): 119 * 19 / 119 = 19. A
    // rate of 0 gives no tax.
    Currency tax = payment * rate / (Currency(100) + rate);
    tax.Round(2, 0);
    return tax;
}

LONG RequestTaxKey(const tagWUXRECORD* request)
{
    // Bucket 0 is the one SetDownPaymentAmount fills.
    LONG key = 0;
    GetVectorFieldValue(request, k::ABFDocIndexSteuer, 0, &key);
    return key;
}

UINT DownPaymentAccountProblem(HWND window, const std::string& account)
{
    char kind = 0;
    // An empty number is refused before the lookup, and an unknown one gets the same text.
    if (account.empty() ||
        !GetKontoInfo(window, account.c_str(), 0, nullptr, nullptr, &kind, nullptr, nullptr, nullptr, FALSE))
        return t::sAcontoUngueltigesKonto;
    return kind == kFinanceAccount ? 0 : t::sAcontoKeinFinanzkonto;
}

bool PostDownPayment(HWND window, tagWUXRECORD* request, const Currency& payment, const std::string& account,
                     const std::string& voucher)
{
    qvx::RecordPtr postings(dbCreateOpenRecord(window, nullptr, "*AcontoBuchung", kOpenReadWrite));
    if (!postings) return false;
    const Payment p = ReadPayment(request, payment);
    std::string downPaymentAccount;
    // The account is the one valid for the tax key at the payment date. A missing one is reported
    // before the engine is opened, so there is nothing to roll back yet.
    if (!GetStTab(window, 'U', p.key, &p.date, nullptr, nullptr, nullptr, nullptr, nullptr, &downPaymentAccount, 0) ||
        downPaymentAccount.empty()) {
        DLLMsgBox(Instance(), kInfo, window, t::sAcontoKontoFehlt);
        return false;
    }
    ktfibu::CBuchungsAutomat engine;
    if (!engine.Open(window, ktfibu::kBuchAutoSteuer)) {
        DLLMsgBox(Instance(), kInfo, window, t::sAcontoBuchungNichtErzeugt);
        return false;
    }
    const bool written = WritePayment(window, engine, request, postings.get(), p, account, downPaymentAccount, voucher);
    // Close stands first so that it also runs after a failed write; with the operands swapped, the
    // engine would not be told to drop the posting. True needs both the writes and the closing to
    // succeed.
    return engine.Close(written) && written;
}

}  // namespace auftraglib
