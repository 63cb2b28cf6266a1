/*
 * Builds message boxes from printf-style formats or string ids, shows them and writes the
 * program's log. The entry points at the end collect the arguments; formatPieces then separates
 * the format's own text from the inserted values, and parseMessageLayout turns the pieces into
 * aligned lines of font runs. That separation keeps a "$" in an inserted value from being read as
 * a layout code. presentRequest derives buttons, default and icon from the style, asks the
 * presenter and makes sure the answer is one of the buttons. The error boxes also write their text
 * and source position to the log.
 */
#include "utils/msgbox.h"
#include "utils/msgbox_caption.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "utils/files.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"

namespace fs = std::filesystem;

namespace qvx {
namespace {

// Null means that HeadlessMessages answers. Only the pointer is kept, so a presenter must stay
// alive for as long as it is installed.
std::atomic<MessagePresenter*> messagePresenter{nullptr};

// Guards logOverride only; writing to the log file happens outside this lock.
std::mutex logMutex;
std::string logOverride;

// Joins text to the last run when the font is the same, so a new run starts only where the font
// changes. Empty text adds no run, which lets parseMessageLayout recognise an empty line by its
// missing runs.
void addText(MsgLine& line, std::string_view text, MsgFont font)
{
    if (text.empty()) return;
    if (!line.runs.empty() && line.runs.back().font == font)
        line.runs.back().text += text;
    else
        line.runs.push_back({std::string(text), font});
}

// The layout being built, carried across the pieces of one message. The constructor adds the first
// line, so line() has one to return from the start. The font stays in force over line breaks,
// while the alignment falls back to left at each break in the text.
struct LayoutState {
    MsgLayout layout;
    MsgFont font = MsgFont::Normal;
    bool atLineStart = true;  // start of the text or right after "\n"

    LayoutState() { layout.lines.emplace_back(); }
    MsgLine& line() { return layout.lines.back(); }

