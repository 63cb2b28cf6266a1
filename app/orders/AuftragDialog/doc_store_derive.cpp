// Taking the positions of a source document into the window for a new
// document: a follow-up document (delivery note, invoice) takes what its
// order still has open, as far as the stock allows; any other takes the
// positions as they are. The new rows are not stored yet: the save books
// them.
#include <string>
#include <vector>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "KtAbf2/copy_conversion.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/stock_movements.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;
namespace s = ids::AuftragDialog;
namespace flag = ktabf2::doc_flag;
namespace pos = ktabf2::pos_type;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::SetMoneyField;
using qvx::TextField;

// The tables a take-over reads.
struct SourceTables {
    qvx::RecordPtr positions, stats, quantities, articles;
    bool open(HWND mainWindow)
    {
        auto table = [&](const char* name) {
            return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, name, ktutils::kOpenRead));
        };
        positions = ktabf2::OpenPositions(mainWindow, ktutils::kOpenRead);
        stats = table("*ABFPStat");
        quantities = table("*ArtMenge");
        articles = table("*sArtikel");
        return positions && stats && quantities && articles;
    }
};

// The order statistics of the position's order position; false when there
// are none.
bool readOrderQuantities(SourceTables& t, const tagWUXRECORD* p, OrderQuantities* q)
{
    tagWUXRECORD* stats = t.stats.get();
    ClearRecord(stats);
    SetLongField(stats, k::ABFPSAuftragId, LongField(p, k::ABFPosAuftragId));
    SetLongField(stats, k::ABFPSPosId, LongField(p, k::ABFPosAuftrPosId));
    if (!dbFind(stats, k::ABFPSlfdNrKey)) return false;
    q->ordered = MoneyField(stats, k::ABFPSBestellt);
    q->delivered = MoneyField(stats, k::ABFPSGeliefert);
    q->invoiced = MoneyField(stats, k::ABFPSBerechnet);
    return true;
}

// The stock of the position's article when it keeps stock and has a stock
// row.
StockLevel readStock(SourceTables& t, tagWUXRECORD* p)
{
    StockLevel level;
    if (!ktabf2::PositionKeepsStock(p, t.articles.get())) return level;
    tagWUXRECORD* q = t.quantities.get();
    SetFieldValue(q, k::ArtMengeNr, TextField(p, k::ABFPosArtNr).c_str());
    if (!dbFind(q, k::ArtMengeNr)) return level;
    level.present = true;
    level.stock = MoneyField(q, k::ArtBestand);
    level.minimum = MoneyField(q, k::ArtMinBestand);
    return level;
}

// The back-order text row that follows a position not deliverable in full.
qvx::RecordPtr backOrderRow(const tagWUXRECORD* source, const Currency& missing)
{
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(Win().mainWnd, &constants, FALSE) || !constants || !LongField(constants, k::FKAbfOptNachLief))
        return {};
    qvx::RecordPtr row = NewPosRecord();
    if (!row) return row;
    SetLongField(row.get(), k::ABFPosType, pos::kText);
    SetFieldValue(row.get(), k::ABFPosArtNr, Text(s::sNachlieferung).c_str());
    const std::string text = BackOrderText(TextField(constants, k::FKAbfNachLiefMemo), TextField(source, k::ABFPosArtNr),
                                           TextField(source, k::ABFPosEinheit), missing, LongField(source, k::ABFPosNKS));
    const char* value = text.c_str();
    SetFieldValue(row.get(), k::ABFPosLangText, &value);
    return row;
}

bool isArticleRow(LONG type) { return type == pos::kNormal || type == pos::kManuell; }

}  // namespace

LONG DerivePositions(HWND dialog, tagWUXRECORD* source, LONG targetFlags, bool derive, bool followUp,
                     bool takeAlternatives, bool asCopy, LONG currencyIndex)
{
    DocWindow& w = Win();
    SourceTables t;
    if (!source || !t.open(w.mainWnd)) return 0;
    // The rules of the order's open quantities apply to a follow-up
    // document; a copy takes the positions as they are.
    const bool byOrder = (derive || followUp) && !asCopy && TakeOverNeedsOrderQuantities(targetFlags);
    const LONG to = LongField(source, k::ABFDocWaehrungIdx);
    const bool convert = currencyIndex >= 0 && currencyIndex != to;
    TakeOverCounts counts;
    std::vector<qvx::RecordPtr> rows;
    bool mainTaken = true;  // components go with their main position
    ktabf2::VisitPositionsSorted(t.positions.get(), LongField(source, k::ABFDocId), [&](tagWUXRECORD* p) {
        const LONG type = LongField(p, k::ABFPosType);
        ++counts.line[kLineSource];
        qvx::RecordPtr copy = NewPosRecord();
        if (!copy) return false;
        CopyRecordFields(copy.get(), p);
        TakeOverDecision d;
        d.take = true;
        d.quantity = MoneyField(p, k::ABFPosMenge);
        if (type == pos::kAlternativ) {
            d.take = takeAlternatives;
        } else if (type == pos::kStueckliste) {
            d.take = mainTaken;
        } else if (byOrder && isArticleRow(type)) {
            OrderQuantities order;
            if (readOrderQuantities(t, p, &order)) {
                SetMoneyField(copy.get(), k::ABFPosBerechnet, order.invoiced);
                d = DecideTakeOver(targetFlags, d.quantity, order, readStock(t, p), false, counts);
            } else {
                DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sAuftragsmengenFehlen,
                          TextField(p, k::ABFPosNr).c_str());
            }
        }
        if (type != pos::kStueckliste) mainTaken = d.take;
        if (d.take) {
            SetMoneyField(copy.get(), k::ABFPosMenge, d.quantity);
            const int decimals = static_cast<int>(LongField(copy.get(), k::ABFPosNKS));
            SetFieldValue(copy.get(), k::ABFPosMengeStr, d.quantity.ToStr(decimals < 0 || decimals > 4 ? 0 : decimals, 0).c_str());
            if (targetFlags & (flag::kAngebot | flag::kAuftrag)) {
                SetLongField(copy.get(), k::ABFPosAuftragId, 0);
                SetLongField(copy.get(), k::ABFPosAuftrPosId, 0);
            }
            if (convert) ConvertCopy(copy.get(), currencyIndex, to);
            rows.push_back(std::move(copy));
            ++counts.line[kLineTaken];
        }
        if (d.missing > Currency())
            if (qvx::RecordPtr text = backOrderRow(p, d.missing)) rows.push_back(std::move(text));
        return true;
    });
    if (byOrder || counts.line[kLineTaken] == 0) Box(ktutils::kInfoBox, TakeOverReport(targetFlags, counts));
    if (counts.line[kLineTaken] == 0) return 0;
    // The rows take the cell states of the new document's flags.
    qvx::RecordPtr target(CreateDuplicateRecord(source));
    if (!target) return 0;
    CopyRecord(target.get(), source);
    SetLongField(target.get(), k::ABFDocType, targetFlags);
    DlgTableClear(w.posTable, 0);
    int at = 0;
    for (qvx::RecordPtr& row : rows)
        if (AddPositionRow(dialog, w.posTable, at, target.get(), row.get(), row.get(), false, true)) ++at;
    return 1;
}

}  // namespace auftragdlg
