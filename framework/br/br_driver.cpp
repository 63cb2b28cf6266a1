// Headless browse lists: the driver, the scripts and the presenter that
// runs them.
#include "br/br_driver.h"

#include <algorithm>
#include <deque>
#include <map>

#include "br/browser.h"
#include "utils/strings.h"

namespace qvx {

namespace {

// State shared by the whole headless side: pending scripts keyed by the upper-case browse name,
// each name with its own first-in, first-out queue, and the runs recorded so far, which grow until
// ClearHeadlessBrowseRuns().
struct ScriptQueue {
    std::map<std::string, std::deque<BrowseScript>> byName;
    std::vector<HeadlessBrowseRun> runs;
};

ScriptQueue& scripts()
{
    static ScriptQueue q;
    return q;
}

// Plays the user for one run: it takes the next script of the list's name, lets it act through a
// BrowseDriver, makes sure the list has ended and records the outcome.
class HeadlessPresenter : public br::BrowsePresenter {
public:
    void run(br::Browser& b) override
    {
        HeadlessBrowseRun record;
        record.name = b.name();
        // The lookup creates an empty queue for a name seen for the first time.
        // PendingBrowseScripts() adds up queue sizes, so such entries count as nothing.
        auto& queue = scripts().byName[asciiUpper(b.name())];
        if (!queue.empty()) {
            // The script leaves the queue before it runs. A script that opens a list of the same
            // name then gets the next one, and ClearBrowseScripts() called from inside a script
            // does not destroy the function being executed.
            BrowseScript script = std::move(queue.front());
            queue.pop_front();
            record.scripted = true;
            BrowseDriver driver(b.window());
            script(driver);
        }
        record.leftRunning = !b.ended();
        // A list that its script has ended keeps its code, for example 1 from choosing; code 0 is
        // set just for one left open. leftRunning must be noted before this, since end() changes
        // what ended() says.
        if (!b.ended()) b.end(0);
        record.endCode = b.endCode();
        scripts().runs.push_back(record);
    }
};

}  // namespace

namespace br {

BrowsePresenter& HeadlessBrowsePresenter()
{
    static HeadlessPresenter presenter;
    return presenter;
}

}  // namespace br

void ScriptBrowser(std::string name, BrowseScript script)
{
    scripts().byName[asciiUpper(name)].push_back(std::move(script));
}

void ClearBrowseScripts() { scripts().byName.clear(); }

std::size_t PendingBrowseScripts()
{
    std::size_t n = 0;
    for (const auto& [name, queue] : scripts().byName) n += queue.size();
    return n;
}

std::vector<HeadlessBrowseRun> HeadlessBrowseRuns() { return scripts().runs; }

void ClearHeadlessBrowseRuns() { scripts().runs.clear(); }

// ------------------------------------------------------------ driver

BrowseDriver::BrowseDriver(HBROWSER browser)
    : m_browser(browser), m_messagesBefore(HeadlessMessages().shown().size())
{
    if (br::Browser* b = model()) {
        // Starts with the current row about mid-page: with 20 rows to a page and row 50 current,
        // the top is 40. Without a current row (-1) the top is 0; follow() then trims it to the
        // end of the list.
        m_top = std::max(0L, b->current() - m_page / 2);
        follow();
    }
}

// The list is looked up by its handle on each call and no pointer is kept, so a driver that
// outlives its list finds null instead of a dangling object.
br::Browser* BrowseDriver::model() const { return br::BrowserOf(m_browser); }

bool BrowseDriver::valid() const { return model() != nullptr; }

// The common exit of the actions: success clears the error of the action before, failure stores
// the reason, and the view follows the current row in both cases.
bool BrowseDriver::result(bool ok, const std::string& what)
{
    m_error = ok ? std::string() : what;
    follow();
    return ok;
}

void BrowseDriver::follow()
{
    br::Browser* b = model();
    if (!b) return;
    const long n = std::max(0L, b->rowCount());
    const long cur = b->current();
    // Moves the view no further than needed. With top 0 and a page of 20, row 25 gives top 6,
    // which shows rows 6 to 25; going up, the current row becomes the top one.
    if (cur >= 0 && cur < m_top) m_top = cur;
    if (cur >= m_top + m_page) m_top = cur - m_page + 1;
    // The inner maximum keeps the upper bound from falling below 0 when the list is shorter than a
    // page, as std::clamp needs ordered bounds.
    m_top = std::clamp(m_top, 0L, std::max(0L, n - m_page));
}

void BrowseDriver::setPageSize(int rows)
{
    m_page = std::max(1, rows);
    follow();
}

std::string BrowseDriver::title() const
{
    br::Browser* b = model();
    return b ? b->title() : std::string();
}

std::vector<std::string> BrowseDriver::columnTitles() const
{
    std::vector<std::string> out;
    if (br::Browser* b = model())
        for (const br::Column& c : b->columns())
            if (!c.hidden) out.push_back(c.title);
    return out;
}

long BrowseDriver::rowCount() const
{
    br::Browser* b = model();
    return b ? b->rowCount() : -1;
}

std::vector<std::string> BrowseDriver::rowTexts(long row) const
{
    std::vector<std::string> out;
    br::Browser* b = model();
    const br::ListRow* r = b ? b->row(row) : nullptr;
    if (!r) return out;
    // A row carries one text per column, hidden ones included, so the column's index is also the
    // index of its text.
    for (size_t i = 0; i < b->columns().size(); ++i)
        if (!b->columns()[i].hidden) out.push_back(r->texts[i]);
    return out;
}

std::string BrowseDriver::cell(long row, WORD column) const
{
    br::Browser* b = model();
    const br::ListRow* r = b ? b->row(row) : nullptr;
    if (!r) return {};
    for (size_t i = 0; i < b->columns().size(); ++i)
        if (b->columns()[i].id == column) return r->texts[i];
    return {};
}

int BrowseDriver::rowLevel(long row) const
{
    br::Browser* b = model();
    const br::ListRow* r = b ? b->row(row) : nullptr;
    return r ? r->level : -1;
}

std::vector<std::vector<std::string>> BrowseDriver::visibleRows() const
{
    std::vector<std::vector<std::string>> out;
    const long n = rowCount();
    for (long i = m_top; i < n && i < m_top + m_page; ++i) out.push_back(rowTexts(i));
    return out;
}

long BrowseDriver::current() const
{
    br::Browser* b = model();
    return b ? b->current() : -1;
}

std::string BrowseDriver::memo() const
{
    br::Browser* b = model();
    return b ? b->memoText() : std::string();
}

std::string BrowseDriver::searchCaption() const
{
    br::Browser* b = model();
    return b ? b->searchCaption() : std::string();
}

std::vector<WORD> BrowseDriver::commands() const
{
    std::vector<WORD> out;
    if (br::Browser* b = model())
        for (const br::Command& c : b->commands())
            if (c.visible) out.push_back(c.id);
    return out;
}

std::string BrowseDriver::commandText(WORD id) const
{
    br::Browser* b = model();
    const br::Command* c = b ? b->command(id) : nullptr;
    return c ? c->text : std::string();
}

bool BrowseDriver::commandEnabled(WORD id) const
{
    br::Browser* b = model();
    return b && b->commandUsable(id);
}

bool BrowseDriver::commandChecked(WORD id) const
{
    br::Browser* b = model();
    const br::Command* c = b ? b->command(id) : nullptr;
    return c && c->checked;
}

std::vector<std::string> BrowseDriver::treeNodes() const
{
    std::vector<std::string> out;
    if (br::Browser* b = model())
        for (const br::TreeNode& n : b->treeNodes()) out.push_back(std::string(static_cast<size_t>(n.level) * 2, ' ') + n.text);
    return out;
}

std::vector<long> BrowseDriver::marked() const
{
    br::Browser* b = model();
    return b ? b->markedRows() : std::vector<long>{};
}

bool BrowseDriver::running() const
{
    br::Browser* b = model();
    return b && b->running() && !b->ended();
}

// A list that no longer exists counts as ended, with endCode() 0, so a script can ask this after
// closing without a check of valid().
bool BrowseDriver::ended() const
{
    br::Browser* b = model();
    return !b || b->ended();
}

int BrowseDriver::endCode() const
{
    br::Browser* b = model();
    return b ? b->endCode() : 0;
}

bool BrowseDriver::select(long row)
{
    br::Browser* b = model();
    if (!b) return result(false, "keine Liste");
    // The range must be checked here because setCurrent() clamps: row 99 of a list of 10 would
    // otherwise select row 9 and report success.
    if (row < 0 || row >= b->rowCount()) return result(false, "Zeile " + std::to_string(row) + " nicht in der Liste");
    return result(b->setCurrent(row), "Zeile nicht lesbar");
}

// At the last row this asks for a row past the end, so select() refuses it and the current row
// stays.
bool BrowseDriver::lineDown() { return select(current() + 1); }

bool BrowseDriver::lineUp() { return select(current() - 1); }

bool BrowseDriver::pageDown()
{
    const long n = rowCount();
    if (n <= 0) return result(false, "die Liste ist leer");
    // The view moves first, then the row, so both advance by a page. With 50 rows, a page of 20,
    // top 20 and row 25 current, the top becomes 30 and the current row 45.
    m_top = std::min(m_top + m_page, std::max(0L, n - m_page));
    return select(std::min(current() + m_page, n - 1));
}

bool BrowseDriver::pageUp()
{
    if (rowCount() <= 0) return result(false, "die Liste ist leer");
    m_top = std::max(0L, m_top - m_page);
    return select(std::max(current() - m_page, 0L));
}

bool BrowseDriver::home() { return rowCount() > 0 ? select(0) : result(false, "die Liste ist leer"); }

bool BrowseDriver::end() { return rowCount() > 0 ? select(rowCount() - 1) : result(false, "die Liste ist leer"); }

bool BrowseDriver::search(std::string_view text, bool alpha)
{
    br::Browser* b = model();
    if (!b) return result(false, "keine Liste");
    // Without BRF_SEARCH the list has no main search field; the second search depends on its alpha
    // field alone.
    if (!b->allows(BRF_SEARCH) && !alpha) return result(false, "die Liste hat kein Suchfeld");
    if (alpha && !b->alphaField()) return result(false, "die Liste hat keine zweite Suche");
    return result(b->search(std::string(text), alpha), "nichts gefunden");
}

bool BrowseDriver::mark(long row)
{
    br::Browser* b = model();
    return result(b && b->toggleMark(row), "die Zeile kann nicht markiert werden");
}

bool BrowseDriver::selectNode(int index)
{
    br::Browser* b = model();
    return result(b && b->selectNode(index), "kein solcher Knoten");
}

bool BrowseDriver::showFavourites(bool only)
{
    br::Browser* b = model();
    return result(b && b->showFavouritesOnly(only), "die Liste hat keine Favoriten");
}

bool BrowseDriver::command(WORD id)
{
    br::Browser* b = model();
    if (!b) return result(false, "keine Liste");
    // Asked before running so that the error tells a command that is not offered from one that was
    // offered but did not go through.
    if (!b->commandUsable(id)) return result(false, "Befehl " + std::to_string(id) + " nicht verfügbar");
    return result(b->runCommand(id), "Befehl " + std::to_string(id) + " nicht ausgeführt");
}

bool BrowseDriver::doubleClick(long row)
{
    // On failure select() has already set the reason in error(), which must not be overwritten
    // here.
    if (!select(row)) return false;
    br::Browser* b = model();
    return result(b->activate(), "der Doppelklick bewirkt nichts");
}

void BrowseDriver::answer(int button) { HeadlessMessages().answer(button); }

std::vector<ScriptedResponder::Shown> BrowseDriver::messages() const
{
    std::vector<ScriptedResponder::Shown> all = HeadlessMessages().shown();
    // Shows just the messages since this driver was made: with 3 before and 5 now, the last two.
    // If the shared list has been emptied meanwhile and is no longer than the old count, there is
    // nothing to return.
    if (m_messagesBefore >= all.size()) return {};
    return {all.begin() + static_cast<long>(m_messagesBefore), all.end()};
}

}  // namespace qvx