    void newLine(MsgAlign align)
    {
        layout.lines.emplace_back();
        line().align = align;
    }
    // At the start of a line the code only sets the alignment; later in a line it begins a new
    // one, so "A$cB" gives "A" on the left and "B" centred below it. Clearing atLineStart makes a
    // second code right after the first open a line of its own: "$c$rB" gives an empty centred
    // line, then "B" on the right.
    void alignLine(MsgAlign align)
    {
        if (atLineStart)
            line().align = align;
        else
            newLine(align);
        atLineStart = false;
    }
    void text(std::string_view t)
    {
        // A line ends at LF, CR or CR LF, as the system's message box breaks it.
        std::size_t pos = 0;
        while (pos <= t.size()) {
            const std::size_t nl = t.find_first_of("\r\n", pos);
            std::string_view part = t.substr(pos, nl == std::string_view::npos ? t.npos : nl - pos);
            if (!part.empty()) {
                addText(line(), part, font);
                atLineStart = false;
            }
            if (nl == std::string_view::npos) break;
            newLine(MsgAlign::Left);
            atLineStart = true;
            // CR LF is skipped as one break: in "a\r\nb" the break is found at 1 and reading goes
            // on at 3. For a lone CR at the very end compare sees just that one character and does
            // not match.
            pos = nl + (t.compare(nl, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
};

// Reads the layout codes of one piece of the format's own text.
void readCodes(LayoutState& st, std::string_view t)
{
    std::string plain;
    // Text collected so far must go out before a code takes effect, or it would get the new font
    // or land on the new line.
    auto flush = [&] {
        st.text(plain);
        plain.clear();
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '$' || i + 1 >= t.size()) {
            plain += t[i];
            continue;
        }
        char code = t[i + 1];
        switch (code) {
        case 'c': case 'C': flush(); st.alignLine(MsgAlign::Center); break;
        case 'l': case 'L': flush(); st.alignLine(MsgAlign::Left); break;
        case 'r': case 'R': flush(); st.alignLine(MsgAlign::Right); break;
        case 's': case 'S': flush(); st.font = MsgFont::Strong; break;
        case 'f': case 'F': flush(); st.font = MsgFont::Normal; break;
        case 'v': case 'V': flush(); st.font = MsgFont::Variable; break;
        case '$': plain += '$'; break;
        // The continue passes over the extra step below, so the character after the "$" is read
        // again as ordinary text: "$5" stays "$5".
        default: plain += t[i]; continue;  // not a code: the "$" stays
        }
        ++i;
    }
    flush();
}

std::string timeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Logging is best effort: when the folder cannot be created or the file not opened, the line is
// dropped without telling the caller. A new file is readable and writable for its owner only.
void appendToLog(const std::string& line)
{
    std::string path = logPath();
    if (path.empty()) {
        // No folder of the user is known: the line goes to the error output.
        std::fputs(line.c_str(), stderr);
        return;
    }
    std::error_code ec;
    fs::path dir = fs::path(path).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    // One write per line in append mode, so the lines of several processes
    // never mix.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ssize_t n = ::write(fd, line.data(), line.size());
    (void)n;
    ::close(fd);
}

// Asks the owner's top-level window for a title first, then takes the module's name and last a
// fixed name, so a box without an owner still has a caption.
std::string captionFor(HINSTANCE instance, HWND owner)
{
    if (HWND top = GetTopLevelWindow(owner)) {
        char title[HOST_TEXT_BUFFER] = {};
        if (SendMessage(top, HM_APP_TITLE, 0, reinterpret_cast<LPARAM>(title)) > 0) return title;
    }
    if (!ModuleName(instance).empty()) return ModuleName(instance);
    return "Kontora";
}

// The text of a string id; a missing string is named instead of showing an
// empty box.
std::string stringOf(HINSTANCE instance, UINT id, bool& found)
{
    // A missing text is also logged, and found is set to false so that the caller does not use the
    // replacement as a format.
    const std::string* s = ModuleFindString(instance, id);
    found = s != nullptr;
    if (found) return *s;
    std::string module = ModuleName(instance).empty() ? "?" : ModuleName(instance);
    LogMsg(-1, "Meldungstext %u von %s fehlt", id, module.c_str());
    return "Meldungstext " + std::to_string(id) + " von " + module + " fehlt.";
}

// A string id can travel in the text pointer as a value below 65536, the way MAKEINTRESOURCE
// passes it. A null pointer therefore counts as id 0.
bool isStringId(const char* text) { return reinterpret_cast<std::uintptr_t>(text) < 65536; }

// A non-null text wins over the id. For a missing string the arguments are left unread, since
// their types are known only from the format; the notice is a literal piece, so no layout code is
// looked for in it.
std::vector<MsgPiece> piecesFor(HINSTANCE instance, const char* text, UINT id, va_list args)
{
    if (!text) {
        bool found = false;
        std::string s = stringOf(instance, id, found);
        if (!found) return {{s, true}};
        return formatPieces(s.c_str(), args);
    }
    return formatPieces(text, args);
}

int msgBox(HINSTANCE instance, UINT style, HWND owner, const char* text, UINT id, va_list args)
{
    return showMessage(instance, style, owner, piecesFor(instance, text, id, args));
}

// Cuts after the last separator of either kind; a null path gives an empty name.
std::string baseName(const char* path)
{
    std::string p = path ? path : "";
    std::size_t cut = p.find_last_of("/\\");
    return cut == std::string::npos ? p : p.substr(cut + 1);
}

// The log entry is written before the box is shown, so it exists even while the box waits for an
// answer. It holds the joined text with its layout codes as written, and spreads over several
// lines because the position contains line breaks.
int errBox(HINSTANCE instance, int line, const char* source, const char* module, UINT style,
           HWND owner, const char* text, UINT id, va_list args)
{
    auto pieces = piecesFor(instance, text, id, args);
    std::string mod = module && *module ? module : ModuleName(instance);
    std::string where = "Modul: " + mod + "\nDatei: " + baseName(source) + "\nZeile: " + std::to_string(line);
    LogMsg(-1, "%s (%s)", joinPieces(pieces).c_str(), where.c_str());
    pieces.push_back({"\n\n", false});
    // Literal, so that a "$" in a module or file name is shown as it is.
    pieces.push_back({where, true});
    return showMessage(instance, style, owner, pieces);
}

// The length modifier and conversion of one printf directive at fmt[i]
// (just after the '%'); appends the formatted value.
bool formatOne(const char* fmt, std::size_t& i, va_list& args, std::string& out)
{
    // The directive is rebuilt with the values of "*" written into it, so that snprintf needs just
    // one argument: "%*d" with 5 and 42 becomes "%5d" with 42.
    std::string spec = "%";
    auto number = [&](bool star) {
        if (star) {
            spec += std::to_string(va_arg(args, int));
            ++i;
            return;
        }
        while (fmt[i] >= '0' && fmt[i] <= '9') spec += fmt[i++];
    };
    while (fmt[i] && std::strchr("-+ #0'", fmt[i])) spec += fmt[i++];
    number(fmt[i] == '*');
    if (fmt[i] == '.') {
        spec += fmt[i++];
        number(fmt[i] == '*');
    }
    std::string length;
    while (fmt[i] && std::strchr("hlLqjzt", fmt[i])) length += fmt[i++];
    // The text ended inside the directive; false lets formatPieces keep what was written.
    char conv = fmt[i];
    if (!conv) return false;
    ++i;
    spec += length;
    spec += conv;
    char buf[512];
    // The type of value must match the directive in spec, which the switch below sees to. Output
    // that does not fit the buffer with its terminator, from 512 characters on, is formatted a
    // second time into a string of the measured length.
    auto put = [&](auto value) {
        int n = std::snprintf(buf, sizeof buf, spec.c_str(), value);
        if (n < 0) return;
        if (static_cast<std::size_t>(n) < sizeof buf) {
            out.append(buf, static_cast<std::size_t>(n));
            return;
        }
        std::string big(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), spec.c_str(), value);
        out.append(big.data(), static_cast<std::size_t>(n));
    };
    switch (conv) {
    // The type read must be the one the caller passed, or the arguments after it are read wrongly.
    // "h" and "hh" go the int way, because short and char are promoted to int in a variable
    // argument list.
    case 'd': case 'i':
        if (length == "l") put(va_arg(args, long));
        else if (length == "ll" || length == "q") put(va_arg(args, long long));
        else if (length == "z") put(va_arg(args, ssize_t));
        else if (length == "j") put(va_arg(args, intmax_t));
        else if (length == "t") put(va_arg(args, ptrdiff_t));
        else put(va_arg(args, int));
        return true;
    case 'u': case 'o': case 'x': case 'X':
        if (length == "l") put(va_arg(args, unsigned long));
        else if (length == "ll" || length == "q") put(va_arg(args, unsigned long long));
        else if (length == "z") put(va_arg(args, size_t));
        else if (length == "j") put(va_arg(args, uintmax_t));
        else if (length == "t") put(va_arg(args, ptrdiff_t));
        else put(va_arg(args, unsigned int));
        return true;
    case 'c': put(va_arg(args, int)); return true;
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        if (length == "L") put(va_arg(args, long double));
        else put(va_arg(args, double));
        return true;
    case 's': {
        const char* s = va_arg(args, const char*);
        // Passing a null text on to snprintf would be undefined.
        put(s ? s : "(null)");
        return true;
    }
    case 'p': put(va_arg(args, void*)); return true;
    // The argument is still taken from the list, so that the directives after it get their own
    // values.
    case 'n': (void)va_arg(args, void*); return true;  // never writes through a pointer
    default: return false;
    }
}

}  // namespace

std::string MsgLine::plain() const
{
    std::string s;
    for (auto& r : runs) s += r.text;
    return s;
}

std::string MsgLayout::plain() const
{
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) s += '\n';
        s += lines[i].plain();
    }
    return s;
}

MsgLayout parseMessageLayout(const std::vector<MsgPiece>& pieces)
{
    LayoutState st;
    for (auto& p : pieces) {
        if (p.literal)
            st.text(p.text);
        else
            readCodes(st, p.text);
    }
    // Drops empty lines at the end, such as those from closing line breaks, but keeps the first
    // line even when the message is empty. Empty lines in between stay.
    auto& lines = st.layout.lines;
    while (lines.size() > 1 && lines.back().runs.empty()) lines.pop_back();
    return st.layout;
}

MsgLayout parseMessageLayout(std::string_view text) { return parseMessageLayout({{std::string(text), false}}); }

namespace {

// Whether the format only joins texts: "%s" conversions and no letter or
// digit of its own.
bool joinsTexts(std::string_view format)
{
    // "%s\n%s" counts as joining. "Fehler %s" does not because of its letters, "%5s" not because
    // of the width, and a format without "%s" not because nothing is inserted. Bytes from 0x80 on
    // belong to UTF-8 characters and are treated like letters.
    bool conversion = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const auto c = static_cast<unsigned char>(format[i]);
        if (c == '%') {
            if (i + 1 >= format.size() || (format[i + 1] != 's' && format[i + 1] != '%')) return false;
            conversion = conversion || format[i + 1] == 's';
            ++i;
        } else if (std::isalnum(c) || c >= 0x80) {
            return false;
        }
    }
    return conversion;
}

}  // namespace

