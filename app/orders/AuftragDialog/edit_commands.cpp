// The editing commands of the document window on the current position or
// on the document as a whole: long and dimension text of a position
// (2184, 2185), its details (2186), the prices anew from the article
// master (2187), the recalculation (2188) and the renumbering (2189), and
// the rows of earlier invoices and down payments in a final invoice.
// Every command needs the right to edit documents.
#include <string>
#include <utility>
#include <vector>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/edit_rules.h"
#include "AuftragDialog/pos_rows_support.h"
#include "KtAbf2/article_position.h"
#include "KtAbf2/document_kinds.h"
#include "KtMain1/text_blocks.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "host/text_services.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace c = ids::Abf;
namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;
namespace pos = ktabf2::pos_type;

// The current row of the table; -1 without a document or a row.
int currentRow()
{
    const DocWindow& w = Win();
    if (!w.mainDlg || !w.docRec) return -1;
    const int rows = PosRowCount();
    int row = w.curPosRow;
    if (row < 0 || row >= rows) row = DlgTableGetCurIndex(w.posTable, 0);
    return row >= 0 && row < rows ? row : -1;
}

// The text-block list of the editor's extra button: the chosen block is
// inserted at the cursor.
BOOL chooseTextBlock(HWND, char** insert, void*) { return BrowseTbs(MainWnd(), insert, nullptr) && *insert; }

// The long or dimension text of the row in the text editor; true when the
// text was changed (the row and the document then are).
bool editRowText(int row, WORD field)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return false;
    const std::string caption =
        Text(field == k::ABFPosDimText ? t::sEdDimtextZu : t::sEdLangtextZu) + qvx::TextField(r.get(), k::ABFPosArtNr);
    if (!MemoEditEx(r.get(), field, caption.c_str(), Text(t::sEdTextbausteine).c_str(), chooseTextBlock, nullptr))
        return false;
    WritePosRow(row, r.get());
    MarkDocChanged();
    return true;
}

Currency rowValue(const tagWUXRECORD* r)
{
    return qvx::MoneyField(r, k::ABFPosGPreis) + qvx::MoneyField(r, k::ABFPosRabatt);
}

// A row of the kind takes its prices anew from the article master.
bool updatedByArticle(LONG type) { return type == pos::kNormal || type == pos::kAlternativ || type == pos::kStueckliste; }

// The price data of the row from its article (found in the open *sArtikel
// record) and its purchase price; a row whose article is gone keeps its
// purchase price.
void takeArticlePrices(tagWUXRECORD* r, tagWUXRECORD* article, LONG currency)
{
    if (qvx::LongField(r, k::ABFPosPreisBasis) < 0) ClearField(r, k::ABFPosPreisBasis);
    ClearField(r, k::ABFPosManuell);
    SetFieldValue(article, k::ArtNr, qvx::TextField(r, k::ABFPosArtNr).c_str());
    if (!dbFind(article, k::ArtNr)) return;
    static constexpr std::pair<WORD, WORD> kFields[] = {
        {k::ABFPosVkPreis, k::ArtVkPreis}, {k::ABFPosVkRabatt, k::ArtVkRabatt},   {k::ABFPosGPME, k::ArtGPME},
        {k::ABFPosGPFaktor, k::ArtGPFaktor}, {k::ABFPosZeit, k::ArtZeit},         {k::ABFPosNEGewicht, k::ArtNEGewicht},
        {k::ABFPosNEBasisMenge, k::ArtNEBasisMenge},
    };
    for (const auto& [to, from] : kFields) CopyField(r, to, article, from);
    ktabf2::ArticleMetalNotations(MainWnd(), article, r, currency);
    qvx::SetMoneyField(r, k::ABFPosEkPreis, ktabf2::ArticlePurchasePrice(MainWnd(), article, currency));
}

}  // namespace

// -------------------------------------------------------------- texts

LONG BearbeitenText(UINT id)
{
    if (id != c::cmdBearbeitenText_Lang && id != c::cmdBearbeitenText_Dim) return 0;
    const int row = currentRow();
    if (row < 0) return 0;
    if (!MayUse(kRightEdit)) return 1;
    editRowText(row, id == c::cmdBearbeitenText_Dim ? k::ABFPosDimText : k::ABFPosLangText);
    return 1;
}

// ------------------------------------------------------------- details

