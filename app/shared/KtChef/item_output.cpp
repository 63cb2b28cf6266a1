// The item's views and outputs: list and chart, the status text of a chart
// point, the clipboard, the spreadsheet and the RTF document. They work only
// on the result model (rows of text cells, titles, widths, value flags and
// the column bit sets) and the view settings, so every class has them.
#include <xlsxwriter.h>

#include <memory>

#include "KtChef/item.h"
#include "KtChef/item_support.h"
#include "KtChef/module_instance.h"
#include "KtMain2/mail_merge_dialog.h"
#include "controls/chart.h"
#include "controls/control.h"
#include "controls/control_messages.h"
#include "controls/listview.h"
#include "db/export_file.h"
#include "ids/KtChef.h"
#include "rtf/writer.h"
#include "utils/files.h"
#include "utils/list.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/shared_library.h"
#include "win/window.h"

namespace s = ids::KtChef;
using namespace ktchef;

namespace {

// An entry of the account list of the serial letters: an account number
// of up to 9 characters and its terminator.
constexpr UINT kLetterAccountSize = 10;
// Charts show at most this many points.
constexpr int kMaxChartPoints = 20;
constexpr std::size_t kMaxColumns = 32;
constexpr UINT kErrorBox = 16;

// The range test comes first because shifting a 32-bit value by 32 or more is undefined. A column
// from 32 upwards therefore counts as not set, whichever bit set is asked.
bool bitSet(unsigned bits, std::size_t column) { return column < kMaxColumns && (bits & (1u << column)) != 0; }

// The control library's chart kind of a view type.
LONG chartKind(unsigned viewType)
{
    // Indexed by the view type, so the order of the entries matters: view type 6 gives 13, while 7
    // or more falls back to 0.
    static constexpr LONG kinds[] = {0, 1, 2, 3, 4, 6, 13};
    return viewType < std::size(kinds) ? kinds[viewType] : 0;
}

// libxlsxwriter is loaded on the first spreadsheet export, not at every
// start of the suite.
#define KONTORA_XLSX_FUNCTIONS(X) \
    X(format_set_num_format)      \
    X(workbook_add_format)        \
    X(workbook_add_worksheet)     \
    X(workbook_close)             \
    X(workbook_new)               \
    X(worksheet_write_number)     \
    X(worksheet_write_string)

// The function list is expanded twice, once to declare the members and once to bind them in the
// constructor. A further library function has to join the list before it can be called through
// this type.
struct XlsxLibrary : qvx::SharedLibrary {
    KONTORA_XLSX_FUNCTIONS(KONTORA_SHARED_MEMBER)
    XlsxLibrary() : SharedLibrary("libxlsxwriter.so.4") { KONTORA_XLSX_FUNCTIONS(KONTORA_SHARED_BIND) }
};

const XlsxLibrary& xlsx()
{
    static const XlsxLibrary library;
    return library;
}

bool pie(unsigned viewType) { return viewType == kView2DPie || viewType == kView3DPie; }

void showOnly(const ItemWindows& w, HWND shown)
{
    for (HWND h : {w.list, w.chart, w.picture})
        if (qvx::Control* c = qvx::ControlFromWindow(h)) c->setVisible(h == shown);
}

// An amount cell as a spreadsheet number: thousands points dropped, the
// decimal comma a point ("1.234,56" is 1234.56).
std::optional<double> sheetNumber(const std::string& cell)
{
    if (cell.empty()) return std::nullopt;
    tagCY value{};
    if (!atocurr(cell.c_str(), &value, 0)) return std::nullopt;
    // The amount is an integer count of ten-thousandths: "1.234,56" is held as 12345600, and
    // dividing by 10000.0 gives 1234.56.
    return static_cast<double>(value.int64) / 10000.0;
}

}  // namespace