std::vector<MsgPiece> formatPieces(const char* format, va_list args)
{
    std::vector<MsgPiece> pieces;
    if (!format) return pieces;
    // When the format merely joins texts, the inserted values are the message itself, so their
    // layout codes are obeyed; otherwise they are literal.
    const bool texts = joinsTexts(format);
    // formatOne moves through the list by reference. A copy of its own leaves the caller's list
    // untouched, and is needed because a va_list parameter may be a mere pointer where the type is
    // an array.
    va_list ap;
    va_copy(ap, args);
    std::string own;
    for (std::size_t i = 0; format[i];) {
        if (format[i] != '%') {
            own += format[i++];
            continue;
        }
        if (format[i + 1] == '%') {
            own += '%';
            i += 2;
            continue;
        }
        // Remembers the position of the "%", so that a directive that cannot be formatted is
        // copied back whole: the "%" at the end of "50%" stays.
        std::size_t start = i++;
        std::string value;
        if (!formatOne(format, i, ap, value)) {
            // Not a directive we know: the text stays as written.
            own.append(format + start, i - start);
            continue;
        }
        // The text before the directive must be added first to keep the order. The clear
        // afterwards gives the moved string a known state for reuse.
        if (!own.empty()) pieces.push_back({std::move(own), false});
        own.clear();
        pieces.push_back({std::move(value), !texts});
    }
    if (!own.empty()) pieces.push_back({std::move(own), false});
    va_end(ap);
    return pieces;
}

