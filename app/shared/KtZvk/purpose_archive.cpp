// The purpose-text archive.
#include "KtZvk/purpose_archive.h"

#include <vector>

#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

int CVZArchiv::Init(HWND mainWindow)
{
    window_ = mainWindow;
    state_ = 0;
    // A table that is already open is kept, so Init may be called again.
    if (record_) return 1;
    record_.reset(dbCreateOpenRecord(mainWindow, Instance(), "$VZ", ktutils::kOpenReadWrite));
    if (record_) return 1;
    LogMsg(-1, "Fehler beim Öffnen der Verwendungszweckdatei!");
    state_ = -1;
    return 0;
}

int CVZArchiv::Close()
{
    record_.reset();
    return 1;
}

// Besides answering, this loads the row into the one shared record. The callers read, change or
// delete what it left there, so no other lookup may come between.
bool CVZArchiv::finden(const std::string& account)
{
    if (!record_) return false;
    ClearRecord(record_.get());
    SetFieldValue(record_.get(), z::VZPKto, account.c_str());
    return dbFind(record_.get(), z::VZPKto) != 0;
}

// A row whose field is empty still gives 1 with an empty text; 0 means that there is no row or no
// open table. The text pointer may be null.
int CVZArchiv::lesen(const std::string& account, WORD field, std::string* text)
{
    if (text) text->clear();
    if (!finden(account)) return 0;
    if (text) *text = qvx::TextField(record_.get(), field);
    return 1;
}

int CVZArchiv::schreiben(const std::string& account, WORD field, const std::string& text)
{
    if (!record_) return 0;
    // For an existing row the lookup has loaded all fields, so changing one and updating keeps the
    // others. A new row starts from a cleared record, so that it takes over nothing from an
    // earlier one.
    const bool exists = finden(account);
    if (!exists) {
        ClearRecord(record_.get());
        SetFieldValue(record_.get(), z::VZPKto, account.c_str());
    }
    // The purpose text is a memo, whose value is a pointer to the text.
    const char* value = text.c_str();
    SetFieldValue(record_.get(), field, field == z::VZ ? static_cast<const void*>(&value) : value);
    // Writing an empty text still creates or keeps the row; only DeleteVZweck removes it.
    return exists ? dbUpdate(record_.get(), z::VZPKto) : dbStore(record_.get(), z::VZPKto);
}

int CVZArchiv::GetVZweck(const std::string& account, std::string* text) { return lesen(account, z::VZ, text); }
int CVZArchiv::SetVZweck(const std::string& account, const std::string& text) { return schreiben(account, z::VZ, text); }
int CVZArchiv::GetBuchtext(const std::string& account, std::string* text) { return lesen(account, z::BuchTxt, text); }
int CVZArchiv::SetBuchtext(const std::string& account, const std::string& text)
{
    return schreiben(account, z::BuchTxt, text);
}
int CVZArchiv::GetBelegNummer(const std::string& account, std::string* text) { return lesen(account, z::BelNr, text); }
int CVZArchiv::SetBelegNummer(const std::string& account, const std::string& text)
{
    return schreiben(account, z::BelNr, text);
}

// All three pointers must be valid, unlike in the single-field getters. One lookup serves all
// three fields.
int CVZArchiv::GetEintrag(const std::string& account, std::string* text, std::string* buchText, std::string* belegNr)
{
    text->clear();
    buchText->clear();
    belegNr->clear();
    if (!finden(account)) return 0;
    *text = qvx::TextField(record_.get(), z::VZ);
    *buchText = qvx::TextField(record_.get(), z::BuchTxt);
    *belegNr = qvx::TextField(record_.get(), z::BelNr);
    return 1;
}

int CVZArchiv::DeleteVZweck(const std::string& account)
{
    // The lookup comes first because the delete works on the row it has loaded.
    return finden(account) ? dbDelete(record_.get(), z::VZPKto) : 0;
}

int CVZArchiv::GibtsVZweck(const std::string& account) { return finden(account) ? 1 : 0; }

// This moves the shared record to the first row, so a row found earlier has to be looked up again.
bool CVZArchiv::HatEintraege() { return record_ && dbGetFirst(record_.get(), z::VZPKto); }

void CVZArchiv::UpdateVZs()
{
    if (!record_) return;
    qvx::RecordPtr liste(dbCreateOpenRecord(window_, Instance(), "$DlgDaten", ktutils::kOpenRead));
    // Without the proposal list every account would seem to have no line, so nothing is removed.
    if (!liste) return;
    // Accounts are collected first and deleted after the walk, because DeleteVZweck searches with
    // the same record and would lose the place dbGetNext continues from.
    std::vector<std::string> weg;
    for (bool ok = dbGetFirst(record_.get(), z::VZPKto); ok; ok = dbGetNext(record_.get(), z::VZPKto)) {
        const std::string account = qvx::TextField(record_.get(), z::VZPKto);
        if (account.empty()) continue;
        ClearRecord(liste.get());
        SetFieldValue(liste.get(), z::tDlgKonto, account.c_str());
        // The first line at or after (account, "") in the list's index.
        const bool hat = dbFindGreaterEq(liste.get(), z::tDlgIndex) &&
                         qvx::TextField(liste.get(), z::tDlgKonto) == account;
        // With list lines for K000100 and K000300 only, a search for K000200 stops at K000300; the
        // accounts differ, so the row of K000200 goes.
        if (!hat) weg.push_back(account);
    }
    for (const std::string& account : weg) DeleteVZweck(account);
}

}  // namespace ktzvk
