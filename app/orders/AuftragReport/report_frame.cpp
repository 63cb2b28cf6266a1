#include "AuftragReport/report_frame.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "AuftragReport/queries.h"
#include "KtAbf/article_browse.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/chart_data.h"
#include "KtUtils/chart_dialog.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace r = ids::AuftragReport;
namespace k = ids::KtrWin;

namespace frame {

constexpr char kFormLibrary[] = "auftragreport.frf";
constexpr DWORD kFormOptions = 6;  // the print options are asked first
constexpr int kFirmaFeld = 5;
constexpr int kRegistryScope = 1;  // the suite's settings

std::string DateText(const std::optional<tagKDATE>& date)
{
    char text[16] = "";
    if (date) DateToStr(&*date, text);
    return text;
}

}  // namespace frame

HINSTANCE Instance() { return ModuleFind("AuftragReport"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

bool TextRange::contains(std::string_view value) const
{
    return (from.empty() || value >= from) && (to.empty() || value <= to);
}

bool DateRange::contains(const tagKDATE& date) const
{
    return (!from || DateCmp(&date, &*from) >= 0) && (!to || DateCmp(&date, &*to) <= 0);
}

tagKDATE DefaultFromDate(HWND mainWindow, const char* value)
{
    tagKDATE date{};
    if (RegistryGetValue(mainWindow, Text(r::sRegistrySchluessel).c_str(), value, &date, QVT_DATE, frame::kRegistryScope) &&
        DateIsValid(&date))
        return date;
    GetCurDate(&date);
    date.day = 1;
    date.month = 1;
    return date;
}

void RememberFromDate(HWND mainWindow, const char* value, const tagKDATE& date)
{
    RegistrySetValue(mainWindow, Text(r::sRegistrySchluessel).c_str(), value, &date, QVT_DATE, frame::kRegistryScope);
}

std::string PeriodText(const DateRange& period)
{
    return Text(r::sVon) + frame::DateText(period.from) + Text(r::sBis) + frame::DateText(period.to);
}

std::string AppendZeitraum(std::string title, const DateRange& period)
{
    if (!period.from || !period.to) return title;
    char text[64];
    std::snprintf(text, sizeof text, Text(r::sZeitraumVonBis).c_str(), frame::DateText(period.from).c_str());
    return title + text + frame::DateText(period.to);
}

void SetSysFieldFirma(HWND mainWindow, HFORM form)
{
    tagWUXRECORD* constants = nullptr;
    if (KtGetFKonst(mainWindow, &constants, FALSE) && constants)
        FormSetSysFieldStr(form, frame::kFirmaFeld, qvx::TextField(constants, k::FKonstKurzbez).c_str());
}

void SetSysFieldZeitraum(HWND mainWindow, HFORM form, const DateRange& period)
{
    FormSetSysFieldStr(form, kTitleField, PeriodText(period).c_str());
    SetSysFieldFirma(mainWindow, form);
}

std::optional<std::string> ArticleName(HWND mainWindow, const std::string& number)
{
    std::optional<std::string> name;
    dbEachRowSQL(mainWindow, sql::kArtikelName, {number}, [&](const qvx::DbRow& row) {
        name = std::string(row.text(0));
        return false;
    });
    if (!name && number == Text(r::sManuell)) name = std::string();
    return name;
}

int StatisticsCurrency(HWND mainWindow)
{
    int currency = -1;
    KtGetAbfStatWaehrung(mainWindow, &currency);
    return currency;
}

std::int64_t StatisticsDay(const std::optional<tagKDATE>& date, std::int64_t open)
{
    return date ? std::int64_t(DateToJulian(&*date)) : open;
}

Currency Money(const qvx::DbRow& row, int column) { return Currency(tagCY{row.integer(column)}); }

// ---------------------------------------------------------------- print

ListPrint::ListPrint(HWND mainWindow, UINT jobTitle, const char* formName, int currency)
    : mainWindow_(mainWindow), jobTitle_(Text(jobTitle)), formName_(formName), currency_(currency)
{
}

ListPrint::ListPrint(HWND mainWindow, std::string jobTitle, const char* formName, int currency)
    : mainWindow_(mainWindow), jobTitle_(std::move(jobTitle)), formName_(formName), currency_(currency)
{
}

ListPrint::~ListPrint()
{
    if (waiting_) MouseNormal();
    if (form_) FormExit(form_);
}

bool ListPrint::open(const char* title)
{
    if (opened_) return true;
    if (noForm_ || failed_) return false;
    form_ = FormInit(mainWindow_, jobTitle_.c_str());
    if (!form_) {
        failed_ = true;
        return false;
    }
    if (!FormOpen(form_, frame::kFormLibrary, formName_, frame::kFormOptions)) {
        noForm_ = true;
        return false;
    }
    opened_ = true;
    MouseWait();
    waiting_ = true;
    FormSetSysFields(mainWindow_, form_, title, source_ ? *source_ : StatisticsCurrency(mainWindow_), currency_, TRUE,
                     -1);
    return true;
}

void ListPrint::bind(int role, int block, tagWUXRECORD* record)
{
    if (opened_) FormSetRecord(form_, role, block, record);
}

bool ListPrint::header()
{
    if (!opened_ || !FormPrintHeader(form_)) failed_ = true;
    return !failed_;
}

bool ListPrint::block(int number)
{
    if (!opened_ || !FormPrintBlock(form_, number)) failed_ = true;
    return !failed_;
}

bool ListPrint::footer()
{
    if (!opened_ || !FormPrintFooter(form_)) failed_ = true;
    return !failed_;
}

Result ListPrint::finish()
{
    if (waiting_) MouseNormal();
    waiting_ = false;
    if (noForm_) return Result::kNoForm;
    if (!opened_) return failed_ ? Result::kFailed : Result::kNoData;
    FormClose(form_);
    if (failed_) return Result::kFailed;
    if (discarded_) return Result::kNoData;
    FormPrint(form_);
    return Result::kDone;
}

// ---------------------------------------------------------------- chart

Chart::~Chart()
{
    if (data_) GraphDataExit(data_);
}

bool Chart::init(int series, const char* legend, const std::string& title, UINT xTitle, UINT yPrefix)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(currency_, code);
    const std::string yTitle = Text(yPrefix) + code + "]";
    if (!GraphDataInit(mainWindow_, &data_, series, legend, title.c_str(), Text(xTitle).c_str(), yTitle.c_str(),
                       StatisticsCurrency(mainWindow_), currency_, TRUE)) {
        data_ = nullptr;
        failed_ = true;
    }
    return !failed_;
}

bool Chart::add(std::initializer_list<Currency> values, const std::string& label)
{
    if (!data_ || failed_) return false;
    std::vector<tagCY> amounts;
    for (const Currency& v : values) amounts.push_back(v.Cy());
    if (!GraphAddPoint(data_, amounts.data(), label.c_str())) {
        failed_ = true;
        return false;
    }
    ++points_;
    return true;
}

Result Chart::show()
{
    if (!data_) return Result::kFailed;
    if (points_ == 0) return Result::kNoData;
    if (failed_) return Result::kFailed;
    DoGrafikDlg(mainWindow_, data_, nullptr, 0);
    return Result::kDone;
}

// ---------------------------------------------------------------- dialog

ReportDialog::ReportDialog(HWND mainWindow, const char* dialog, const char* registryValue)
    : mainWindow_(mainWindow), dialog_(dialog), registryValue_(registryValue)
{
}

LONG ReportDialog::run()
{
    if (!mainWindow_ || !Open(mainWindow_, Instance(), dialog_)) return 0;
    Run();
    return any_ ? 1 : 0;
}

int ReportDialog::OnInitDialog()
{
    if (registryValue_) {
        const tagKDATE from = DefaultFromDate(mainWindow_, registryValue_);
        tagKDATE today{};
        GetCurDate(&today);
        SetItemValue(item::kDatumVon, QVT_DATE, &from);
        SetItemValue(item::kDatumBis, QVT_DATE, &today);
    }
    // The posting currency of the posting date's year.
    tagKDATE posting{};
    LONG currency = -1;
    if (!FibuGetBuchDatum(mainWindow_, &posting) ||
        !FibuGetInfo(mainWindow_, posting.year, ktutils::kInfoYearCurrency, &currency))
        currency = -1;
    FillComboWaehrung(mainWindow_, m_hWnd, item::kWaehrung, int(currency), FALSE, nullptr);
    prepare();
    return 0;
}

int ReportDialog::OnOk()
{
    const DateRange printed = period();
    const Result result = print();
    if (result == Result::kDone && registryValue_ && printed.from)
        RememberFromDate(mainWindow_, registryValue_, *printed.from);
    answer(result, false);
    return 1;  // the dialog stays open
}

int ReportDialog::OnClick(tagDLGEVENTPARAMS* p)
{
    if (!p || p->nItemID != item::kGrafik) return 0;
    answer(chart(), true);
    return 1;
}

int ReportDialog::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (!p) return 0;
    const WORD id = p->nItemID;
    const bool customer = id == item::kKundeVon || id == item::kKundeBis;
    const bool representative = id == item::kVertreterVon || id == item::kVertreterBis;
    const bool article = id == item::kArtikelVon || id == item::kArtikelBis;
    if (!customer && !representative && !article) return 0;
    const std::string typed = text(id);
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow_, nullptr, article ? "*sArtikel" : "*sPersKto", ktutils::kOpenRead));
    if (!r) return 1;
    if (customer && BrowsePersKto(mainWindow_, r.get(), typed.c_str(), 'D') == 1)
        SetItemValue(id, QVT_TEXT, qvx::TextField(r.get(), k::PersKtoNummer).c_str());
    if (representative && BrowseVertreter(mainWindow_, r.get(), typed.c_str()))
        SetItemValue(id, QVT_TEXT, qvx::TextField(r.get(), k::PersKtoNummer).c_str());
    if (article && BrowseArtikel(mainWindow_, r.get(), k::ArtNr, typed.c_str(), FALSE, FALSE, FALSE))
        SetItemValue(id, QVT_TEXT, qvx::TextField(r.get(), k::ArtNr).c_str());
    return 1;
}

