/*
 * Supplies the suite's table of applications and reads titles, short names and captions for the
 * host. The name lookups try the strings of a definition library in turn and end at the module's
 * own name, while the two caption functions work on plain text and need no library.
 */
#include "host/application.h"

#include "win/module.h"

namespace qvx {

// The order carries meaning: HostFrame takes the first entry as the main application and counts
// rights words over the entries with rights, so inserting or moving one of kind 2 shifts the
// rights of those after it.
std::vector<HostApplication> SuiteApplications()
{
    // RegieDialog and AktuellMain build the windows of the navigator and the
    // start page; the host opens them with the application, so they get the
    // numbers that the command maps leave free.
    return {
        {"KtrWin", "KTSYS", 0, "", {}, {{11, "KtSys"}}},
        {"Zavi", "FIBU", 2, "", {}, {{11, "BuchhaltMain"}, {12, "BuchhaltDialog"}}},
        {"Abf", "ABF", 2, "", {}, {{12, "AuftragMain"}, {13, "AuftragDialog"}, {14, "AuftragReport"}}},
        {"Zudi", "BEST", 2, "", {}, {{12, "BestellMain"}, {13, "BestellDialog"}, {14, "BestellReport"}}},
        {"Kabu", "KABU", 2, "", {}, {{12, "KasseMain"}, {13, "KasseDialog"}, {14, "KasseReport"}}},
        {"Zvk", "ZVK", 2, "", {}, {{12, "ZahlungMain"}, {13, "ZahlungDialog"}}},
        {"ChefDef", "CHEFDEF", 2, "", {}, {{11, "ChefMain"}}},
        {"Aktuell", "AKTUELL", 0, "", {}, {{11, "AktuellMain"}}},
        {"Regie", "REGIE", 0, "", {}, {{11, "RegieMain"}, {12, "RegieDialog"}}},
    };
}

std::string AppString(HINSTANCE library, UINT id)
{
    const std::string* s = ModuleFindString(library, id);
    return s ? *s : std::string();
}

std::string AppShortName(HINSTANCE library)
{
    std::string s = AppString(library, APPSTR_SHORT_NAME);
    return s.empty() ? ModuleName(library) : s;
}

std::string AppTitle(HINSTANCE library)
{
    for (UINT id : {APPSTR_TITLE, APPSTR_SHORT_TITLE}) {
        std::string s = AppString(library, id);
        if (!s.empty()) return s;
    }
    return ModuleName(library);
}

std::string StripMnemonic(std::string_view caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        char c = caption[i];
        if (c == '\t') break;
        if (c == '&') {
            // "A&&B&" becomes "A&B": the pair gives one sign and its second half is skipped, a
            // single or final one vanishes.
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += c;
    }
    return out;
}

std::string ImageButtonCaption(std::string_view s)
{
    if (s.starts_with("$A")) s.remove_prefix(2);
    if (s.starts_with("$I")) {
        auto close = s.find(']');
        // An image code without its closing bracket leaves nothing: "$I9[58" gives an empty
        // caption.
        s.remove_prefix(close == std::string_view::npos ? s.size() : close + 1);
    }
    if (s.ends_with('_')) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace qvx