// Hides all views, fills the one the view type asks for and then shows it, or shows the picture
// when there are no rows or the chart cannot be begun. The result is 1 in each case. A path that
// leaves early has to show a window and call MouseNormal itself.
int CCLItem::Draw()
{
    MouseWait();
    showOnly(m_windows, nullptr);
    if (m_nViewType == kViewList) {
        ListViewClear(m_windows.list);
        std::string columns = "$W[";
        for (std::size_t c = 0; c < m_Titles.size(); ++c) {
            if (!bitSet(m_nVisibleColumns, c)) continue;
            // The opening "$W[" is three characters long, so a greater length means that a column
            // is already there and a separator is due. Widths 80 and 60, the second a value
            // column, give $W[80'Name'|-60'Betrag'].
            if (columns.size() > 3) columns += "|";
            const int width = c < m_Widths.size() ? m_Widths[c] : 0;
            const bool right = c < m_ValueFlags.size() && m_ValueFlags[c];
            columns += (right ? "-" : "") + std::to_string(width) + "'" + m_Titles[c] + "'";
        }
        columns += "]";
        SendMessage(m_windows.list, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>(columns.c_str()));
        LateProgress progress(m_windows.main, Text(s::sFormatieren));
        long r = 0;
        for (const auto& row : m_Rows) {
            const bool go = progress.step(r++, [&] { return static_cast<long>(m_Rows.size()); });
            std::string text;
            // A flag rather than a test for empty text, because an empty first cell still needs
            // its tab: without it the cells "" and "5" would put the 5 into the first column.
            bool first = true;
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (!bitSet(m_nVisibleColumns, c)) continue;
                if (!first) text += '\t';
                text += row[c];
                first = false;
            }
            ListViewInsertItem(m_windows.list, -1, text.c_str(), 0);
            // A cancel takes effect after the current row is inserted; the rows so far stay in the
            // list.
            if (!go) break;
        }
        progress.close();
        showOnly(m_windows, m_Rows.empty() ? m_windows.picture : m_windows.list);
    } else {
        const int points = std::min<int>(static_cast<int>(m_Rows.size()), kMaxChartPoints);
        int series = 0;
        // Each pass clears the lowest set bit, so the passes count the value columns: binary 1010
        // becomes 1000, then 0, which makes two series.
        for (unsigned bits = m_nValueColumns; bits; bits &= bits - 1) ++series;
        GrClear(m_windows.chart);
        const std::string title = m_bViewLegend ? GetTitle(1) : std::string();
        GrDefinition* def = GrBegin(m_windows.chart, points, series, chartKind(m_nViewType),
                                    static_cast<LONG>(m_nViewStyle), 0, title.c_str());
        if (!def) {
            showOnly(m_windows, m_windows.picture);
            MouseNormal();
            return 1;
        }
        for (int p = 0; p < points; ++p) {
            std::string label;
            int s = 0;
            const auto& row = m_Rows[static_cast<std::size_t>(p)];
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (bitSet(m_nValueColumns, c)) {
                    Currency amount = CellAmount(row[c]);
                    // A pie slice shows an amount by its size, so -50 is drawn as 50; the other
                    // chart kinds keep the sign.
                    if (pie(m_nViewType) && amount < 0) amount = -amount;
                    GrSetPoint(def, s, p, &amount.Cy());
                    if (m_bViewLegend && series > 1) GrSetLegend(def, s, m_Titles[c].c_str());
                    // The series number counts value columns, not table columns: with bits 1 and 3
                    // set, column 3 is series 1. GetStatusText relies on the same count.
                    ++s;
                }
                if (bitSet(m_nLabelColumns, c)) label += row[c] + " ";
            }
            GrSetLabel(def, p, label.c_str());
        }
        GrEnd(def, 1);
        showOnly(m_windows, points > 0 ? m_windows.chart : m_windows.picture);
    }
    MouseNormal();
    return 1;
}

// Joins the label cells of the row with the title and cell of the column behind the series. A row
// outside the result gives an empty text, an unknown series the labels alone.
std::string CCLItem::GetStatusText(int row, int series)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_Rows.size()) return {};
    const auto& cells = m_Rows[static_cast<std::size_t>(row)];
    std::optional<std::size_t> valueColumn;
    int s = 0;
    // Turns the series number back into a column. The counter moves only on value columns, as &&
    // skips its right side for the others: with bits 1 and 3 set, series 1 stops at column 3.
    for (std::size_t c = 0; c < kMaxColumns && c < m_Titles.size(); ++c)
        if (bitSet(m_nValueColumns, c) && s++ == series) {
            valueColumn = c;
            break;
        }
    std::string text;
    for (std::size_t c = 0; c < cells.size(); ++c)
        if (bitSet(m_nLabelColumns, c)) text += cells[c] + " ";
    if (valueColumn && *valueColumn < cells.size()) text += m_Titles[*valueColumn] + " " + cells[*valueColumn];
    return text;
}

// Gives tab-separated lines, with an empty line and the titles first. Hidden columns are included,
// unlike in the list and the spreadsheet.
std::string CCLItem::GetClipboardText()
{
    auto line = [](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) text += (c ? "\t" : "") + cells[c];
        return text + "\r\n";
    };
    std::string text = "\r\n" + line(m_Titles);
    for (const auto& row : m_Rows) text += line(row);
    return text;
}

int CCLItem::ExportClipboard()
{
    if (m_Rows.empty()) return 1;
    if (m_nViewType == kViewList)
        qvx::CurrentExportClipboard().setText(GetClipboardText());
    else
        GrClipWrite(m_windows.chart);
    return 1;
}

