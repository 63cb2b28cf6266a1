#pragma once
// The working state of one run of the article detail dialog, shared by its
// files: article_detail.cpp (the dialog, the article and price pages) and
// article_detail_calc.cpp (the calculation page).
#include "AuftragDialog/doc_window.h"
#include "KtMain1/order_combos.h"
#include "dlg/dlg.h"
#include "utils/currency.h"
#include "win/types.h"

namespace auftragdlg {

enum DetailPage { kDetailArticlePage = 0, kDetailPricePage = 1, kDetailCalcPage = 2 };

// The price basis shown for a price by hand.
inline constexpr LONG kBasisByHand = 100;

struct DetailCtx {
    HWND mainWindow = nullptr;
    HWND frame = nullptr;
    tagWUXRECORD* row = nullptr;  // the caller's record of the row
    int rowIndex = -1;
    LONG kind = 0;
    bool manualRow = false;
    bool hasCalcPage = false;  // an offer or order row that the calculation explains
    LONG manual = 0;           // ABFPosManuell as edited
    LONG basis = 0;            // the price basis shown
    Currency divisor;          // of the price unit
    tagWUXRECORD* constants = nullptr;
    Currency shownPrice;  // the unit price at the last refresh
    CArtGrpCombo groups;
    CMECombo units;
    bool editorOpen = false;

    // The calculation page: computed once (the figures then stand in its
    // last column), changed since; what the first computation collected.
    bool calcFirstDone = false;
    bool calcChanged = false;
    Currency metalSurcharge;
    Currency discountPercent, surchargePercent, surchargeTax;

    HWND page(int i) const { return DlgMultiGetDlg(frame, i); }
    tagWUXRECORD* doc() const { return Win().docRec.get(); }
};

// Whether the price basis offers discount tiers.
bool DetailBasisHasTiers(const DetailCtx& c, LONG basis);
// Shows or hides the tier items of the price page by the basis.
void ShowTierItems(DetailCtx& c, LONG basis);

// The calculation page: its lists and figure rows; the basis shown; its
// computation; its events; what it gives the record at write-back.
void SetUpCalcPage(DetailCtx& c);
void ShowCalcBasis(DetailCtx& c, LONG basis);
void ComputeCalcPage(DetailCtx& c);
void CalcPageEvent(DetailCtx& c, int event, const tagDLGEVENTPARAMS& p);
void CalcPageWriteBack(DetailCtx& c);

}  // namespace auftragdlg
