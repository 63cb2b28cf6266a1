/*
 * Lists the applications that the host can open, reads their names from string resources, and
 * parses the text codes of status lines and captions. The name functions build on AppString, which
 * answers an empty string for a missing resource, and end at the module name, so a library without
 * strings still gets a name. The parsers work only on the text passed in and keep no state.
 */
#include "host/application.h"

#include "win/module.h"

namespace qvx {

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
    // The look-up returns a null pointer for an unknown id; callers then cannot tell a missing
    // string from an empty one.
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
    // The first string that is not empty wins, the full title before the short one.
    for (UINT id : {APPSTR_TITLE, APPSTR_SHORT_TITLE}) {
        std::string s = AppString(library, id);
        if (!s.empty()) return s;
    }
    return ModuleName(library);
}

// Example: "$D$[-20]$K" gives a date pane, a pane of width 20 with sign '-', and a key pane. An
// error returns nullopt and no partial list, with the reason in error if that is not null; an
// empty text is valid and gives no panes.
std::optional<std::vector<StatusPaneDef>> ParseStatusLayout(std::string_view text, std::string* error)
{
    auto fail = [&](const char* why) -> std::optional<std::vector<StatusPaneDef>> {
        if (error) *error = std::string(why) + ": \"" + std::string(text) + "\"";
        return std::nullopt;
    };
    std::vector<StatusPaneDef> panes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '$' || i + 1 >= text.size()) return fail("Statuszeile: '$' erwartet");
        char code = text[i + 1];
        i += 2;
        StatusPaneDef p;
        if (code == 'D') {
            p.kind = StatusPaneDef::Kind::Date;
        } else if (code == 'T') {
            p.kind = StatusPaneDef::Kind::Time;
        } else if (code == 'K') {
            p.kind = StatusPaneDef::Kind::Keys;
        } else if (code == '[') {
            if (i < text.size() && (text[i] == '-' || text[i] == '+')) p.sign = text[i++];
            std::size_t start = i;
            long width = 0;
            // Stops taking digits once the width has reached 100000, so it cannot overflow. A
            // number of seven digits leaves one unread and fails at the ']' test below.
            while (i < text.size() && text[i] >= '0' && text[i] <= '9' && width < 100000)
                width = width * 10 + (text[i++] - '0');
            if (i == start || i >= text.size() || text[i] != ']')
                return fail("Statuszeile: Breite in $[...] erwartet");
            ++i;
            p.width = static_cast<int>(width);
        } else {
            return fail("Statuszeile: unbekannter Code");
        }
        panes.push_back(p);
    }
    return panes;
}

// Makes "Datei" of "&Datei\tStrg+D": the tab and the shortcut behind it are cut off. A doubled
// mark stays as one, so "A && B" becomes "A & B".
std::string StripMnemonic(std::string_view caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        char c = caption[i];
        if (c == '\t') break;
        if (c == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// Makes "Zurück" of "$A$I9[19,20]Zurück_". If the image code has no closing bracket, nothing is
// left of the text.
std::string ImageButtonCaption(std::string_view s)
{
    if (s.starts_with("$A")) s.remove_prefix(2);
    if (s.starts_with("$I")) {
        auto close = s.find(']');
        s.remove_prefix(close == std::string_view::npos ? s.size() : close + 1);
    }
    if (s.ends_with('_')) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace qvx
