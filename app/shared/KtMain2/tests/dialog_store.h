#pragma once
// Master data stored the way their dialogs store it, for the tests of every
// module: a person account through the person dialog's defaults, checks and
// bank page, a house bank through its dialog's defaults and checks on OK, a
// general-ledger account through the account dialog's check. What the user
// types goes into the record as the dialog's pages would put it there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KtMain2/bank_connections.h"
#include "KtMain2/bank_details.h"
#include "KtMain2/house_banks.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/payment_types.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_edit.h"
#include "KtMain2/person_editor.h"
#include "KtUtils/context.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {

// What is typed into the person dialog's fields, on the record.
using PersonInput = std::function<void(tagWUXRECORD*)>;

// The bank dialog's OK for each connection typed (the details checked, then
// kept in their stored form), the checks and completion of the person
// dialog's OK, its bank connections written; the record is then stored or
// updated as the person list does.
inline void StorePersonRecord(HWND window, tagWUXRECORD* r, char kind, bool isNew,
                              const std::vector<ktmain2::BankDetails>& connections)
{
    namespace k = ids::KtrWin;
    const std::string number = qvx::TextField(r, k::PersKtoNummer);
    CBankListe banks;
    banks.FillComboBankVerbindung(window, nullptr, 0, number.c_str(), qvx::LongField(r, k::PersKtoBankVerbindung),
                                  isNew ? TRUE : FALSE);
    for (const ktmain2::BankDetails& typed : connections) {
        ASSERT_EQ(ktmain2::CheckBankDetails(KtGetLand(window), typed).message, 0u)
            << "the bank dialog refuses " << typed.code << " " << typed.account;
        banks.AddBank(ktmain2::NormalizedBankDetails(typed));
    }
    ASSERT_EQ(ktmain2::PersKtoStoreRefusal(r), 0u) << "the person dialog refuses " << number;
    ASSERT_TRUE(ktmain2::PersKtoCompleteForStore(window, r, kind, isNew));
    ASSERT_EQ(qvx::TextField(r, k::PersKtoNummer), number) << "the number is free";
    ASSERT_TRUE(ktmain2::PersKtoStoreBanks(banks, r));
    ASSERT_TRUE(isNew ? dbStore(r, k::PersKtoNummer) : dbUpdate(r, k::PersKtoNummer));
}

// A new person account of the kind: the defaults of a new one (with the
// next free number), then the number when one is given and what input
// types; a town typed with an empty short name proposes it.
inline void StoreNewPersonOfKind(HWND window, char kind, const std::string& number, const PersonInput& input,
                                 const std::vector<ktmain2::BankDetails>& connections = {})
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sPersKto", 1));
    ASSERT_TRUE(r);
    ClearRecord(r.get());
    SetDefaultFields(window, r.get(), kind);
    if (!number.empty()) SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
    if (input) input(r.get());
    if (qvx::TextField(r.get(), k::PersKtoKurzbez).empty()) {
        const std::string proposal = ktmain2::ProposedShortName(qvx::TextField(r.get(), k::PersKtoName1),
                                                                qvx::TextField(r.get(), k::PersKtoOrt));
        SetFieldValue(r.get(), k::PersKtoKurzbez, proposal.c_str());
    }
    StorePersonRecord(window, r.get(), kind, true, connections);
}

// A new person account of the number, of the kind its letter names ("A"
// for addresses).
inline void StoreNewPerson(HWND window, const std::string& number, const PersonInput& input,
                           const std::vector<ktmain2::BankDetails>& connections = {})
{
    const char kind = number.at(0) == 'A' ? ktmain2::kKindAddress : number.at(0);
    StoreNewPersonOfKind(window, kind, number, input, connections);
}

// A stored person account changed in the person dialog: input changes the
// fields, connections are added on its bank page.
inline void ChangePerson(HWND window, const std::string& number, const PersonInput& input,
                         const std::vector<ktmain2::BankDetails>& connections = {})
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sPersKto", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
    ASSERT_TRUE(dbFind(r.get(), k::PersKtoNummer)) << number;
    if (input) input(r.get());
    StorePersonRecord(window, r.get(), qvx::CharField(r.get(), k::PersKtoArt), false, connections);
}