int CCLItem::SendAsLetter()
{
    HLIST accounts = ListNew(kLetterAccountSize);
    if (!accounts) return 1;
    for (const auto& row : m_Rows) {
        // Zeroed for each row because copy writes no terminator: with at most 9 characters taken,
        // the tenth byte stays 0. A row without cells gives an empty entry.
        char entry[kLetterAccountSize] = {};
        if (!row.empty()) row[0].copy(entry, kLetterAccountSize - 1);
        ListAppend(accounts, entry);
    }
    KtSerBriefList(m_windows.main, accounts);
    ListFree(accounts);
    return 1;
}

int CCLItem::ExportExcel(const std::string& file)
{
    if (m_Rows.empty()) return 1;
    auto failed = [&] {
        DLLMsgBox(Instance(), kErrorBox, m_windows.main, s::sDateiNichtGeschrieben, file.c_str());
        return 0;
    };
    const XlsxLibrary& x = xlsx();
    // Has to be checked before the first call through x, whose functions are bound from the
    // library.
    if (!x.error().empty()) {
        DLLMsgBox(Instance(), kErrorBox, m_windows.main, "%s", x.failure().c_str());
        return 0;
    }
    lxw_workbook* book = x.workbook_new(file.c_str());
    if (!book) return failed();
    lxw_worksheet* sheet = x.workbook_add_worksheet(book, nullptr);
    lxw_format* amount = x.workbook_add_format(book);
    x.format_set_num_format(amount, "#,##0.00");
    // Hidden columns keep their place: a visible column lands at its own
    // column letter.
    for (std::size_t c = 0; c < m_Titles.size(); ++c)
        if (bitSet(m_nVisibleColumns, c))
            x.worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), m_Titles[c].c_str(), nullptr);
    LateProgress progress(m_windows.main, Text(s::sExportieren));
    // Row 0 holds the titles, so the data starts at 1 and the progress window is given r - 1.
    lxw_row_t r = 1;
    for (const auto& row : m_Rows) {
        const bool go = progress.step(static_cast<long>(r - 1), [&] { return static_cast<long>(m_Rows.size()); });
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (!bitSet(m_nVisibleColumns, c)) continue;
            const auto col = static_cast<lxw_col_t>(c);
            // Text cells go in as strings: a text never becomes a formula.
            if (c < m_ValueFlags.size() && m_ValueFlags[c]) {
                // A value cell that does not parse as an amount falls through and is written as
                // text, so its content is kept.
                if (auto number = sheetNumber(row[c])) {
                    x.worksheet_write_number(sheet, r, col, *number, amount);
                    continue;
                }
            }
            if (!row[c].empty()) x.worksheet_write_string(sheet, r, col, row[c].c_str(), nullptr);
        }
        ++r;
        if (!go) break;
    }
    progress.close();
    // The file is written only by workbook_close, which also frees the workbook with its sheet and
    // format. A path that cannot be written therefore shows up here, after all the rows.
    return x.workbook_close(book) == LXW_NO_ERROR ? 1 : failed();
}

int CCLItem::ExportWord(const std::string& file)
{
    if (m_Rows.empty()) return 1;
    // Collected once so that the title row and the data rows have the same cells in the same
    // order.
    std::vector<std::size_t> columns;
    for (std::size_t c = 0; c < m_Titles.size(); ++c)
        if (bitSet(m_nVisibleColumns, c)) columns.push_back(c);
    // One table row of RTF: cells of equal width, text cells as text.
    auto tableRow = [&](const std::vector<std::string>& cells) {
        std::string text = "\\trowd\\trgaph70";
        int edge = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // \cellx takes the right edge of a cell, not its width, so the edges add up: 1800,
            // 3600 and 5400 twips for three columns of 1.25 inches.
            edge += 1800;
            text += "\\cellx" + std::to_string(edge);
        }
        // A row that is too short still gets an empty cell for each missing column, because the
        // cells must match the edges declared above.
        for (std::size_t c : columns)
            text += "\\pard\\intbl " + qvx::rtfEscape(c < cells.size() ? cells[c] : "") + "\\cell ";
        return text + "\\row\n";
    };
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\n";
    rtf += "{\\pard\\b " + qvx::rtfEscape(GetCompleteTitle(1)) + "\\par}\n";
    rtf += tableRow(m_Titles);
    LateProgress progress(m_windows.main, Text(s::sExportieren));
    long r = 0;
    for (const auto& row : m_Rows) {
        const bool go = progress.step(r++, [&] { return static_cast<long>(m_Rows.size()); });
        rtf += tableRow(row);
        if (!go) break;
    }
    progress.close();
    rtf += "\\pard\\par}\n";
    if (!qvx::WriteFileAtomically(file, rtf)) {
        DLLMsgBox(Instance(), kErrorBox, m_windows.main, s::sDateiNichtGeschrieben, file.c_str());
        return 0;
    }
    return 1;
}
