// The payment batch.
#include "KtZvk/payment_batch.h"

#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/queries.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

int InsertZahlung(HWND mainWindow, const char* postingAccount, const char* account, const char* opNumber,
                  const std::optional<Currency>& discountRate, const std::optional<Currency>& amount,
                  const tagKDATE* dueDate)
{
    constexpr char kZuWenig[] = "Es wurden nicht genügend Daten für eine Zahlung angegeben";
    // A null pointer or an empty optional means "not given". An order needs at least one of the
    // two accounts, and an open item number or an amount.
    if ((!postingAccount && !account) || (!opNumber && !amount)) {
        LogMsg(-1, "%s", kZuWenig);
        return 0;
    }
    // With only account "70001" given, both fields become "70001".
    const std::string buch = postingAccount ? postingAccount : account;
    const std::string konto = account ? account : postingAccount;
    if (buch.empty() && konto.empty()) {
        LogMsg(-1, "%s", kZuWenig);
        return 0;
    }
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, Instance(), "$ZStapel", ktutils::kOpenReadWrite));
    if (!row) return 0;
    // Clearing comes first, so an optional value that was not given leaves its field blank in the
    // stored row.
    ClearRecord(row.get());
    SetFieldValue(row.get(), z::ZStapelBuchKonto, buch.c_str());
    SetFieldValue(row.get(), z::ZStapelKonto, konto.c_str());
    if (opNumber) SetFieldValue(row.get(), z::ZStapelOpNr, opNumber);
    if (dueDate) SetFieldValue(row.get(), z::ZStapelFaelDatum, dueDate);
    if (discountRate) qvx::SetMoneyField(row.get(), z::ZStapelSkontoSatz, *discountRate);
    if (amount) qvx::SetMoneyField(row.get(), z::ZStapelZahlBetrag, *amount);
    qvx::SetLongField(row.get(), z::ZStapelAusgelesen, 0);
    return dbStore(row.get(), z::ZStapelBuchKonto);
}

// Starts over on each call: the record of an earlier pass is released and the batch is opened
// again. It is opened for writing only when orders are to be taken out.
bool ZahlungStapel::First(HWND mainWindow, StapelZahlung* out, bool forTaking)
{
    if (record_) DestroyRecord(record_);
    taking_ = forTaking;
    record_ = dbCreateOpenRecord(mainWindow, Instance(), "$ZStapel",
                                 forTaking ? ktutils::kOpenReadWrite : ktutils::kOpenRead);
    return record_ && dbGetFirst(record_, z::ZStapelBuchKonto) && read(out);
}

// Deletes the row the record currently stands on, so it belongs directly after a First or Next
// that returned true. The taking_ flag turns it down for a pass opened read-only.
bool ZahlungStapel::Entnehmen() { return record_ && taking_ && dbDeleteCurr(record_, z::ZStapelBuchKonto); }

// Continues on the record opened by First with the same key, which keeps the order by posting
// account. Without a preceding First it returns false.
bool ZahlungStapel::Next(StapelZahlung* out)
{
    return record_ && dbGetNext(record_, z::ZStapelBuchKonto) && read(out);
}

bool ZahlungStapel::read(StapelZahlung* out) const
{
    // A null out is allowed: First and Next then only move and tell whether there is an order.
    if (!out) return true;
    out->buchKonto = qvx::TextField(record_, z::ZStapelBuchKonto);
    out->konto = qvx::TextField(record_, z::ZStapelKonto);
    out->opNummer = qvx::TextField(record_, z::ZStapelOpNr);
    out->skontoSatz = qvx::MoneyField(record_, z::ZStapelSkontoSatz);
    out->betrag = qvx::MoneyField(record_, z::ZStapelZahlBetrag);
    return true;
}

ZahlungStapel::~ZahlungStapel()
{
    // The record stays open between reads, so a pass that is broken off early is closed here.
    if (record_) DestroyRecord(record_);
}

int ZahlungStapelLoeschen(HWND mainWindow)
{
    // Only the rows go: the table stays for the next orders.
    return dbCommandSQL(mainWindow, sql::kStapelLeeren);
}

}  // namespace ktzvk
