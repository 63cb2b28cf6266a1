/*
 * Finds, converts, prints, charts and edits the dated metal rates in sNEKurs. The lookups set
 * NEKursDatum in a record and search the date key: the queries go to the row at or before the
 * date, while list print and chart start at the row at or after `from` and stop after `to`.
 * RatesList drives the edit side: its events preset new rows, convert a row whose currency was
 * changed and open the print dialog, which can run chart and list in turn. The metals' names come
 * from the order-processing constants, and the four rates are handled in field order throughout.
 */
#include "KtAbf/metal_rates.h"

#include <string>

#include "KtAbf/module_instance.h"
#include "KtMain2/list_support.h"
#include "KtUtils/chart_data.h"
#include "KtUtils/chart_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace {

constexpr int kMetals = 4;
constexpr char kRatesTable[] = "sNEKurs";

// Relies on the field ids of the four rates being consecutive from NEKurs1; the same holds for
// DeltaNE1 in the list print and for the title items from 3021. rates must have room for four
// values.
void readRates(const tagWUXRECORD* row, tagCY* rates)
{
    for (int m = 0; m < kMetals; ++m) rates[m] = qvx::MoneyField(row, WORD(k::NEKurs1 + m)).Cy();
}

// Dates in their calendar order.
long dayNumber(const tagKDATE& d) { return long(d.year) * 400 + long(d.month) * 32 + d.day; }
// The day numbers have gaps but keep the order across the end of a year: 31 December 2023 gives
// 809615, 1 January 2024 gives 809633. They are good for comparing, not for counting days.
bool after(const tagKDATE& x, const tagKDATE& y) { return dayNumber(x) > dayNumber(y); }

std::string dateText(const tagKDATE& date)
{
    char text[16] = "";
    DateToStr(&date, text);
    return text;
}

// The names of the four metals of the order-processing constants; false
// without constants.
bool metalNames(HWND mainWindow, std::string (&names)[kMetals])
{
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return false;
    const WORD fields[kMetals] = {k::FKAbfNEMaterial1, k::FKAbfNEMaterial2, k::FKAbfNEMaterial3, k::FKAbfNEMaterial4};
    for (int m = 0; m < kMetals; ++m) names[m] = qvx::TextField(constants, fields[m]);
    return true;
}

// Replaces only the first %s, by plain text search, so a percent sign in a metal's name stays as
// it is. A title without %s comes back without the metal.
std::string rateTitle(const std::string& metal)
{
    std::string title = ktabf::Text(a::sNEKursTitel);
    if (size_t at = title.find("%s"); at != std::string::npos) title.replace(at, 2, metal);
    return title;
}

}  // namespace

// A date whose day is 0 counts as empty and searches from today, like null. *date is written only
// on success. With rows of 1 and 15 March, 20 March gives 15 March and 10 March gives 1 March.
LONG NEKursGetDate(HWND mainWindow, tagKDATE* date)
{
    tagKDATE search{};
    if (date && date->day)
        search = *date;
    else
        GetCurDate(&search);
    qvx::RecordPtr rates(dbCreateOpenRecord(mainWindow, nullptr, kRatesTable, ktmain2::kOpenRead));
    if (!rates) return 0;
    SetFieldValue(rates.get(), k::NEKursDatum, &search);
    if (!dbFindLessEq(rates.get(), k::NEKursDatum)) return 0;
    if (date) GetFieldValue(rates.get(), k::NEKursDatum, date);
    return 1;
}

// *date goes in as the day asked for and comes back as the date of the row used, so a caller that
// still needs its own date must keep a copy.
LONG NEKursGetKurs(HWND mainWindow, tagCY* rates, tagKDATE* date, LONG* currency)
{
    qvx::RecordPtr table(dbCreateOpenRecord(mainWindow, nullptr, kRatesTable, ktmain2::kOpenRead));
    if (!table) return 0;
    SetFieldValue(table.get(), k::NEKursDatum, date);
    if (dbFindLessEq(table.get(), k::NEKursDatum)) {
        readRates(table.get(), rates);
        GetFieldValue(table.get(), k::NEKursDatum, date);
        *currency = qvx::LongField(table.get(), k::NEWaehrungIdx);
        return 1;
    }
    for (int m = 0; m < kMetals; ++m) rates[m] = tagCY{};
    GetCurDate(date);
    *currency = 0;
    return 0;
}

