// The dialog of the VAT pre-return: the calendar year and return period,
// carry-forward and check print, the tax adviser's address preset from the
// company constants, the declarations of the final print and the print
// currency. It prints on "Druck..." and stays open until closed.
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/evaluation/vat_return.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

// Maps the period index to a first and last calendar month, then has DateToPeriode turn both into
// ledger periods. An index outside the months and quarters keeps the preset 1 to 12, the whole
// year. After false the caller must not use from and to, since one of the conversions failed.
bool VatReturnRange(HWND mainWindow, int calendarYear, int periodIndex, PERIODE* from, PERIODE* to)
{
    int first = 1, last = 12;
    if (periodIndex >= 0 && periodIndex < kVatQuarterFirst) {
        first = last = periodIndex + 1;
    } else if (periodIndex >= kVatQuarterFirst && periodIndex < kVatCalendarYear) {
        // Index 13, the second quarter, gives last = (13 - 12 + 1) * 3 = 6 and first = 4, so April
        // to June.
        last = (periodIndex - kVatQuarterFirst + 1) * 3;
        first = last - 2;
    }
    // Day 1 exists in every month, so both dates are valid whatever month was chosen.
    const tagKDATE firstDay{1, static_cast<BYTE>(first), static_cast<WORD>(calendarYear)};
    const tagKDATE lastDay{1, static_cast<BYTE>(last), static_cast<WORD>(calendarYear)};
    if (!DateToPeriode(mainWindow, &firstDay, from) || !DateToPeriode(mainWindow, &lastDay, to)) return false;
    // The compact variants have no closing period: their year ends with 12.
    if (periodIndex == kVatCalendarYearClosing)
        *to = MakePeriode(ktutils::PeriodsOfYear(mainWindow), PeriodeGetJahr(*to));
    return true;
}

namespace {

// Presets the fields in OnInitDialog and reads them back in OnOk for each print, so what the user
// changes in between counts. The only result kept beyond a print is printed_.
class VatReturnDialog : public CDlg {
public:
    explicit VatReturnDialog(HWND mainWindow) : main_(mainWindow) {}

    int OnInitDialog() override
    {
        // The month of the posting date, in the current fiscal year at the
        // latest.
        LONG year = 0;
        // The ledger's year is the upper limit: with 2024 current, a posting period in 2023
        // presets 2023, while one in 2025 leaves 2024. It also stays when the posting date has no
        // period.
        FibuGetBuchJahr(main_, &year);
        tagKDATE posting{};
        FibuGetBuchDatum(main_, &posting);
        PERIODE postingPeriod = 0;
        if (DateToPeriode(main_, &posting, &postingPeriod) && static_cast<LONG>(PeriodeGetJahr(postingPeriod)) < year)
            year = static_cast<LONG>(PeriodeGetJahr(postingPeriod));
        SetItemValue(f::itUvaJahr, QVT_LONG, &year);
        FillChoiceList(m_hWnd, f::itUvaZeitraum, Text(f::sUvaZeitraeume));
        // The list must be filled before an entry can be selected. Months count from 1 and entries
        // from 0, so March selects entry 2; a month outside 1 to 12 falls back to the first entry.
        DlgListSetCurIndex(m_hWnd, f::itUvaZeitraum, posting.month >= 1 && posting.month <= 12 ? posting.month - 1 : 0);
        presetAdviser();
        LONG ledger = 0;
        FibuGetInfo(main_, 0, ktutils::kInfoLedgerCurrency, &ledger);
        FillComboWaehrung(main_, m_hWnd, f::itUvaWaehrung, static_cast<int>(ledger), FALSE, nullptr);
        const LONG country = KtGetLand(main_);
        if (country == ktutils::kSchweiz) {
            DlgItemShow(m_hWnd, f::itUvaWaehrungText, FALSE);
            SetItemValue(f::itUvaBerater, QVT_TEXT, Text(f::sUvaTreuhaender).c_str());
        }
        // The Austrian return knows no corrected return.
        if (country == ktutils::kOesterreich) DlgItemShow(m_hWnd, f::itUvaBericht, FALSE);
        return 0;
    }

