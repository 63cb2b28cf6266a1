#pragma once
// The host's own dialogs as models: the text editor (TextEdit, MemoEdit),
// the text viewer (TextViewFile, protocol windows) and the selection before
// a list print (PrintSelection2). They present through the
// HostDialogPresenter of the process; without one installed, the headless
// responder records every dialog and answers what a test scripted (a
// dialog without a scripted answer is cancelled; a viewer just closes).
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "win/types.h"

namespace qvx {

struct TextEditRequest {
    HWND owner = nullptr;
    std::string title;
    std::string text;              // plain text; paragraphs separated by "\n"
    std::size_t maxLength = 0;     // bytes; 0 without limit
    // The extra button: its caption (tooltip of an image code such as
    // "$I9[145,146]&Textbausteine_") and what pressing it inserts at the
    // cursor (nullopt: nothing). Empty caption: no button.
    std::string buttonCaption;
    std::function<std::optional<std::string>()> pressButton;
};

struct TextViewRequest {
    HWND owner = nullptr;
    std::string title;
    std::string path;   // the file shown
    std::string text;   // its content, UTF-8
    int flags = 0;
};

// The list print's selection: all rows or a range of the sort key, and the
// output.
struct PrintSelectionRequest {
    HWND owner = nullptr;
    std::string title;
    std::string subtitle;
    std::string keyCaption;   // the sort key's field title
    std::string from, to;     // the range as the caller set it (texts)
    bool rangeEditable = false;
};

struct PrintSelectionChoice {
    bool all = false;       // every row, the range ignored
    std::string from, to;   // the range to print (when not all)
    bool preview = true;    // preview first, else straight to the printer
};

class HostDialogPresenter {
public:
    virtual ~HostDialogPresenter() = default;
    // The edited text, or nullopt when the user cancelled.
    virtual std::optional<std::string> editText(const TextEditRequest& request) = 0;
    // Shows the text until the user closes it.
    virtual void viewText(const TextViewRequest& request) = 0;
    // The user's choice, or nullopt when cancelled.
    virtual std::optional<PrintSelectionChoice> printSelection(const PrintSelectionRequest& request) = 0;
};

// Installs the presenter of the process (not owned); null returns to the
// headless one.
void SetHostDialogPresenter(HostDialogPresenter* presenter);
HostDialogPresenter& CurrentHostDialogPresenter();

class ScriptedHostDialogs : public HostDialogPresenter {
public:
    // The next editor is confirmed with this text (after pressing its extra
    // button when pressButton is set; what the button inserts is appended).
    void answerEdit(std::string text, bool pressButton = false);
    // The next editor is cancelled.
    void cancelEdit();
    // The next selection is confirmed with this choice, or cancelled.
    void answerSelection(PrintSelectionChoice choice);
    void cancelSelection();
    void reset();

    struct EditShown {
        TextEditRequest request;
        std::optional<std::string> answer;
    };
    struct SelectionShown {
        PrintSelectionRequest request;
        std::optional<PrintSelectionChoice> answer;
    };
    std::vector<EditShown> edits() const;
    std::vector<TextViewRequest> views() const;
    std::vector<SelectionShown> selections() const;

    std::optional<std::string> editText(const TextEditRequest& request) override;
    void viewText(const TextViewRequest& request) override;
    std::optional<PrintSelectionChoice> printSelection(const PrintSelectionRequest& request) override;

private:
    struct EditAnswer {
        std::optional<std::string> text;
        bool pressButton = false;
    };
    mutable std::mutex m_mutex;
    std::deque<EditAnswer> m_editAnswers;
    std::deque<std::optional<PrintSelectionChoice>> m_selectionAnswers;
    std::vector<EditShown> m_edits;
    std::vector<TextViewRequest> m_views;
    std::vector<SelectionShown> m_selections;
};

// The responder that answers while no presenter is installed.
ScriptedHostDialogs& HeadlessHostDialogs();

}  // namespace qvx
