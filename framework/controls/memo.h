#pragma once
// The memo editor: the container "QVXRichEdit32" holds the inner rich-text
// editor "QVXREIntern32" (control id 1002) and, on request, the formatting
// toolbar "RichEditTb" (id 5024): font name and size, bold, italic,
// underline, colour and alignment, a context menu (620), opening and saving
// RTF and text files, the tab-stop dialog (602), and the user's memo font
// from the profile ("Memofont", "MemofontLF"). Both windows take a format
// mask in their window text; both answer class code 28.
//
// The inner editor holds its text as a rich-text document; memo values
// (type 18) go in and out as RTF run-time strings, texts (type 12) as
// plain text. The screen side edits the document in its widget and hands
// it back (pullFromView) before the editor reads it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"
#include "controls/listview_common.h"
#include "controls/memo_document.h"
#include "res/menu.h"
#include "rtf/document.h"

inline constexpr const char* kMemoClassName = qvx::kMemoClass.name;

// Ids of the memo's windows, commands and resources.
enum : WORD {
    MEMO_EDITOR_ID = 1002,
    MEMO_TOOLBAR_ID = 5024,
    MEMO_CMD_OPEN = 5025,
    MEMO_CMD_SAVEAS = 5026,
    MEMO_CMD_TEXTMODULES = 5027,
    MEMO_CMD_TABSTOPS = 5030,
    MEMO_CMD_COLOR = 5039,
    MEMO_FONTNAME = 5040,
    MEMO_FONTSIZE = 5041,
    MEMO_CMD_BOLD = 5042,
    MEMO_CMD_ITALIC = 5043,
    MEMO_CMD_UNDERLINE = 5044,
    MEMO_CMD_LEFT = 5045,
    MEMO_CMD_RIGHT = 5046,
    MEMO_CMD_CENTER = 5047,
    MEMO_CMD_ACCEPT = 1,
    MEMO_MENU = 620,
    MEMO_TABDIALOG = 602,
    MEMO_TABDIALOG_EDIT = 1000,
    MEMO_TABDIALOG_LIST = 1001,
    MEMO_TABDIALOG_SET = 1013,
    MEMO_TABDIALOG_DELETE = 1014,
    MEMO_TABDIALOG_CLEAR = 1015,
};

// Strings of the control library.
enum : UINT {
    IDS_MEMO_LOADERROR = 650,  // "Fehler beim Laden der Datei !"
    IDS_MEMO_SAVEERROR = 651,  // "Fehler beim Speichern der Datei !"
    IDS_MEMO_OPENTITLE = 652,  // "Datei öffnen"
    IDS_MEMO_SAVETITLE = 653,  // "Datei speichern"
};

// Option bits of message 1321.
enum : DWORD {
    MEMO_OPT_TOOLBAR = 1,
    MEMO_OPT_KEEPSELECTION = 2,
    MEMO_OPT_VSCROLL = 4,
    MEMO_OPT_HSCROLL = 8,
    MEMO_OPT_TEXTMODULES = 32,  // the text-module command replaces save-as
};
enum : UINT {
    QM_MEMOOPTIONS = 1321,  // wParam 1 sets, 0 clears the bits in lParam
};

// Largest text of a memo, in characters.
inline constexpr std::size_t kMemoMaxChars = 250000;

// The inner editor of a memo container.
HWND RichEditGetControl(HWND memo);

namespace qvx {

// The tab-stop dialog: positions listed in centimetres.
class MemoTabStopDialog {
public:
    explicit MemoTabStopDialog(const std::vector<int>& twips);

    std::string edit;                 // the position typed ("&Tabstop-Position:")
    std::vector<std::string> list;    // the positions set, as "2,5 cm"
    int selected = -1;

    // "S&etzen": a nonzero position from the edit joins the list (unless it
    // is there) and is selected; the edit is emptied. False (nothing
    // changes) for text that is no position.
    bool set();
    // "Lösche&n": removes the selected entry.
    void remove();
    // "&Alle löschen".
    void removeAll();
    // The listed positions for OK: twips, ascending, at most 32.
    std::vector<int> result() const;
};

// A font as the font dialog chooses it: the size in tenths of a point.
struct MemoFontChoice {
    std::string face;
    int pointTenths = 80;
    int weight = 400;
    bool italic = false;
    bool underline = false;
};

// Dialogs the memo and the program options open; the screen side installs
// its own. Without one every dialog counts as cancelled.
class MemoDialogs {
public:
    virtual ~MemoDialogs() = default;
    // Runs the tab-stop dialog on the model; true for OK.
    virtual bool tabStops(HWND owner, MemoTabStopDialog& dialog) = 0;
    // A colour (COLORREF), starting from `initial`; nothing when cancelled.
    virtual std::optional<DWORD> color(HWND owner, DWORD initial) = 0;
    // A screen font of `minPoints` to `maxPoints` points, starting from
    // `initial`; nothing when cancelled.
    virtual std::optional<MemoFontChoice> font(HWND /*owner*/, const MemoFontChoice& /*initial*/, int /*minPoints*/,
                                               int /*maxPoints*/)
    {
        return std::nullopt;
    }
};
void SetMemoDialogs(MemoDialogs* dialogs);
MemoDialogs* GetMemoDialogs();

// A font family of the font-name list.
struct MemoFontFamily {
    std::string face;
    int charset = 0;
    RtfFontFamily family = RtfFontFamily::Nil;
    int pitch = 0;
};
// The families of the printer (or the screen); the screen side installs
// its list. Headless: Arial, Courier New and Times New Roman.
void SetMemoFontFamilies(std::function<std::vector<MemoFontFamily>()> provider);
std::vector<MemoFontFamily> MemoFontFamilies();

// The size list of the toolbar: 8 to 72 points.
const std::vector<int>& MemoFontSizes();

// The memo font of the profile of the window's participant.
RtfCharFormat ProfileMemoFormat(HWND hwnd);

class MemoEditor : public Control {
public:
    explicit MemoEditor(const ControlCreate& create);
    ~MemoEditor() override;

