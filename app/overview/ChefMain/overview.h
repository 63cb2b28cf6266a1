#pragma once
// The executive overview ("Chefübersicht"): the window "DlgCL" with the tree
// of key-figure items on the left and the result of the selected item on the
// right, the reporting period and the display currency above them.
//
// The tree has five folders: Favoriten, Kenndaten and Listen hold the items
// the user made (kept in the company table *clItem and restored at the next
// opening), Zavi-Daten and ABF-Daten the fixed items of the ledger and of
// order processing, made anew at every opening. The tree owns the item
// objects of its nodes. Items are calculated only when they are selected
// (or drilled into, compared, recalculated) and keep their result until the
// period or the currency changes.
//
// Commands of the menu reach the overview either through the module's
// handler QVX (Command) or, for the commands without a map entry, as click
// events of the window with the command id (Event).
#include <optional>
#include <string>

#include "KtChef/item.h"
#include "controls/treeview.h"
#include "utils/date.h"
#include "win/types.h"

struct tagDLGEVENTPARAMS;

namespace chef {

// Folder ids of *clItem.
inline constexpr LONG kFolderKenndaten = 8;
inline constexpr LONG kFolderFavoriten = 9;
inline constexpr LONG kFolderListen = 10;

// The highest period of the overview's period field.
inline constexpr unsigned kHighestPeriod = 13;

// The period the overview takes for a typed period: a number above the
// highest or below 1 moves on to period 1 of the next year when the previous
// setting was the highest period, back to the highest period of the typed
// year when it was period 1, else to period 1 of the typed year.
PERIODE CorrectedPeriod(PERIODE previous, PERIODE typed, unsigned highest = kHighestPeriod);

// A period as typed, "NN/YYYY"; its number may lie outside the year (the
// overview corrects it). Nothing for text that is no period.
std::optional<PERIODE> TypedPeriod(const std::string& typed);

// The period as text: "Abschluß 2025" for the closing period, else the
// month name and calendar year of its first day ("März 2025").
std::string PeriodText(HWND mainWindow, PERIODE period);

class Overview {
public:
    // Opens the window on the main window and fills the tree; false when the
    // window cannot be opened.
    bool open(HWND mainWindow);
    // Stores the user's items and the settings and closes the window.
    void close();
    bool isOpen() const { return dialog_ != nullptr; }

    HWND dialog() const { return dialog_; }
    HWND tree() const { return tree_; }
    PERIODE period() const { return period_; }
    CCLItem* selectedItem() const { return selected_; }
    CCLItem* displayedItem() const { return displayed_; }
    bool editMode() const { return editMode_; }
    // The folder node of a folder id (8, 9, 10) or of the fixed folders.
    HTREEITEM favoriten() const { return favoriten_; }
    HTREEITEM kenndaten() const { return kenndaten_; }
    HTREEITEM listen() const { return listen_; }
    HTREEITEM zaviDaten() const { return zavi_; }
    HTREEITEM abfDaten() const { return abf_; }

    // The command of the module's handler; 1 for the options, else 0.
    LONG command(UINT id);
    // An event of the window; 1 when handled.
    int event(int kind, tagDLGEVENTPARAMS* params);

    // The node chosen in the tree (selecting, calculating and showing it).
    void selectNode(HTREEITEM node);
    // Takes the period typed into the period field.
    void enterPeriod();
    // Discards every result and recalculates the selected item.
    void recalculateAll();
    // The search text and the search from the selected node; false when
    // nothing was found (the user was told).
    void setSearchText(const std::string& text) { search_ = text; }
    bool findNext();

private:
    void insertFolders();
    HTREEITEM insertFolder(UINT text);
    void insertFixedItems();
    void loadItems();
    void saveItems(HTREEITEM folder, LONG folderId);
    HTREEITEM insertItem(CCLItem* item, HTREEITEM parent, HTREEITEM after, const std::string& text);
    ktchef::ItemWindows windows() const;
    int currency() const;
    // Calculates the item for the settings period and shows it; false when
    // it has no result.
    bool show(CCLItem* item);
    // Draws the item and shows the window it drew into.
    void draw(CCLItem* item);
    void updateCommands(CCLItem* item);
    // Whether the view type (1 to 6) and the export command can be chosen
    // for the item, in the menu and in the context menu alike.
    static bool viewOffered(CCLItem& item, unsigned type);
    static bool exportOffered(CCLItem& item, UINT id);
    // The context menu of the displayed item's result; row is the result
    // row it was opened on (-1 for none), the row "Details" drills into.
    void contextMenu(int row);
    // A click on the chart: the status text of the point, or (right
    // button) the context menu.
    void chartClicked();
    // The status text of the chart's point under the mouse.
    void showPointStatus();
    // After the splitter bar moved: the tree ends beside the bar, the
    // result side starts beside it; the outer edges stay.
    void layoutWindows();
    // A node text the user edited: the title of a formula or list item;
    // false (the text is refused) for every other node.
    bool renameNode(HTREEITEM node, const char* text);
    // F2: the displayed item's node text is edited in place.
    void editNodeText();
    void enableCommand(UINT id, bool on);
    void checkCommand(UINT id, bool on);
    void showPeriod();

    void newItem();
    void addFavourite();
    void deleteSelected();
    void toggleEditMode();
    void addMember();
    void toggleComparison();
    void back();
    void drillDown(unsigned direction);
    void setViewType(unsigned type);
    void toggleStyle(unsigned bit);
    void exportFile(UINT id);
    void find();

    HWND main_ = nullptr;
    HWND dialog_ = nullptr;
    HWND tree_ = nullptr;
    HTREEITEM favoriten_ = nullptr, kenndaten_ = nullptr, listen_ = nullptr, zavi_ = nullptr, abf_ = nullptr;
    PERIODE period_ = 0;
    CCLItem* selected_ = nullptr;
    CCLItem* displayed_ = nullptr;
    CCLItem* edited_ = nullptr;
    bool editMode_ = false;
    std::string search_;
    int drillRow_ = -1;
};

// The overview of the running program (one per module).
Overview& TheOverview();

}  // namespace chef
