// The content of a dunning letter or account statement of the
// correspondence ("KorresMahnView"): the open items the letter named, as
// the dunning run stored them in *MahnPositionen under the letter's number
// (the row's foreign document number).
//
// The dunning positions belong to the ledger's dictionary, which stands
// above this library: the record is made from that library's definition and
// its fields are read by name.
#include <string>
#include <vector>

#include "KtMain2/correspondence_documents.h"
#include "KtMain2/dunning_print.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/queries.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

std::string& dunningLibrary()
{
    static std::string library = kDunningLibrary;
    return library;
}

std::string textByName(const tagWUXRECORD* row, const char* name)
{
    char text[256] = "";
    GetFieldSzValue(row, name, text);
    return text;
}

LONG longByName(const tagWUXRECORD* row, const char* name)
{
    LONG value = 0;
    GetFieldSzValue(row, name, &value);
    return value;
}

std::string dateByName(const tagWUXRECORD* row, const char* name)
{
    tagKDATE date{};
    char text[16] = "";
    if (GetFieldSzValue(row, name, &date) && date.day != 0) DateToStr(&date, text);
    return text;
}

std::string amountByName(const tagWUXRECORD* row, const char* name)
{
    tagCY amount{};
    GetFieldSzValue(row, name, &amount);
    return Currency(amount).ToStr(2, 1);
}

std::string currencyCode(LONG index)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(index), code, sizeof code);
    return code;
}

}  // namespace

void SetDunningPositionsLibrary(std::string library)
{
    dunningLibrary() = library.empty() ? std::string(kDunningLibrary) : std::move(library);
}

std::optional<std::vector<std::string>> DunningLetterLines(HWND mainWindow, LONG letter)
{
    if (!CompanyHasTable(mainWindow, "MahnPositionen")) return std::nullopt;
    qvx::RecordPtr row(CreateRecord(mainWindow, ModuleFind(dunningLibrary()), "*MahnPositionen"));
    if (!row ||
        !dbOpenQuerySQL(row.get(), ktutils::kOpenRead, sql::kKorrespondenzMahnPositionenLesen, {qvx::SqlValue(letter)}))
        return std::nullopt;
    std::vector<std::string> lines;
    for (bool on = dbStepFirst(row.get()); on; on = dbStepNext(row.get())) {
        const tagWUXRECORD* r = row.get();
        lines.push_back(textByName(r, "MahnPosNummer") + '\t' + dateByName(r, "MahnPosRgDatum") + '\t' +
                        dateByName(r, "MahnPosDatumseit") + '\t' + amountByName(r, "MahnPosBetrag") + '\t' +
                        currencyCode(longByName(r, "MahnPosWaehrungIdx")) + '\t' +
                        std::to_string(longByName(r, "MahnPosMKZ")) + '\t' + textByName(r, "MahnPosBuchText"));
    }
    return lines;
}

LONG ShowDunningLetter(HWND mainWindow, LONG letter)
{
    const std::optional<std::vector<std::string>> lines = DunningLetterLines(mainWindow, letter);
    if (!lines) return 0;
    HWND dialog = DlgOpen(mainWindow, Instance(), "KorresMahnView", 0);
    if (!dialog) return 0;
    HWND view = DlgGetItem(dialog, m::itKorrMahnPositionen);
    for (const std::string& line : *lines) ListViewInsertItem(view, -1, line.c_str(), 0);
    DlgDo(dialog);
    DlgClose(dialog);
    return 1;
}

}  // namespace ktmain2