    // Prints and stays open (1).
    int OnOk() override
    {
        LONG year = 0;
        GetItemValue(f::itUvaJahr, QVT_LONG, &year);
        // The period comes from the data of the selected entry, not from its position, and must
        // follow the numbering 0 to 17 that VatReturnRange expects.
        const int period = static_cast<int>(
            DlgListGetItemData(m_hWnd, f::itUvaZeitraum, DlgListGetCurIndex(m_hWnd, f::itUvaZeitraum)));
        PERIODE from = 0, to = 0;
        // Without ledger periods nothing is printed; the dialog stays open so that another year or
        // period can be chosen.
        if (!VatReturnRange(main_, static_cast<int>(year), period, &from, &to)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sUvaKeinePerioden);
            return 1;
        }
        const bool check = checked(f::itUvaInfodruck);
        // The array owns the texts while VoranmeldungsListe uses their pointers. Its order must
        // match the parameters: two names, street, place, telephone, telefax.
        const std::string a[] = {text(f::itUvaSName1),   text(f::itUvaSName2),   text(f::itUvaSStrasse),
                                 text(f::itUvaSOrt),     text(f::itUvaSTelefon), text(f::itUvaSTelefax)};
        const int currency = static_cast<int>(
            DlgListGetItemData(m_hWnd, f::itUvaWaehrung, DlgListGetCurIndex(m_hWnd, f::itUvaWaehrung)));
        // The declarations belong to the final print only.
        auto declared = [&](WORD item) { return !check && checked(item) ? 1 : 0; };
        // A cancelled or failed print leaves printed_ as it was, so an earlier success still
        // counts.
        if (VoranmeldungsListe(main_, check ? 1 : 0, from, to, checked(f::itUvaSaldovortrag) ? 1 : 0, a[0].c_str(),
                               a[1].c_str(), a[2].c_str(), a[3].c_str(), a[4].c_str(), a[5].c_str(),
                               declared(f::itUvaBericht), declared(f::itUvaVerrechnung), declared(f::itUvaEinzug),
                               static_cast<int>(year), period, currency))
            printed_ = true;
        return 1;
    }

    bool printed() const { return printed_; }

private:
    // The adviser of the company constants; postcode and place in one line.
    void presetAdviser()
    {
        tagWUXRECORD* c = nullptr;
        // Without a constants record the adviser fields are not preset, and the user can still
        // fill them in.
        if (!KtGetFKonst(main_, &c, FALSE) || !c) return;
        auto set = [&](WORD item, const std::string& value) { SetItemValue(item, QVT_TEXT, value.c_str()); };
        set(f::itUvaSName1, qvx::TextField(c, k::FKonstSteuerName1));
        set(f::itUvaSName2, qvx::TextField(c, k::FKonstSteuerName2));
        set(f::itUvaSStrasse, qvx::TextField(c, k::FKonstSteuerStrasse));
        set(f::itUvaSOrt, qvx::TextField(c, k::FKonstSteuerPlz) + " " + qvx::TextField(c, k::FKonstSteuerOrt));
        set(f::itUvaSTelefon, qvx::TextField(c, k::FKonstSteuerTelefon));
        set(f::itUvaSTelefax, qvx::TextField(c, k::FKonstSteuerTelefax));
    }

    bool checked(WORD item)
    {
        // Starts at 0 so that an item yielding no value counts as not checked.
        LONG on = 0;
        GetItemValue(item, QVT_LONG, &on);
        return on != 0;
    }
    std::string text(WORD item) { return ktutils::ItemText(m_hWnd, item); }

    HWND main_;
    bool printed_ = false;
};

}  // namespace
}  // namespace ktfibu

// Returns 1 when at least one print succeeded while the dialog was open, and 0 when it could not
// be opened or was closed without a print.
int UstVoranmeldungDialog(HWND mainWindow)
{
    ktfibu::VatReturnDialog dialog(mainWindow);
    if (!dialog.Open(mainWindow, ktfibu::Instance(), "UvaDruck")) return 0;
    dialog.Run();
    return dialog.printed() ? 1 : 0;
}
