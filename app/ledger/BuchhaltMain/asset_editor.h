#pragma once
// The edit dialog of the asset list: four pages ("Basisdaten",
// "Eckwerte", "Bewegungsdaten", "Abschreibung") over the asset record, the
// movements table and the depreciation plan. It loads an asset or a copy of
// one, keeps the cells that the asset's state allows editable, follows the
// user's changes (useful life, cost, method, low-value flag), computes the
// plan with the depreciation engine, and saves or deletes an asset with its
// movements, depreciation rows and postings.
//
// Saving is all or nothing: the postings of removed and new movements, the
// depreciation rows, the movements and the asset record are written in one
// transaction that the list's storing of the record ends; a refusal or a
// failure leaves the dialog open and the database as it was. Deleting an
// asset removes its postings (except those of closed or finally printed
// periods, which the user is told stay), its rows and its movements together
// with the record, or nothing.
#include <vector>

#include "BuchhaltMain/asset_history_table.h"
#include "KtFibu3/depreciation_rows.h"
#include "utils/currency.h"
#include "wux/record_ptr.h"

class CBrowser;
struct tagBROWSEREVENTPARAMS;

namespace buchhaltmain {

// The pages of the asset dialog.
enum AssetPage : int { kBase = 0, kKeys = 1, kMoves = 2, kPlan = 3 };

class AssetEditor {
public:
    explicit AssetEditor(HWND mainWindow) : mainWindow_(mainWindow) {}
    // The pages of the edit dialog, in order.
    static void AddPages(CBrowser& list);
    // Whether the event belongs to the edit dialog or the deletion.
    static bool Handles(int event);
    int onEvent(int event, tagBROWSEREVENTPARAMS* p);

private:
    // What the asset held when it was loaded.
    struct Loaded {
        LONG method = 0;
        bool lowValue = false;
        bool notDepreciable = false;
        bool simplified = false;
        bool movable = false;
    };

    HWND page(int number) const;
    int opened(tagBROWSEREVENTPARAMS* p);
    void prepare();
    void load(tagWUXRECORD* asset);
    void loadCopy(tagWUXRECORD* asset);
    void remember(const tagWUXRECORD* asset);
    void showStates(const tagWUXRECORD* asset, bool numbered);
    void showNames();
    void enableRowCommands();
    void showPlan();
    void chooseSpecial(LONG type);
    int clicked(tagBROWSEREVENTPARAMS* p);
    int changed(tagBROWSEREVENTPARAMS* p);
    int lookedUp(tagBROWSEREVENTPARAMS* p);
    int pageShown(tagBROWSEREVENTPARAMS* p);
    void zoom();
    void methodChosen(tagWUXRECORD* browsed);
    int lowValueClicked();
    void costChanged();
    void lifeChanged(tagWUXRECORD* browsed);
    void setEndOfLife(tagWUXRECORD* browsed, LONG life);
    void historyChanged(tagBROWSEREVENTPARAMS* p);
    void additionCellEntered(int row);
    void insertRow();
    void deleteRow(tagWUXRECORD* browsed);
    Currency legalRate() const;
    Currency pageCost() const;
    LONG pageLife() const;
    void setLife(LONG life, BYTE state);
    void lowValueTerms();
    void proposeDecliningRate(LONG life);
    int chosenMethod() const;

    // asset_saving.cpp
    void collect(tagWUXRECORD* browsed);
    bool purchaseDataOk();
    bool masterDataOk();
    bool historyOk();
    bool checkEmpty(WORD field);
    void focus(int pageNumber, WORD item);
    int save(tagWUXRECORD* browsed);
    bool write(tagWUXRECORD* browsed);
    void finishTransaction(bool commit);
    bool addAcquisitionRow();
    int askDeletion(const tagWUXRECORD* asset);
    void deleted(tagWUXRECORD* asset);

    HWND mainWindow_;
    HWND frame_ = nullptr;
    qvx::RecordPtr working_;
    bool copy_ = false;
    LONG copyNumber_ = 0;
    Loaded loaded_;
    LONG keptLife_ = 0;
    Currency keptCost_;
    PERIODE effPeriode_ = 0;
    AuswertungMap plan_;
    bool planComputed_ = false;
    LONG zoomYear_ = 0;
    std::vector<PostingToDelete> removed_;
    bool inTransaction_ = false;
    std::string currencyCode_;
};

}  // namespace buchhaltmain