std::string joinPieces(const std::vector<MsgPiece>& pieces)
{
    std::string s;
    for (auto& p : pieces) s += p.text;
    return s;
}

// The order of the buttons counts, since messageDefaultButton picks by position. An unknown type
// gives a single OK.
std::vector<int> messageButtons(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_YESALLNOCANCEL: return {IDYES, IDOK, IDNO, IDCANCEL};
    default: return {IDOK};
    }
}

int messageDefaultButton(UINT style)
{
    auto buttons = messageButtons(style);
    // The default button bits hold a position from 0: MB_DEFBUTTON2 is 0x100 and gives 1, which is
    // No in a Yes/No box. A position past the end takes the last button.
    std::size_t index = (style & MB_DEFMASK) >> 8;
    return buttons[std::min(index, buttons.size() - 1)];
}

MsgIcon messageIcon(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return MsgIcon::Error;
    case MB_ICONQUESTION: return MsgIcon::Question;
    case MB_ICONWARNING: return MsgIcon::Warning;
    case MB_ICONINFORMATION: return MsgIcon::Information;
    default: return MsgIcon::None;
    }
}

// Fills the first "%s" places and doubles each "%" in the inserted texts, so that the result can
// serve as a format again: "%s: %d" with "10%" becomes "10%%: %d". Once the texts are used up,
// further "%s" stay for a later formatting.
std::string FormatWithTexts(std::string_view format, std::initializer_list<std::string_view> texts)
{
    std::string out;
    auto next = texts.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const char following = i + 1 < format.size() ? format[i + 1] : '\0';
        if (c == '%' && following == 's' && next != texts.end()) {
            for (char t : *next++) out += t == '%' ? "%%" : std::string(1, t);
            ++i;
            continue;
        }
        out += c;
        // Copies both characters of "%%" at once; otherwise the second "%" of "%%s" would be taken
        // for the start of a "%s".
        if (c == '%' && following == '%') out += format[++i];
    }
    return out;
}