// The rates are converted in place in the caller's array; equal currencies return before a value
// is touched.
LONG ConvertNEKurs(tagCY* rates, LONG from, LONG to)
{
    if (from == to) return 1;
    tagKDATE today;
    GetCurDate(&today);
    for (int m = 0; m < kMetals; ++m) {
        Currency value(rates[m]);
        if (value.DoConvert(int(from), int(to), &today)) rates[m] = value.Cy();
    }
    return 1;
}

namespace ktabf {

// Weight 50, rate 800, notation 300 and no rateBase give 50 x 500 / 100 = 250; with baseQuantity
// 100 that becomes 2.5. A rate below the notation gives a negative surcharge. Taking 100 for an
// empty rateBase also keeps the division from dividing by zero.
Currency MetalSurcharge(Currency weight, Currency rate, Currency notation, Currency rateBase, Currency baseQuantity)
{
    if (rate == Currency()) return Currency();
    Currency surcharge = weight * (rate - notation) / (rateBase != Currency() ? rateBase : Currency(100));
    if (baseQuantity != Currency()) surcharge = surcharge / baseQuantity;
    return surcharge;
}

LONG PrintMetalRates(HWND mainWindow, const tagKDATE& from, const tagKDATE& to)
{
    qvx::RecordPtr rates(dbCreateOpenRecord(mainWindow, nullptr, kRatesTable, ktmain2::kOpenRead));
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), 6144));
    if (!rates || !line) return 0;
    HFORM form = FormInit(mainWindow, Text(a::sNEKursDruck).c_str());
    if (!form) return 0;
    tagWUXRECORD* constants = nullptr;
    KtGetFKAbf(mainWindow, &constants, FALSE);
    bool started = false, ok = true;
    tagCY previous[kMetals]{};
    tagKDATE reference{};
    tagKDATE start = from;
    SetFieldValue(rates.get(), k::NEKursDatum, &start);
    // An empty `to` date skips the loop, so no form is opened and the no-data message comes.
    for (bool on = to.day && dbFindGreaterEq(rates.get(), k::NEKursDatum); on;
         on = dbGetNext(rates.get(), k::NEKursDatum)) {
        tagKDATE date{};
        GetFieldValue(rates.get(), k::NEKursDatum, &date);
        if (after(date, to)) break;
        tagCY current[kMetals];
        readRates(rates.get(), current);
        if (!started) {
            if (!FormOpen(form, "KtAbf", "NE-Kurs-Liste", 6)) break;
            FormSetRecord(form, SETFIRSTHEADER, 1, constants);
            FormSetRecord(form, SETHEADER, 1, constants);
            FormSetRecord(form, SETFOOTER, 4, nullptr);
            FormSetRecord(form, SETLASTFOOTER, 4, nullptr);
            FormSetRecord(form, SETBLOCK, 2, nullptr);
            FormSetRecord(form, SETBLOCK, 3, line.get());
            FormSetSysFields(mainWindow, form, (dateText(from) + " - " + dateText(to)).c_str(), -1, -1, TRUE, -1);
            ok = FormPrintHeader(form) != 0;
            reference = date;
            // The first row is compared with itself, not with the row before the range: rates of
            // 500, 520 and 510 print changes of 0, 20 and -10.
            for (int m = 0; m < kMetals; ++m) previous[m] = current[m];
            started = true;
        }
        // A row of another month than the first row's gets the month block.
        if (date.month != reference.month || date.year != reference.year) ok = FormPrintBlock(form, 2) && ok;
        // One record feeds block 3: the row's fields are copied into it and the changes are set
        // beside them.
        CopyRecordFields(line.get(), rates.get());
        for (int m = 0; m < kMetals; ++m) {
            qvx::SetMoneyField(line.get(), WORD(a::DeltaNE1 + m), Currency(current[m]) - Currency(previous[m]));
            previous[m] = current[m];
        }
        // FormPrintBlock stands left of && so that it runs even after the month block failed,
        // while ok stays false once it was set.
        ok = FormPrintBlock(form, 3) && ok;
    }
    if (started) {
        ok = FormPrintFooter(form) && ok;
        FormClose(form);
        ok = FormPrint(form) && ok;
    } else {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sKeineDaten);
    }
    FormExit(form);
    return started && ok ? 1 : 0;
}

