// The statement date dialog.
#include "ZahlungLib/statement_date.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "KtZvk/homebanking_types.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/reconciliation.h"
#include "dlg/cdlg.h"
#include "ids/ZahlungLib.h"
#include "utils/registry.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;

namespace {

// Profile value used when the house bank does not keep its own online data. Its eight-digit text
// is written at the end of DlgGetAuszugDatum and read back through gespeichert, so both must agree
// on the order day, month, year.
constexpr char kStartDatum[] = "ALTES MT940StartDatum";
constexpr DWORD kRechtBankzugang = 128;

// The stored text's digits as a date (day, month, year); empty when there
// are not eight of them.
tagKDATE gespeichert(const std::string& text)
{
    // Non-digits are skipped, so "05.03.2001" and "05032001" both give day 5, month 3, year 2001.
    // Because only digits are collected, std::stoi below cannot fail on the text.
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    if (digits.size() != 8) return {};
    return {static_cast<BYTE>(std::stoi(digits.substr(0, 2))), static_cast<BYTE>(std::stoi(digits.substr(2, 2))),
            static_cast<WORD>(std::stoi(digits.substr(4, 4)))};
}

// The caller must have opened the dialog template before run, which only fills the record, shows
// it and reads it back.
class AuszugDatumDialog : public CDlg {
public:
    explicit AuszugDatumDialog(HWND window) : window_(window) {}
    // Shows the date and runs the dialog; true with the entered date.
    bool run(tagKDATE* date)
    {
        qvx::RecordPtr r(CreateRecord(window_, Instance(), 5018));
        if (!r) return false;
        SetFieldValue(r.get(), l::AbglDatDatum, date);
        SetRecord(r.get());
        // The caller's date is overwritten only after OK; on cancel it keeps its old value.
        if (Run() != IDOK) return false;
        GetRecord(r.get());
        *date = qvx::FieldValue<tagKDATE>(r.get(), l::AbglDatDatum);
        return true;
    }

private:
    HWND window_;
};

}  // namespace

int DlgGetAuszugDatum(HWND window, LONG houseBank)
{
    if (!HasModuleRight(window, 0, kRechtBankzugang)) return 1;
    AuszugDatumDialog dialog(window);
    if (!dialog.Open(window, Instance(), "AbglDat")) return 0;
    // With -1 the first test fails, so SelectAbglZArt is not asked and the profile value is used.
    if (houseBank != -1 && SelectAbglZArt(window, houseBank) == ktzvk::kZArtOnline) {
        std::string path;
        tagKDATE date{};
        ktzvk::GetOnlineDaten(window, houseBank, &path, &date);
        if (!dialog.run(&date)) return 0;
        if (!DatumLeer(date)) ktzvk::SetOnlineDaten(window, houseBank, &date);
        return 1;
    }
    // Starts as empty text: if nothing is read into it, gespeichert finds no digits and the dialog
    // opens with an empty date.
    char stored[REGISTRY_TEXT_SIZE] = "";
    RegistryGetValue(window, "Profile", kStartDatum, stored, QVT_TEXT, 0, sizeof stored);
    tagKDATE date = gespeichert(stored);
    if (!dialog.run(&date)) return 0;
    // OK with an empty date still returns 1 but writes nothing, so the stored date stays.
    if (!DatumLeer(date)) {
        char text[16];
        // The zero padding keeps the text at eight digits, as gespeichert requires: 5 March 2001
        // becomes "05032001".
        std::snprintf(text, sizeof text, "%02d%02d%04d", date.day, date.month, date.year);
        RegistrySetValue(window, "Profile", kStartDatum, text, QVT_TEXT, 0);
    }
    return 1;
}

}  // namespace zahlung