void SetMessagePresenter(MessagePresenter* p) { messagePresenter.store(p); }

void ScriptedResponder::answer(int button)
{
    std::lock_guard lock(mutex_);
    answers_.push_back(button);
}

void ScriptedResponder::reset()
{
    std::lock_guard lock(mutex_);
    answers_.clear();
    shown_.clear();
}

std::size_t ScriptedResponder::pending() const
{
    std::lock_guard lock(mutex_);
    return answers_.size();
}

std::vector<ScriptedResponder::Shown> ScriptedResponder::shown() const
{
    std::lock_guard lock(mutex_);
    return shown_;
}

// A queued answer is used up even when the box has no such button; the default button is then the
// answer, as it is with an empty queue. The box is recorded in both cases, and scripted tells them
// apart.
int ScriptedResponder::show(const MessageBoxRequest& r)
{
    std::lock_guard lock(mutex_);
    Shown s{r.style, r.caption, r.text, r.layout.plain(), r.defaultButton, false, r.buttonTexts, r.layout};
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        s.scripted = true;
        if (std::find(r.buttons.begin(), r.buttons.end(), a) != r.buttons.end()) s.answer = a;
    }
    shown_.push_back(s);
    return s.answer;
}

ScriptedResponder& HeadlessMessages()
{
    static ScriptedResponder r;
    return r;
}

namespace {

int presentRequest(MessageBoxRequest& r);

int presentMessage(MessageBoxRequest& r, const std::vector<MsgPiece>& pieces)
{
    // This text keeps the layout codes as written; the layout holds the message with the codes
    // carried out.
    r.text = joinPieces(pieces);
    r.layout = parseMessageLayout(pieces);
    return presentRequest(r);
}

}  // namespace

// For callers that bring a finished layout: a missing text is taken from it. Buttons, default and
// icon are set from the style afterwards, whatever the request held.
int showMessageRequest(MessageBoxRequest request)
{
    if (request.text.empty()) request.text = request.layout.plain();
    return presentRequest(request);
}

namespace {

int presentRequest(MessageBoxRequest& r)
{
    r.buttons = messageButtons(r.style);
    r.defaultButton = messageDefaultButton(r.style);
    r.icon = messageIcon(r.style);
    // Loaded once, so that the pointer tested is also the one called if another thread changes the
    // presenter.
    MessagePresenter* p = messagePresenter.load();
    int answer = p ? p->show(r) : HeadlessMessages().show(r);
    // A presenter that closes without a choice (window closed) counts as the
    // way out of the box: Cancel where there is one, else the default.
    if (std::find(r.buttons.begin(), r.buttons.end(), answer) == r.buttons.end()) {
        // Closing a Yes/No box whose default is No therefore answers No, while a Yes/No/Cancel box
        // answers Cancel.
        bool hasCancel = std::find(r.buttons.begin(), r.buttons.end(), IDCANCEL) != r.buttons.end();
        answer = hasCancel ? IDCANCEL : r.defaultButton;
    }
    return answer;
}

}  // namespace

