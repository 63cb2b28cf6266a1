/*
 * Exports one kind of master data to a file or the clipboard. ExportMasterData turns the choice
 * into a kind, looks up table, key and columns for it, and opens the export before writeRecords
 * walks the table in key order. The result of that walk decides how the export ends: ExportExit
 * completes it, ExportAbort drops it, and the closing message then gives the number written or 0.
 * Articles get an extra first record, and person accounts are filtered by kind while they are
 * read.
 */
#include "KtApi/export/master_data_export.h"

#include <string>

#include "KtApi/export/progress_window.h"
#include "KtApi/module_instance.h"
#include "KtMain2/person_lists.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/errors.h"
#include "db/export_file.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktapi {

namespace a = ids::KtApi;
namespace k = ids::KtrWin;

namespace {

// The 0 ends the list. The three prices and three discounts are elements of vector fields,
// addressed here by consecutive ids.
constexpr WORD kArticleColumns[] = {
    k::ArtNr,         k::ArtName1,       k::ArtName2,       k::ArtSuchBaum,     k::ArtSuchCode,
    k::ArtGruppe,     k::ArtOptionen,    k::ArtME,          k::ArtPE,           k::ArtEkQuer,
    k::ArtLagerort,   k::ArtVkPreis,     k::ArtVkPreis + 1, k::ArtVkPreis + 2,  k::ArtVkRabatt,
    k::ArtVkRabatt + 1, k::ArtVkRabatt + 2, k::ArtUstSatz,  k::ArtBewertSatz,   k::ArtErlGrp,
    k::ArtNKS,        k::ArtMatchcode,   0,
};

// Seventeen blanks sort the dummy article before every other number.
constexpr char kDummyArticle[] = "                 !!!!";

struct Source {
    const char* table;
    WORD key;
    const WORD* columns;  // null: every field
};

// The kind kNone yields an empty source without a table; ExportMasterData returns before it would
// ask for that.
Source sourceOf(MasterKind kind)
{
    switch (kind) {
    case MasterKind::kPersons: return {"*sPersKto", k::PersKtoNummer, ktmain2::kPersonExportColumns};
    case MasterKind::kArticles: return {"*sArtikel", k::ArtNr, kArticleColumns};
    case MasterKind::kPostcodes: return {"sPlz", k::PlzLandPlz, nullptr};
    case MasterKind::kBanks: return {"sBank", k::BankBankleitzahl, nullptr};
    case MasterKind::kNone: break;
    }
    return {};
}

// An account whose kind is none of these four letters is not exported, whatever is chosen.
bool takesPerson(const MasterChoice& c, char kind)
{
    return (kind == 'D' && c.customers) || (kind == 'K' && c.suppliers) || (kind == 'M' && c.employees) ||
           (kind == 'R' && c.addresses);
}

// The dummy article: the currency indexes of the flat prices and of the
// statistics as amounts (index 2 is 2.0000).
bool writeDummyArticle(HWND mainWindow, HEXPORT out)
{
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return false;
    qvx::RecordPtr dummy(CreateRecord(mainWindow, nullptr, "*sArtikel"));
    if (!dummy) return false;
    ClearRecord(dummy.get());
    SetFieldValue(dummy.get(), k::ArtNr, kDummyArticle);
    SetFieldValue(dummy.get(), k::ArtName1, Text(a::sExpDummyName1).c_str());
    SetFieldValue(dummy.get(), k::ArtName2, Text(a::sExpDummyName2).c_str());
    for (int i = 0; i < 3; ++i) {
        LONG index = 0;
        GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &index);
        // Uses the same consecutive ids as the column list, so the index read from element i ends
        // up in price column i.
        qvx::SetMoneyField(dummy.get(), static_cast<WORD>(k::ArtVkPreis + i), Currency(static_cast<int>(index)));
    }
    qvx::SetMoneyField(dummy.get(), k::ArtEkQuer,
                       Currency(static_cast<int>(qvx::LongField(constants, k::FKAbfStatistikIdx))));
    return ExportWrite(out, dummy.get()) != 0;
}

