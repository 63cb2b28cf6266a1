#pragma once
// The host's application set-up and what it reads from an application
// definition library: which module library each module number of an
// application stands for, the fixed strings, and the status-bar layout.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace qvx {

// One application of the host: its definition library and the module
// libraries bound to the module numbers of its command maps and task trees.
struct HostApplication {
    std::string library;     // application definition ("KtrWin", "Zavi", ...)
    std::string rightsName;  // name in the host's module table ("FIBU", ...)
    std::uint16_t kind = 0;  // module-table kind; 2 carries rights
    std::string displayName; // shown in the rights lists; empty: the short title
    std::vector<std::string> rightNames;
    std::map<std::uint16_t, std::string> modules;  // module number -> library
};

// The suite's applications. The first is the suite itself (KtrWin), whose
// rights are word 0; the applications that carry rights follow in the order
// of their rights words (FIBU 1, ABF 2, BEST 3, KABU 4, ZVK 5, CHEFDEF 6).
std::vector<HostApplication> SuiteApplications();

// Fixed string ids of an application definition.
enum : UINT {
    APPSTR_SHORT_TITLE = 20,
    APPSTR_TITLE = 21,
    APPSTR_VERSION = 22,
    APPSTR_SHORT_NAME = 90,
    APPSTR_TOOLBAR = 96,
    APPSTR_STATUS = 97,
    APPSTR_MENU = 98,
};

// A string of the library; empty when it has none.
std::string AppString(HINSTANCE library, UINT id);
// The application's short name (string 90), else the library's name.
std::string AppShortName(HINSTANCE library);
// The window caption: string 21, else 20, else the library's name.
std::string AppTitle(HINSTANCE library);

// A menu or task-tree caption as shown without its mnemonic marks
// ("S&chließen" -> "Schließen", "&&" -> "&") and without the accelerator
// text after a tab.
std::string StripMnemonic(std::string_view caption);

// The caption of an image button text: "$A$I9[58,59]&Bearbeiten..._" gives
// "&Bearbeiten..."; a text without image code is returned without its
// closing '_'.
std::string ImageButtonCaption(std::string_view text);

}  // namespace qvx