int showMessage(HINSTANCE instance, UINT style, HWND owner, const std::vector<MsgPiece>& pieces)
{
    MessageBoxRequest r;
    r.style = style;
    r.owner = owner;
    r.caption = captionFor(instance, owner);
    return presentMessage(r, pieces);
}

int showMessage(std::string caption, UINT style, HWND owner, const std::vector<MsgPiece>& pieces)
{
    MessageBoxRequest r;
    r.style = style;
    r.owner = owner;
    r.caption = std::move(caption);
    return presentMessage(r, pieces);
}

// The text goes in as one literal piece, so neither "%" nor "$" has a special meaning in it.
int showMessageCaptioned(UINT style, HWND owner, std::string caption, std::string_view text)
{
    return showMessage(std::move(caption), style, owner, {MsgPiece{std::string(text), true}});
}

// Looks up the path in the order override, KONTORA_LOG, user's state folder, and anew for each log
// line, so a change takes effect with the next one. Empty when no folder is known; appendToLog
// then writes to the error output.
std::string logPath()
{
    {
        std::lock_guard lock(logMutex);
        if (!logOverride.empty()) return logOverride;
    }
    if (const char* p = std::getenv("KONTORA_LOG"); p && *p) return p;
    std::string folder = UserFolder("XDG_STATE_HOME", ".local/state");
    return folder.empty() ? std::string() : (fs::path(folder) / "kontora" / "kontora.log").string();
}

// An empty path removes the override, and logPath goes back to its other sources.
void SetLogPath(std::string path)
{
    std::lock_guard lock(logMutex);
    logOverride = std::move(path);
}

}  // namespace qvx

int DLLMsgBox(HINSTANCE instance, UINT style, HWND owner, const char* text, ...)
{
    va_list args;
    va_start(args, text);
    // For a real text the converted pointer value passed as id has no meaning, but piecesFor does
    // not look at it, as the text is not null.
    int r = qvx::msgBox(instance, style, owner, qvx::isStringId(text) ? nullptr : text,
                    static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text)), args);
    va_end(args);
    return r;
}

int DLLMsgBox(HINSTANCE instance, UINT style, HWND owner, UINT stringId, ...)
{
    va_list args;
    va_start(args, stringId);
    int r = qvx::msgBox(instance, style, owner, nullptr, stringId, args);
    va_end(args);
    return r;
}

int DLLErrBox(HINSTANCE instance, int line, const char* source, const char* module, UINT style,
              HWND owner, const char* text, ...)
{
    va_list args;
    va_start(args, text);
    // Splits text and id in the same way as DLLMsgBox, so a string id is accepted in the text
    // pointer here too.
    int r = qvx::errBox(instance, line, source, module, style, owner, qvx::isStringId(text) ? nullptr : text,
                        static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text)), args);
    va_end(args);
    return r;
}

int DLLErrBox(HINSTANCE instance, int line, const char* source, const char* module, UINT style,
              HWND owner, UINT stringId, ...)
{
    va_list args;
    va_start(args, stringId);
    int r = qvx::errBox(instance, line, source, module, style, owner, nullptr, stringId, args);
    va_end(args);
    return r;
}

void LogMsg(int level, const char* format, ...)
{
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // A va_list can be walked only once, so the measuring pass gets the copy and the formatting
    // pass the original.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    std::string line = qvx::timeStamp() + " [" + std::to_string(::getpid()) + "]";
    // Level -1 stands for no level and is left out; a level of 5 appears as " (5)" after the
    // process number.
    if (level != -1) line += " (" + std::to_string(level) + ")";
    line += " " + text;
    // Adds the line end only when the text does not bring one, so no empty lines get into the log.
    if (line.empty() || line.back() != '\n') line += '\n';
    qvx::appendToLog(line);
}

std::string LogLastError()
{
    // Saved first and put back at the end, because writing the log can change errno and the caller
    // may still want to read it.
    int err = errno;
    std::string text = "Systemfehler " + std::to_string(err) + ": " + std::strerror(err);
    LogMsg(-1, "%s", text.c_str());
    errno = err;
    return text;
}
