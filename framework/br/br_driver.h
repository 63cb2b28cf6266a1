#pragma once
// Headless driving of browse lists, for tests and programs without a
// screen.
//
// A BrowseDriver acts on one open list as a user would: it reads the title,
// the columns and the rows shown, moves and scrolls, types a search text,
// marks rows, picks a node of the tree, runs the toolbar's commands (new,
// change and copy open the edit dialog, which the dialog engine's scripts
// drive: dlg/dlg_driver.h), chooses a row and closes the list. An action
// that a user could not take (a command not offered, off or hidden; a row
// outside the list) answers false with the reason in error(); so does a
// command whose action did not go through (the dialog cancelled, the
// deletion refused or not confirmed).
//
// While no Qt presenter is installed, BrowserDo runs the script queued for
// the list's name (ScriptBrowser); a list its script leaves running (or
// that has none) is closed with code 0 and reported in HeadlessBrowseRuns().
// Message boxes are answered by the headless responder of utils/msgbox.h.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "br/br.h"
#include "utils/msgbox.h"

namespace qvx {

namespace br {
class Browser;
}

class BrowseDriver {
public:
    explicit BrowseDriver(HBROWSER browser);

    bool valid() const;
    HBROWSER window() const { return m_browser; }
    const std::string& error() const { return m_error; }

    // What the list shows. Rows count from 0 in the list's order; the view
    // shows pageSize() rows from top().
    std::string title() const;
    std::vector<std::string> columnTitles() const;  // the visible columns
    long rowCount() const;
    std::vector<std::string> rowTexts(long row) const;  // the visible columns
    std::string cell(long row, WORD column) const;      // by column id
    int rowLevel(long row) const;                       // depth in a tree list
    std::vector<std::vector<std::string>> visibleRows() const;
    long current() const;
    long top() const { return m_top; }
    int pageSize() const { return m_page; }
    void setPageSize(int rows);
    std::string memo() const;
    std::string searchCaption() const;
    std::vector<WORD> commands() const;  // visible commands, in toolbar order
    std::string commandText(WORD id) const;
    bool commandEnabled(WORD id) const;
    bool commandChecked(WORD id) const;  // a menu entry marked as the choice
    std::vector<std::string> treeNodes() const;
    std::vector<long> marked() const;
    bool running() const;
    bool ended() const;
    int endCode() const;

    // Moving.
    bool select(long row);
    bool lineDown();
    bool lineUp();
    bool pageDown();
    bool pageUp();
    bool home();
    bool end();
    // Typing into the search field (alpha: the second search field).
    bool search(std::string_view text, bool alpha = false);
    bool mark(long row);
    bool selectNode(int index);  // -1: all rows
    bool showFavourites(bool only);

    // Commands.
    bool command(WORD id);
    bool doubleClick(long row);
    bool newRow() { return command(BRCMD_NEW); }
    bool editRow() { return command(BRCMD_EDIT); }
    bool copyRow() { return command(BRCMD_COPY); }
    bool deleteRow() { return command(BRCMD_DELETE); }
    bool print() { return command(BRCMD_PRINT); }
    bool choose() { return command(BRCMD_CHOOSE); }
    bool close() { return command(BRCMD_CLOSE); }

    // Message boxes.
    static void answer(int button);
    std::vector<ScriptedResponder::Shown> messages() const;

private:
    br::Browser* model() const;
    bool result(bool ok, const std::string& what);
    void follow();  // keeps the current row in view

    HBROWSER m_browser;
    long m_top = 0;
    int m_page = 20;
    std::size_t m_messagesBefore;
    std::string m_error;
};

using BrowseScript = std::function<void(BrowseDriver&)>;

// Queues a script for the next run of the list named so (the browse name,
// without regard to case). Scripts of one name run in the order queued.
void ScriptBrowser(std::string name, BrowseScript script);
void ClearBrowseScripts();
std::size_t PendingBrowseScripts();

struct HeadlessBrowseRun {
    std::string name;
    bool scripted = false;
    bool leftRunning = false;  // the run had to be closed
    int endCode = 0;
};
std::vector<HeadlessBrowseRun> HeadlessBrowseRuns();
void ClearHeadlessBrowseRuns();

}  // namespace qvx
