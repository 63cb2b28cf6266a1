#pragma once
// The message box of pages and programs: a prompt of up to three parts
// (a bold heading and two texts, separated by single "@"; "@@" is one "@"),
// the button sets of the system message box in the user's language, an
// icon and a default button, shown through the run time's message box.
#include <optional>
#include <string>
#include <vector>

#include "win/types.h"

namespace scriptdialogs {

// The parts of a prompt: heading, text 1, text 2 (a prompt without a
// single "@" is text 1 alone).
struct PromptParts {
    bool threePart = false;
    std::string heading, text1, text2;
};
PromptParts SplitPrompt(const std::string& prompt);

// The captions of a button set (0 OK … 5 Retry/Cancel) in the language.
std::vector<std::string> ButtonCaptions(long style, int language);

class AccessMessageBox {
public:
    // Shows the box and waits for its answer. Buttons: style in bits 0-2
    // (above 5 counts as 0, then without icon and default button), icon in
    // bits 4-6 (16 stop, 32 question, 48 exclamation, 64 information),
    // default button in bits 8-9. A title not given keeps the last one; an
    // empty title takes the caption of the owner's top-level window.
    void Show(HWND hWndOwner, const std::string& prompt, std::optional<long> buttons = std::nullopt,
              std::optional<std::string> title = std::nullopt);
    // 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No; 0 before
    // the first box.
    long ButtonValue() const { return buttonValue_; }
    const std::string& Title() const { return title_; }

private:
    std::string title_;
    long buttonValue_ = 0;
};

}  // namespace scriptdialogs