LONG BearbeitenDetail(UINT)
{
    const int row = currentRow();
    if (row < 0) return 0;
    if (!MayUse(kRightEdit)) return 1;
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return 0;
    const Currency before = rowValue(r.get());
    const LONG type = qvx::LongField(r.get(), k::ABFPosType);
    bool changed = false;
    switch (type) {
    case pos::kNormal:
    case pos::kAlternativ:
    case pos::kManuell:
        // The row as the dialog left it, recomputed from its unit price; its
        // stock tested when the dialog changed it.
        changed = ArticleDetailDlg(MainWnd(), r.get(), row) != 0;
        WritePosRow(row, r.get());
        EnterArticleRow(Win().mainDlg, row);
        RecalcArticleRow(Win().mainDlg, row, 0);
        if (changed) CheckStockLevel(Win().posTable, row);
        break;
    case pos::kText:
    case pos::kZwischensumme: changed = editRowText(row, k::ABFPosLangText); break;
    case pos::kZuschlag:
        // The surcharge dialog books the row's new amount itself.
        SurchargeDlg(MainWnd(), row);
        return 1;
    default: return 0;
    }
    if (changed && ReadPosRow(row, r.get())) {
        qvx::SetMoneyField(r.get(), t::ABFPosSummeAlt, rowValue(r.get()));
        PosRowChanged(r.get(), before, row);
        WritePosRow(row, r.get());
    }
    return 1;
}

// ------------------------------------------------------ recalculation

LONG BearbeitenDurchrechnen(UINT)
{
    if (!Win().mainDlg || !Win().docRec) return 0;
    if (!MayUse(kRightEdit)) return 1;
    MarkChanged();
    RecalcDocument(true, false);
    return 1;
}

// ---------------------------------------------------------- renumbering

LONG BearbeitenNumerieren(UINT)
{
    if (!Win().mainDlg || !Win().docRec) return 0;
    if (!MayUse(kRightEdit)) return 1;
    qvx::RecordPtr r = NewPosRecord();
    if (!r) return 0;
    const int rows = PosRowCount();
    std::vector<NumberedRow> numbered;
    for (int i = 0; i < rows && ReadPosRow(i, r.get()); ++i)
        numbered.push_back({qvx::LongField(r.get(), k::ABFPosType), qvx::TextField(r.get(), k::ABFPosNr)});
    const std::vector<std::string> numbers = RenumberPositions(numbered);
    bool changed = false;
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
        if (numbers[size_t(i)] == numbered[size_t(i)].number || !ReadPosRow(i, r.get())) continue;
        SetFieldValue(r.get(), k::ABFPosNr, numbers[size_t(i)].c_str());
        WritePosRow(i, r.get());
        changed = true;
    }
    if (changed) MarkDocChanged();
    return 1;
}

// ---------------------------------------------------------- price update

LONG BearbeitenAktualisieren(UINT)
{
    DocWindow& w = Win();
    if (!w.mainDlg || !w.docRec) return 0;
    if (!MayUse(kRightEdit)) return 1;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, MainWnd(), t::sEdAktualisierenFrage) != IDYES) return 0;
    qvx::RecordPtr article(dbCreateOpenRecord(MainWnd(), nullptr, "*sArtikel", ktutils::kOpenRead));
    qvx::RecordPtr r = NewPosRecord();
    if (!article || !r) return 0;
    PullDocument();
    ClearField(w.docRec.get(), k::ABFDocSummeVorgabe);
    ClearField(w.docRec.get(), k::ABFDocRabattSatz);
    PushDocument();
    const LONG currency = qvx::LongField(w.docRec.get(), k::ABFDocWaehrungIdx);
    const int rows = PosRowCount();
    for (int i = 0; i < rows; ++i) {
        if (!ReadPosRow(i, r.get()) || !updatedByArticle(qvx::LongField(r.get(), k::ABFPosType))) continue;
        takeArticlePrices(r.get(), article.get(), currency);
        WritePosRow(i, r.get());
    }
    MarkDocChanged();
    // The price finder sets every unit price again from the data taken.
    RecalcDocument(true, true);
    return 1;
}

// ------------------------------------------------ rows of earlier invoices

LONG SetupBilledRow(HWND, int row)
{
    SetPosCellStates(row, {{k::ABFPosArtNr, kStateShown},
                           {k::ABFPosGPreis, kStateShown},
                           {k::ABFPosUStIdx, kStateShown},
                           {k::ABFPosMengeStr, kStateHidden},
                           {k::ABFPosEinheit, kStateHidden},
                           {k::ABFPosEPreis, kStateHidden},
                           {k::ABFPosGPVorgabe, kStateNone},
                           {k::ABFPosName1, kStateNone},
                           {k::ABFPosErlGrp, kStateNone},
                           {k::ABFPosRabattSatz, kStateNone},
                           {k::ABFPosRabatt, kStateNone}});
    SetPosRowStyle(row, qvx::TRS_GREY);
    return 1;
}

LONG ShowBilledRowStatus(int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return 0;
    // A down payment deducted carries its tax key, an earlier invoice none.
    ShowStatus({Text(qvx::LongField(r.get(), k::ABFPosUStIdx) >= 0 ? t::sEdZeileAkonto : t::sEdZeileRechnung)});
    return 1;
}

}  // namespace auftragdlg
