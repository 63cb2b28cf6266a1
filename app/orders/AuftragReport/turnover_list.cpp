#include "AuftragReport/turnover_list.h"

#include <string>
#include <vector>

#include "AuftragReport/journal_print.h"
#include "AuftragReport/journal_support.h"
#include "AuftragReport/queries.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragReport.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace r = ids::AuftragReport;
using journal::JournalPrint;
using journal::JournalRow;
using journal::Kind;

namespace {

bool SameGroup(const tagKDATE& a, const tagKDATE& b, bool monthly)
{
    return a.year == b.year && a.month == b.month && (monthly || a.day == b.day);
}

// The rows of the range in date order; false when the table cannot be read.
bool ReadTurnover(HWND mainWindow, const TurnoverSelection& s, std::vector<JournalRow>* rows)
{
    const tagKDATE first{1, 1, 1}, last{31, 12, 9999};
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*TUBuch", ktutils::kOpenRead));
    if (!record || !dbOpenQuerySQL(record.get(), ktutils::kOpenRead, sql::kTUBuchZeitraum,
                                   {s.from.value_or(first), s.to.value_or(last)}))
        return false;
    for (BOOL on = dbStepFirst(record.get()); on; on = dbStepNext(record.get()))
        rows->push_back(journal::ReadJournalRow(record.get(), Kind::Turnover));
    dbCloseRecord(record.get());
    return true;
}

// The row's amounts in the statistics currency, its buckets by key.
JournalRow InStatisticsCurrency(JournalRow row, int statistics)
{
    for (journal::Bucket& b : row.buckets) {
        if (row.currency == statistics || statistics < 0) continue;
        b.net.DoConvert(row.currency, statistics);
        b.tax.DoConvert(row.currency, statistics);
    }
    journal::SortBuckets(row.buckets);
    return row;
}

}  // namespace

std::string TurnoverGroupTitle(const tagKDATE& date, bool monthly)
{
    char month[40] = "";
    GetLongMonName(date.month, month);
    return monthly ? qvx::LoadFormatted(Instance(), r::sJournalMonatTitel, month, int(date.year))
                   : qvx::LoadFormatted(Instance(), r::sJournalTagTitel, int(date.day), month, int(date.year));
}

int PrintTurnoverList(HWND mainWindow, const TurnoverSelection& s)
{
    std::vector<JournalRow> rows;
    if (!ReadTurnover(mainWindow, s, &rows)) return 0;
    if (rows.empty()) return 3;
    std::unique_ptr<JournalPrint> print = JournalPrint::Create(mainWindow, false, s.currency);
    if (!print) return 0;
    // The list is always printed as its info variant.
    const int opened = print->openForm(true, Kind::Turnover);
    if (opened != 1) return opened;
    int statistics = -1;
    KtGetAbfStatWaehrung(mainWindow, &statistics);
    tagKDATE group = rows.front().datum;
    bool ok = print->start(TurnoverGroupTitle(group, s.monthly), 1);
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        const JournalRow row = InStatisticsCurrency(rows[i], statistics);
        if (!SameGroup(row.datum, group, s.monthly)) {
            group = row.datum;
            ok = print->newPage(TurnoverGroupTitle(group, s.monthly), 1);
        }
        ok = ok && journal::PrintRowLines(*print, row);
    }
    ok = ok && print->end();
    print->finish(ok);
    return ok ? 1 : 0;
}

}  // namespace auftragreport

namespace {

namespace r = ids::AuftragReport;

// The posting currency of the fiscal year of the posting date.
int PostingYearCurrency(HWND mainWindow)
{
    tagKDATE date{};
    LONG currency = -1;
    if (!FibuGetBuchDatum(mainWindow, &date) ||
        !FibuGetInfo(mainWindow, LONG(date.year), ktutils::kInfoYearCurrency, &currency))
        return -1;
    return int(currency);
}

class TurnoverDialog : public CDlg {
public:
    explicit TurnoverDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        const tagKDATE from{1, 1, 1990};
        tagKDATE today{};
        GetCurDate(&today);
        SetItemValue(r::itTuVon, QVT_DATE, &from);
        SetItemValue(r::itTuBis, QVT_DATE, &today);
        ListAddString(r::itTuUmbruch, "tagesweise", 0);
        ListAddString(r::itTuUmbruch, "periodenweise", 1);
        DlgListSetCurIndex(m_hWnd, r::itTuUmbruch, 0);
        FillComboWaehrung(mainWindow_, m_hWnd, r::itTuWaehrung, PostingYearCurrency(mainWindow_), FALSE, nullptr);
        DlgItemSetFocus(m_hWnd, r::itTuUmbruch);
        return 0;
    }

    auftragreport::TurnoverSelection selection()
    {
        auftragreport::TurnoverSelection s;
        s.from = date(r::itTuVon);
        s.to = date(r::itTuBis);
        s.monthly = ListGetCurIndex(r::itTuUmbruch) == 1;
        s.currency = int(ktutils::SelectedData(m_hWnd, r::itTuWaehrung, -1));
        return s;
    }

private:
    std::optional<tagKDATE> date(WORD item)
    {
        tagKDATE value{};
        if (ktutils::ItemText(m_hWnd, item).empty() || !GetItemValue(item, QVT_DATE, &value)) return std::nullopt;
        return value;
    }

    HWND mainWindow_;
};

}  // namespace

LONG TUListeCommand(HWND mainWindow)
{
    LONG printed = 0;
    for (;;) {
        TurnoverDialog dialog(mainWindow);
        if (!dialog.Open(mainWindow, auftragreport::Instance(), "TagesUmsatz")) return printed;
        if (dialog.Run() != 1) return printed;
        const auftragreport::TurnoverSelection s = dialog.selection();
        const int result = s.from && s.to && DateToJulian(&*s.from) > DateToJulian(&*s.to)
                               ? 3
                               : auftragreport::PrintTurnoverList(mainWindow, s);
        if (result == 1) printed = 1;
        if (result == 0) DLLMsgBox(auftragreport::Instance(), ktutils::kInfoBox, mainWindow, r::sJournalDruckFehler);
        if (result == 3) DLLMsgBox(auftragreport::Instance(), ktutils::kInfoBox, mainWindow, r::sTUKeineUmsaetze);
    }
}