void ReportDialog::answer(Result result, bool chart)
{
    switch (result) {
    case Result::kDone: any_ = true; break;
    case Result::kNoForm: break;
    case Result::kFailed:
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, chart ? r::sGrafikFehler : r::sDruckFehler);
        break;
    case Result::kNoData: DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, r::sKeineDaten); break;
    }
}

std::string ReportDialog::text(WORD item) { return ktutils::ItemText(m_hWnd, item); }

DateRange ReportDialog::period()
{
    DateRange period;
    for (auto [id, bound] : {std::pair{item::kDatumVon, &period.from}, std::pair{item::kDatumBis, &period.to}}) {
        tagKDATE date{};
        if (!GetItem(id) || text(id).empty() || !GetItemValue(id, QVT_DATE, &date) || !DateIsValid(&date)) continue;
        *bound = date;
    }
    return period;
}

bool ReportDialog::checked(WORD item) { return ktutils::IsChecked(m_hWnd, item); }

int ReportDialog::choice(WORD item) { return int(ktutils::SelectedData(m_hWnd, item, 0)); }

int ReportDialog::currency() { return int(ktutils::SelectedData(m_hWnd, item::kWaehrung, -1)); }

void ReportDialog::fillChoices(WORD item, UINT entries)
{
    const std::string all = Text(entries);
    LONG index = 0;
    for (std::size_t start = 0; start <= all.size(); ++index) {
        const std::size_t end = std::min(all.find(';', start), all.size());
        ListAddString(item, all.substr(start, end - start).c_str(), index);
        start = end + 1;
    }
    ktutils::SelectData(m_hWnd, item, 0);
}

}  // namespace auftragreport
