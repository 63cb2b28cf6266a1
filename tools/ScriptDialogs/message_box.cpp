/*
 * Builds and shows a message box from a prompt, a button code and a title. Show splits the code
 * into bit groups, lets SplitPrompt cut the prompt at "@" into a heading and two texts, takes the
 * captions from ButtonCaptions and keeps the answer in buttonValue_.
 */
#include "ScriptDialogs/message_box.h"

#include "ScriptDialogs/script_dialogs.h"
#include "utils/msgbox.h"
#include "win/window.h"

namespace scriptdialogs {

// A doubled "@" is a literal one and a single "@" starts a new part. "a@@b@c" gives the heading
// "a@b", text1 "c" and an empty text2; a prompt without a single "@" goes wholly into text1.
PromptParts SplitPrompt(const std::string& prompt)
{
    PromptParts parts;
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] != '@') {
            pieces.back() += prompt[i];
        } else if (i + 1 < prompt.size() && prompt[i + 1] == '@') {
            pieces.back() += '@';
            ++i;
        } else {
            pieces.emplace_back();
        }
    }
    parts.threePart = pieces.size() > 1;
    if (!parts.threePart) {
        parts.text1 = pieces[0];
        return parts;
    }
    // Parts after a third "@" are dropped.
    pieces.resize(3);
    parts.heading = pieces[0];
    parts.text1 = pieces[1];
    parts.text2 = pieces[2];
    return parts;
}

std::vector<std::string> ButtonCaptions(long style, int language)
{
    const bool de = language == 7;
    const std::string ok = "OK", cancel = de ? "Abbrechen" : "Cancel", abort = de ? "Abbruch" : "Abort",
                      retry = de ? "&Wiederholen" : "&Retry", ignore = de ? "&Ignorieren" : "&Ignore",
                      yes = de ? "&Ja" : "&Yes", no = de ? "&Nein" : "&No";
    switch (style) {
    case 1: return {ok, cancel};
    case 2: return {abort, retry, ignore};
    case 3: return {yes, no, cancel};
    case 4: return {yes, no};
    case 5: return {retry, cancel};
    default: return {ok};
    }
}

void AccessMessageBox::Show(HWND hWndOwner, const std::string& prompt, std::optional<long> buttons,
                            std::optional<std::string> title)
{
    long style = 0, icon = 0, defaultButton = 0;
    if (buttons) {
        style = *buttons & 0x7;
        // Styles 6 and 7 fall back to a lone OK button and also lose icon and default button. A
        // value of 0x124 gives style 4, icon 0x20 and default button 0x100.
        if (style > 5)
            style = 0;
        else
            icon = *buttons & 0x70, defaultButton = *buttons & 0x300;
    }
    if (title) title_ = *title;
    // title_ outlives the call: without a new title the last one is used again, and the window
    // text is fetched only while it is empty.
    if (title_.empty()) title_ = GetWindowText(GetTopLevelWindow(hWndOwner));

    qvx::MessageBoxRequest request;
    request.owner = hWndOwner;
    request.caption = title_;
    request.style = static_cast<UINT>(style | icon | defaultButton);
    const PromptParts parts = SplitPrompt(prompt);
    const auto add = [&](const std::string& text, qvx::MsgFont font) {
        // An empty part adds no line, so a prompt without a heading leaves no gap.
        if (text.empty()) return;
        qvx::MsgLine line;
        line.runs.push_back({text, font});
        request.layout.lines.push_back(std::move(line));
    };
    add(parts.heading, qvx::MsgFont::Strong);
    add(parts.text1, qvx::MsgFont::Normal);
    add(parts.text2, qvx::MsgFont::Normal);
    request.buttonTexts = ButtonCaptions(style, UserLanguage());
    buttonValue_ = qvx::showMessageRequest(std::move(request));
}

}  // namespace scriptdialogs