// The checks and completion of the house bank dialog's OK, then the row
// stored or updated. Its question for a missing cheque creditor is answered
// with the default (Yes), apart from the messages the test looks at.
inline void StoreHouseBankRow(HWND window, tagWUXRECORD* row, bool update)
{
    qvx::ScriptedResponder answers;
    qvx::SetMessagePresenter(&answers);
    const ktmain2::HouseBankRefusalOf refusal = ktmain2::PrepareHouseBankStore(window, row, KtGetLand(window));
    qvx::SetMessagePresenter(nullptr);
    ASSERT_EQ(refusal.message, 0u) << "the house bank dialog refuses the bank";
    for (const auto& shown : answers.shown()) ASSERT_EQ(shown.answer, IDYES) << shown.plain;
    ASSERT_TRUE(update ? dbUpdate(row, ids::KtrWin::hbNummer) : dbStore(row, ids::KtrWin::hbNummer));
}

// A new house bank: the defaults of a new one, then what input types.
inline void StoreNewHouseBank(HWND window, const std::function<void(tagWUXRECORD*)>& input)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sHBank", 1));
    ASSERT_TRUE(r);
    ClearRecord(r.get());
    ktmain2::HouseBankDefaults(window, r.get());
    input(r.get());
    StoreHouseBankRow(window, r.get(), false);
}

// A new general-ledger account as the account dialog stores one: number,
// name and kind typed, then what input types.
inline void StoreNewLedgerAccount(HWND window, const std::string& number, const std::string& name, char kind,
                                  const std::function<void(tagWUXRECORD*)>& input = {})
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sSachKto", 1));
    ASSERT_TRUE(r);
    ClearRecord(r.get());
    SetFieldValue(r.get(), k::SachKtoNummer, number.c_str());
    SetFieldValue(r.get(), k::SachKtoBezeichnung, name.c_str());
    SetFieldValue(r.get(), k::SachKtoKontenArt, &kind);
    const char noTax = '-';
    SetFieldValue(r.get(), k::SachKtoStArt, &noTax);
    if (input) input(r.get());
    ASSERT_EQ(ktmain2::SachKtoStoreRefusal(r.get()), 0u) << "the account dialog refuses " << number;
    ASSERT_TRUE(dbStore(r.get(), k::SachKtoNummer)) << number;
}

// A house bank in euro with the bank's details typed (types 0: the
// country's, as the dialog shows a bank without agreed types). It posts to
// the company's "Bank" and "Geldtransit" accounts, made as finance accounts
// S120000 and S136000 when the company has none; its cheque creditor is
// K000000, made on the dialog's question.
inline void StoreHouseBankOf(HWND window, LONG number, const std::string& shortName, const std::string& account,
                             const std::string& bankCode, DWORD types)
{
    char found[16] = "";
    if (!FindSachKonto(window, "Bank", found, sizeof found)) StoreNewLedgerAccount(window, "S120000", "Bank", 'F');
    if (!FindSachKonto(window, "Geldtransit", found, sizeof found))
        StoreNewLedgerAccount(window, "S136000", "Geldtransit", 'F');
    const LONG shownTypes = static_cast<LONG>(types ? types : ktmain2::PresetZArten(KtGetLand(window)));
    StoreNewHouseBank(window, [&](tagWUXRECORD* r) {
        namespace k = ids::KtrWin;
        SetFieldValue(r, k::hbNummer, &number);
        SetFieldValue(r, k::hbKurzbez, shortName.c_str());
        SetFieldValue(r, k::hbBankKonto, account.c_str());
        SetFieldValue(r, k::hbBankleitzahl, bankCode.c_str());
        SetFieldValue(r, k::hbBankBezeichnung, "Stadtsparkasse München");
        qvx::SetLongField(r, k::HBZArten, shownTypes);
    });
}

// A stored house bank changed in its dialog.
inline void ChangeHouseBank(HWND window, LONG number, const std::function<void(tagWUXRECORD*)>& input)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sHBank", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), ids::KtrWin::hbNummer, &number);
    ASSERT_TRUE(dbFind(r.get(), ids::KtrWin::hbNummer)) << number;
    input(r.get());
    StoreHouseBankRow(window, r.get(), true);
}

}  // namespace masterdata::test