// Writes the records of the table to the export; false when the user
// cancelled or a record could not be written or read. written counts them.
bool writeRecords(HWND mainWindow, tagWUXRECORD* table, const Source& source, const MasterChoice& choice,
                  MasterKind kind, HEXPORT out, long* written)
{
    dbGetLast(table, source.key);
    // The dummy article is not in the table, so it adds one to the progress total. With 10
    // articles the total is 11, and the closing message reports 11 too.
    const long count = dbGetRecordCount(table) + (kind == MasterKind::kArticles ? 1 : 0);
    ExportProgress progress(mainWindow, Text(a::sExpDatenexport), count);
    if (!progress) return false;
    long done = 0;
    if (kind == MasterKind::kArticles) {
        if (!writeDummyArticle(mainWindow, out)) return false;
        ++*written;
        progress.step(++done);
    }
    dbError(mainWindow);  // forgets an earlier failure
    for (BOOL row = dbGetFirst(table, source.key); row; row = dbGetNext(table, source.key)) {
        // Counts the rows read, before the filter on the kind. With 100 accounts of which 30 are
        // chosen customers, the window runs to 100 while written ends at 30. A cancel returns
        // false, so the caller drops what was written so far.
        if (!progress.step(++done)) return false;
        if (kind == MasterKind::kPersons) {
            if (!takesPerson(choice, static_cast<char>(qvx::CharField(table, k::PersKtoArt)))) continue;
            // Must come before the write, since it fills the bank columns of the record in memory.
            ktmain2::ShowBankConnections(mainWindow, table);
        }
        if (!ExportWrite(out, table)) {
            ExportGetError(out, TRUE);
            return false;
        }
        ++*written;
    }
    // The rows ran out (not found, no current row), or reading failed.
    const int error = dbError(mainWindow);
    return error == DBERR_NONE || error == DBERR_NOTFOUND || error == DBERR_NOCURRENT;
}

}  // namespace

MasterKind JudgeMasterKind(const MasterChoice& c)
{
    // One kind is exported per run, so a choice of customers and articles together exports just
    // the customers.
    if (c.customers || c.suppliers || c.employees || c.addresses) return MasterKind::kPersons;
    if (c.articles) return MasterKind::kArticles;
    if (c.postcodes) return MasterKind::kPostcodes;
    if (c.banks) return MasterKind::kBanks;
    return MasterKind::kNone;
}

int ExportMasterData(HWND mainWindow, HWND owner, const MasterChoice& choice, bool toFile)
{
    const MasterKind kind = JudgeMasterKind(choice);
    if (kind == MasterKind::kNone) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sExpStammdatenWaehlen);
        return 0;
    }
    // The path stays empty and the format stays text for the clipboard; the file dialog sets both
    // otherwise.
    char path[260] = "";
    int format = EXPORT_TEXT;
    // Leaving the file dialog without a file ends the run with no message.
    if (toFile && !ExportGetFile(mainWindow, path, sizeof path, &format, EXPORT_WRITE)) return 0;
    const Source source = sourceOf(kind);
    qvx::RecordPtr table(dbCreateOpenRecord(mainWindow, nullptr, source.table, ktutils::kOpenRead));
    if (!table) return 0;
    HEXPORT out = ExportInit(mainWindow, path, table.get(), format, toFile ? EXPORT_WRITE : EXPORT_CLIP_WRITE,
                             source.columns, 0);
    if (!out) return 0;
    long written = 0;
    bool ok = writeRecords(mainWindow, table.get(), source, choice, kind, out, &written);
    // Completing the export can still fail, so its result replaces ok and a failure there also
    // reports 0 records.
    if (ok)
        ok = ExportExit(out) != 0;
    else
        ExportAbort(out);
    // Only what reached the file or the clipboard counts as exported.
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sExpAnzahl, ok ? written : 0L);
    return ok ? 1 : 0;
}

}  // namespace ktapi