    DWORD format() const { return format_; }
    bool readOnly() const { return readOnly_; }
    // The container's parent is a table grid.
    bool inGrid() const;

    // The document (asks the screen side for its edits first).
    const RtfDocument& document();
    // The document as the control holds it, for the screen side to show.
    const RtfDocument& currentDocument() const { return doc_; }
    // A new document from the program; the view shows it.
    void setDocument(RtfDocument doc);
    // The screen side's edits; `modified` sets the modified flag.
    void takeFromView(RtfDocument doc, bool modified = true);
    std::function<void()> pullFromView;
    // The screen side inserts typed text itself (so that it can be undone);
    // false when it cannot.
    std::function<bool(std::string_view text)> viewInsert;

    std::size_t selStart() const { return selStart_; }
    std::size_t selEnd() const { return selEnd_; }
    void setSelection(std::size_t from, std::size_t to);
    // The screen side moved the selection: the container's toolbar follows.
    void selectionChanged(std::size_t from, std::size_t to);

    const RtfCharFormat& memoFormat() const { return memoFormat_; }
    // The memo font: the default format and the format of the whole text.
    void applyMemoFormat(const RtfCharFormat& format);

    // Inserts plain text at the selection in the format there (undoable on
    // the screen side); false when read-only or past the size limit.
    bool insertText(std::string_view text);

    bool modifiedFlag() const override { return modified_; }
    void setModified(bool on) { modified_ = on; }

    LRESULT putValue(int type, const void* value);
    LRESULT getValue(int type, void* value, std::size_t textSize);

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    void applyMask();
    void setFromText(std::string_view text);

    DWORD format_ = 0;
    bool readOnly_ = false;
    bool modified_ = false;
    RtfDocument doc_;
    RtfCharFormat memoFormat_;
    std::size_t selStart_ = 0;
    std::size_t selEnd_ = 0;
};

class MemoControl : public Control {
public:
    explicit MemoControl(const ControlCreate& create);
    ~MemoControl() override;

    DWORD format() const { return format_; }
    DWORD options() const { return options_; }
    void setOptions(DWORD bits, bool on);
    HWND editorWindow() const { return editor_; }
    MemoEditor* editor() const;
    HWND toolbarWindow() const { return toolbar_; }
    // Creates the toolbar once: items hidden by option 32, memo font, font
    // lists. False when the toolbar cannot be made.
    bool createToolbar();
    const std::vector<MemoFontFamily>& fontFamilies() const { return fonts_; }

    // A toolbar or menu command (lParam 0: from the menu). Returns 1 when
    // the command was the memo's.
    LRESULT command(WORD id, WORD code, bool fromMenu);
    // The toolbar shows the selection's format.
    void updateToolbar();

    // The context menu: menu 620 with the format items checked, item 1 only
    // when the dialog has an item 1, item 5027 only with option 32, and
    // where it opens (the caret when the message has no position).
    Menu contextMenu() const;
    struct Point {
        int x = 0, y = 0;
    };
    std::function<void(const Menu& menu, Point at)> onContextMenu;
    // Screen position of the caret (for the context menu without position).
    std::function<Point()> caretPosition;

    bool openFile();
    bool saveFile();
    bool editTabStops();
    bool chooseColor();

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    void applyChar(const std::function<void(RtfCharFormat&)>& change);
    void applyParagraph(const std::function<void(RtfParagraph&)>& change);
    bool toolbarChecked(WORD id) const;
    HWND acceptTarget() const;
    std::string savePath() const;
    void storeSavePath(const std::string& file) const;

    DWORD format_ = 0;
    DWORD options_ = 0;
    bool readOnlyCreation_ = false;
    HWND editor_ = nullptr;
    HWND toolbar_ = nullptr;
    std::vector<MemoFontFamily> fonts_;
};

HWND CreateMemoControl(const ControlCreate& create);

}  // namespace qvx
