#pragma once
// The client's texts in the user's language and its message boxes.
//
// The language is the setting "Ticket\Language" (a Windows language
// identifier: 1031 German, 2057/1033 English, 1036 French, 2070 Portuguese;
// any other primary language gives English, no setting German). It is read
// again for every text, so a change takes effect at the next message.
#include <string>

#include "win/types.h"

namespace ticket {

enum class Language { German, English, French, Portuguese };

// The language the setting selects now.
Language CurrentLanguage();

// The text with that id in the current language; empty for an unknown id.
std::string LoadText(int id);
std::string LoadText(int id, Language language);

// Process-wide caption and owner window of the client's message boxes.
void SetCaption(std::string caption);
const std::string& Caption();
void SetOwnerWindow(HWND owner);
HWND OwnerWindow();

// Shows text id with the caption in force and the message-box style given;
// returns the button chosen.
int ShowMessage(int id, UINT style);
// The same with the text's one "%d" filled with value.
int ShowMessageFormatted(int value, int id, UINT style);
// Shows a text of its own (not from the table) the same way.
int ShowText(const std::string& text, UINT style);

}  // namespace ticket