namespace {

// The chart of the rates from "from" to "to".
void chartMetalRates(HWND mainWindow, const tagKDATE& from, const tagKDATE& to)
{
    std::string names[kMetals];
    // The text sNEReihen is the fallback when no constants can be read; otherwise the four names
    // are joined with #, in the order in which readRates fills the values.
    std::string series = Text(a::sNEReihen);
    if (metalNames(mainWindow, names)) series = names[0] + "#" + names[1] + "#" + names[2] + "#" + names[3];
    const std::string title = Text(a::sNEGrafikTitel) + dateText(from) + " - " + dateText(to);
    HGRAPHDATA data = nullptr;
    int points = 0;
    qvx::RecordPtr rates(dbCreateOpenRecord(mainWindow, nullptr, kRatesTable, ktmain2::kOpenRead));
    if (rates && to.day &&
        GraphDataInit(mainWindow, &data, kMetals, series.c_str(), title.c_str(), Text(a::sNEAchseDatum).c_str(),
                      Text(a::sNEAchseKurs).c_str(), -1, -1, TRUE)) {
        tagKDATE start = from;
        SetFieldValue(rates.get(), k::NEKursDatum, &start);
        for (bool on = dbFindGreaterEq(rates.get(), k::NEKursDatum); on; on = dbGetNext(rates.get(), k::NEKursDatum)) {
            tagKDATE date{};
            GetFieldValue(rates.get(), k::NEKursDatum, &date);
            if (after(date, to)) break;
            tagCY values[kMetals];
            readRates(rates.get(), values);
            if (GraphAddPoint(data, values, dateText(date).c_str())) ++points;
        }
        if (points) DoGrafikDlgEx(mainWindow, data, nullptr, 0, 6);
        GraphDataExit(data);
    }
    if (!points) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sKeineDaten);
}

constexpr WORD kDateFrom = 3010, kDateTo = 3011, kChart = 3001, kPrintList = 3002;

int printDialogEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    if (event == DLGEVENT_CLICK && (p->nItemID == kChart || p->nItemID == kPrintList)) {
        // DlgEnd passes the button's id out as the result of DlgDo, by which printDialog tells
        // chart and list apart.
        DlgEnd(p->hDlg, p->nItemID);
        return 1;
    }
    return 0;
}

// "NE-Kursliste drucken": chart or list, again until the dialog is closed.
void printDialog(HWND mainWindow)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "NEPrint", 0);
    if (!dialog) return;
    tagKDATE today;
    GetCurDate(&today);
    DlgSetItemValue(dialog, kDateTo, QVT_DATE, &today);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, printDialogEvent);
    // The dialog is not closed between the runs, so the dates typed remain for the next chart or
    // list; any other result ends the loop.
    for (int end = DlgDo(dialog); end == kChart || end == kPrintList; end = DlgDo(dialog)) {
        tagKDATE from{}, to{};
        DlgGetItemValue(dialog, kDateFrom, QVT_DATE, &from);
        DlgGetItemValue(dialog, kDateTo, QVT_DATE, &to);
        if (end == kChart)
            chartMetalRates(mainWindow, from, to);
        else
            PrintMetalRates(mainWindow, from, to);
    }
    DlgClose(dialog);
}

class RatesList : public CBrowser {
public:
    explicit RatesList(HWND mainWindow) : mainWindow_(mainWindow) {}
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    void titles(HWND page);
    void convert(HWND page, tagWUXRECORD* row);

    HWND mainWindow_;
    // Set for new and copied rows, cleared when a stored one is loaded; convert() leaves new rows
    // alone, as nothing is stored under an old currency yet.
    bool isNew_ = false;
};

void RatesList::titles(HWND page)
{
    std::string names[kMetals];
    if (!metalNames(mainWindow_, names)) return;
    for (int m = 0; m < kMetals; ++m) DlgSetItemValue(page, WORD(3021 + m), QVT_TEXT, rateTitle(names[m]).c_str());
    FillComboWaehrung(mainWindow_, page, k::NEWaehrungIdx, -1, TRUE, nullptr);
}

// A stored rate whose currency was changed: its stored rates converted
// into the new currency after a question; else the old currency again. A
// rate that cannot be converted (no exchange rate, too large) keeps all
// four rates in their old currency, with a message: a rate must never be
// stored under a currency it was not converted into.
void RatesList::convert(HWND page, tagWUXRECORD* row)
{
    // The page already holds the new currency while the row still holds the old one. That
    // difference is how a change is noticed, so this must run before the page is read into the
    // row.
    const LONG chosen = ktutils::SelectedData(page, k::NEWaehrungIdx, -1);
    const LONG stored = qvx::LongField(row, k::NEWaehrungIdx);
    if (isNew_ || chosen < 0 || chosen == stored) return;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, page, a::sNEUmrechnen) == IDYES) {
        tagKDATE today;
        GetCurDate(&today);
        Currency rates[kMetals];
        bool converted = true;
        for (int m = 0; m < kMetals; ++m) {
            rates[m] = qvx::MoneyField(row, WORD(k::NEKurs1 + m));
            // The results stay in a local array, and after the first failure && skips the
            // remaining conversions, so the row is still untouched when one rate fails.
            converted = converted && rates[m].DoConvert(int(stored), int(chosen), &today);
        }
        if (converted) {
            for (int m = 0; m < kMetals; ++m) qvx::SetMoneyField(row, WORD(k::NEKurs1 + m), rates[m]);
            qvx::SetLongField(row, k::NEWaehrungIdx, chosen);
            // The page is filled again from the converted row, so that both agree when the page is
            // read.
            DlgSetRecord(page, row);
            return;
        }
        DLLMsgBox(Instance(), ktutils::kInfoBox, page, a::sNEUmrechnenFehler);
    }
    DlgSetItemValue(page, k::NEWaehrungIdx, QVT_LONG, &stored);
}

int RatesList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: printDialog(mainWindow_); return 1;
    case BREVENT_EDITOPEN: titles(DlgMultiGetDlg(p->hDlg, 0)); return 1;
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD: {
        tagKDATE today;
        GetCurDate(&today);
        SetFieldValue(p->pRecord, k::NEKursDatum, &today);
        isNew_ = true;
        return 0;
    }
    case BREVENT_LOADRECORD: isNew_ = false; return 0;
    case BREVENT_READDIALOG: {
        HWND page = DlgMultiGetDlg(p->hDlg, 0);
        convert(page, p->pRecord);
        return 0;
    }
    case BREVENT_COLUMNTEXT:
        // Column 1 shows the currency as its code; BrowseNEKurs gives the same column its title.
        if (p->nID == 1) {
            char code[ktutils::kWaehrungCodeSize] = "";
            KtGetWaehrungCode(int(qvx::LongField(p->pRecord, k::NEWaehrungIdx)), code);
            qvx::copyText(p->pszText, p->nTextSize, code);
        }
        return 1;
    default: return CBrowser::OnEvent(event, p);
    }
}

}  // namespace

LONG BrowseMetalRates(HWND mainWindow) { return BrowseNEKurs(mainWindow, nullptr, nullptr); }

}  // namespace ktabf

LONG BrowseNEKurs(HWND mainWindow, tagKDATE* date, tagKDATE*)
{
    using namespace ktabf;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, kRatesTable, ktmain2::kOpenReadWrite));
    if (!record) return 0;
    RatesList list(mainWindow);
    const DWORD flags = ktmain2::ListFlags(mainWindow, ktmain2::kEditListFlags, BRF_SEARCH | BRF_PRINT | BRF_CHOOSE);
    if (!list.Open(mainWindow, Instance(), "BrNEKurs", record.get(), flags)) return 0;
    list.AddEditDlg(Instance(), "NEKurs");
    std::string names[kMetals];
    if (metalNames(mainWindow, names))
        for (int m = 0; m < kMetals; ++m)
            BrowserSetFieldTitle(list.GetSafeHwnd(), WORD(k::NEKurs1 + m), rateTitle(names[m]).c_str(), 12);
    BrowserSetFieldTitle(list.GetSafeHwnd(), 1, Text(a::sWaehrung).c_str(), 5);
    const std::string start = date && date->day ? dateText(*date) : std::string();
    const int result = list.Run(k::NEKursDatum, start.c_str());
    // Without a choice *date keeps the caller's value.
    if (result == 1 && date) GetFieldValue(record.get(), k::NEKursDatum, date);
    list.Close();
    return result;
}
