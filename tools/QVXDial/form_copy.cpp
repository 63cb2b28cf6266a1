// The form copies of the installer: variants and headers from a delivered
// library into the user's, block deletions and form deletions.
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <memory>

#include "FormMerge/form_merge.h"
#include "QVXDial/qvxdial.h"
#include "cfb/compound_file.h"
#include "forms/formlib_convert.h"
#include "forms/formlib_format.h"
#include "forms/library_file.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/text.h"

namespace qvx::qvxdial {
namespace {

using cfb::Node;
using forms::LibraryFile;

HINSTANCE dialModule()
{
    static HINSTANCE module = ModuleFind(kCaption) ? ModuleFind(kCaption) : ModuleRegister(kCaption);
    return module;
}

// A text file of the call (debug or error log); silent when not open.
class LogFile {
public:
    void open(const std::string& path, bool append)
    {
        if (!path.empty()) file_.reset(std::fopen(path.c_str(), append ? "a" : "w"));
    }
    void line(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (!file_) return;
        va_list args;
        va_start(args, format);
        std::vfprintf(file_.get(), format, args);
        va_end(args);
        std::fputc('\n', file_.get());
    }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

struct DebugSettings {
    std::string file;
    bool messageBoxes = false;
};

DebugSettings readDebugSettings()
{
    DebugSettings s;
    RegistryGetString(nullptr, kDebugKey, "File", s.file, 1);
    std::string show;
    RegistryGetString(nullptr, kDebugKey, "ShowMsgBox", show, 1);
    s.messageBoxes = equalNoCaseAscii(show, "TRUE") || equalNoCaseAscii(show, "YES");
    return s;
}

// The progress window of a copy: the two lines of text, one step per form
// or variant.
class CopyProgress {
public:
    CopyProgress() : progress_(state()) {}
    void step() { progress_.setPos(++steps_); }
    void show(bool visible) { progress_.show(visible); }

private:
    static ProgressState state()
    {
        ProgressState s;
        s.title = kCaption;
        s.text = "Formulare werden kopiert ...\nDer Vorgang kann einige Minuten dauern ...";
        return s;
    }
    Progress progress_;
    long steps_ = 0;
};

// The lines of a list file with their line ends removed, at most 259
// characters each; nothing when the file cannot be opened.
std::optional<std::vector<std::string>> readList(const char* path)
{
    std::ifstream in(path ? path : "");
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        lines.push_back(line.substr(0, 259));
    }
    return lines;
}

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

std::string format(const char* pattern, std::initializer_list<std::string> values)
{
    std::string out = pattern;
    for (const std::string& v : values) {
        const std::size_t at = out.find("%s");
        if (at == std::string::npos) break;
        out.replace(at, 2, v);
    }
    return out;
}

class FormCopy {
public:
    FormCopy(const char* source, const char* target, const char* list, const char* errorLog, bool header, bool master)
        : source_(source ? source : ""), target_(target ? target : ""), list_(list ? list : ""), header_(header),
          master_(master)
    {
        settings_ = readDebugSettings();
        debug_.open(settings_.file, true);
        debug_.line("\nFormExplodeExEx(...)\n");
        debug_.line("  FileFrom:    %s", source_.c_str());
        debug_.line("  FileTo:      %s", target_.c_str());
        debug_.line("  FileList:    %s", list_.c_str());
        debug_.line("  ErrorLog:    %s", errorLog ? errorLog : "");
        debug_.line("  FormLibCopy: %s", header_ ? "True" : "False");
        debug_.line("  Master:      %s", master_ ? "True" : "False");
        debug_.line("%s", "");
        if (errorLog) errors_.open(errorLog, false);
    }

    int run();

private:
    void error(const std::string& text)
    {
        if (settings_.messageBoxes) DLLMsgBox(dialModule(), MB_OK | MB_ICONERROR, nullptr, "%s", text.c_str());
    }
    // Whether to go on after a failure; text: the message box's text.
    bool goOn(const std::string& text, const std::string& logged)
    {
        debug_.line("    %s", logged.c_str());
        if (!settings_.messageBoxes) return false;
        if (progress_) progress_->show(false);
        const bool yes = DLLMsgBox(dialModule(), MB_YESNO | MB_ICONERROR, nullptr, "%s", text.c_str()) == IDYES;
        if (yes && progress_) progress_->show(true);
        return yes;
    }
    // A form that could not be had: asks whether to go on, else ends the run.
    void formFailed(const std::string& form, const std::string& library, const char* file, const char* verb)
    {
        const std::string text = "Das Formular \"" + form + "\"\nin der " + file + " \"" + library +
                                 "\"\n konnte nicht " + verb + " werden !!\n\nTrotzdem fortfahren ?";
        if (goOn(text, text)) return;
        errors_.line("couldn't open FORMULAR %s in %s ", form.c_str(), library.c_str());
        result_ = 0;
    }
    bool copyLine(const std::vector<std::string>& fields, Node& sourceRoot, Node& targetRoot);
    void copyBlocks(const Node& source, Node& target);

    std::string source_, target_, list_;
    bool header_, master_;
    DebugSettings settings_;
    LogFile debug_, errors_;
    std::unique_ptr<CopyProgress> progress_;
    int result_ = 1;
    bool stop_ = false;
};

void FormCopy::copyBlocks(const Node& source, Node& target)
{
    for (const Node& block : source.children) {
        if (!block.storage) continue;
        Node copy;
        copy.name = block.name;
        copy.storage = true;
        // A damaged block of the source leaves the target's block as it is.
        if (!forms::ConvertBlock(block, copy)) continue;
        if (target.child(block.name)) {
            debug_.line("      Block \"%s\" wird überschrieben", block.name.c_str());
            forms::removeChild(target, block.name);
        }
        target.children.push_back(std::move(copy));
    }
}

bool FormCopy::copyLine(const std::vector<std::string>& f, Node& sourceRoot, Node& targetRoot)
{
    const std::string& form = f[0];
    const std::string& from = master_ ? f[1] : f[2];
    const std::string& to = f[2];
    debug_.line("\n- Kopiere Formular [%s] Variante [%s] -> [%s]...\n", form.c_str(), from.c_str(), to.c_str());
    const Node* sourceForm = forms::childStorage(sourceRoot, form);
    if (!sourceForm) {
        debug_.line("    Quellformular \"%s\" konnte nicht geöffnet werden", form.c_str());
        formFailed(form, source_, "Quelldatei", "geöffnet");
        return false;
    }
    debug_.line("    Quellformular \"%s\" erfolgreich geöffnet", form.c_str());
    Node* targetForm = forms::childStorage(targetRoot, form);
    if (!targetForm && utf8Length(form) <= cfb::kMaxNameLength) {
        forms::removeChild(targetRoot, form);  // a stream of that name gives way
        targetForm = &targetRoot.addStorage(form);
    }
    if (!targetForm) {
        debug_.line("    Zielformular \"%s\" konnte nicht erzeugt werden", form.c_str());
        formFailed(form, target_, "Zieldatei", "erzeugt");
        return false;
    }
    progress_->step();
    formmerge::CopyFormHeader(*sourceForm, *targetForm);
    const Node* sourceVariant = forms::childStorage(*sourceForm, from);
    if (!sourceVariant) {
        errors_.line("warning: couldn't copy VARIANT %s in FORMULAR %s in %s ", to.c_str(), form.c_str(),
                     target_.c_str());
        const std::string question = "\n\nTrotzdem fortfahren ?";
        const std::string text = format("Die Variante \"%s\"\nim Formular \"%s\"\nin der Quelldatei \"%s\"\n"
                                        "konnte nicht geöffnet werden !!",
                                        {from, form, source_});
        if (!goOn(text + question, text)) stop_ = true;
        return true;
    }
    Node* targetVariant = forms::childStorage(*targetForm, to);
    if (!targetVariant && !targetForm->child(to) && utf8Length(to) <= cfb::kMaxNameLength)
        targetVariant = &targetForm->addStorage(to);
    if (!targetVariant) {
        errors_.line("warning: couldn't copy VARIANT %s in FORMULAR %s in %s ", to.c_str(), form.c_str(),
                     target_.c_str());
        return true;
    }
    copyBlocks(*sourceVariant, *targetVariant);
    return true;
}

int FormCopy::run()
{
    LibraryFile source, target;
    if (!source.open(source_, LibraryFile::Mode::Read)) {
        debug_.line("- Quelldatei \"%s\" konnte nicht geöffnet werden.", source_.c_str());
        error(format("Quelldatei \"%s\" konnte nicht geöffnet werden !!", {source_}));
        errors_.line("couldn't open %s", source_.c_str());
        return 0;
    }
    debug_.line("- Quelldatei \"%s\" konnte geöffnet werden.", source_.c_str());
    const bool opened = cfb::isCompoundFile(target_) && target.open(target_, LibraryFile::Mode::Write);
    debug_.line(opened ? "- Zieldatei \"%s\" konnte geöffnet werden." : "- Zieldatei \"%s\" konnte nicht geöffnet werden.",
                target_.c_str());
    if (!opened) {
        // Only a file that is no library is replaced: a library another
        // program holds stays as it is.
        const bool created = !cfb::isCompoundFile(target_) && target.create(target_);
        debug_.line(created ? "- Zieldatei \"%s\" konnte erzeugt werden." : "- Zieldatei \"%s\" konnte nicht erzeugt werden.",
                    target_.c_str());
        if (!created) {
            errors_.line("couldn't open %s", target_.c_str());
            error(format("Zieldatei \"%s\" konnte nicht erzeugt werden !!", {target_}));
            return 0;
        }
    }
    if (header_) formmerge::CopyLibraryHeader(source.root, target.root);
    std::optional<std::vector<std::string>> lines = readList(list_.c_str());
    if (!lines) {
        errors_.line("couldn't open %s", list_.c_str());
        debug_.line("- Formular- und Variantenliste \"%s\" konnte nicht geöffnet werden.", list_.c_str());
        error(format("Formular- und Variantenliste \"%s\" konnte nicht geöffnet werden !!", {list_}));
        return 0;
    }
    debug_.line("- Formular- und Variantenliste \"%s\" konnte geöffnet werden.", list_.c_str());
    progress_ = std::make_unique<CopyProgress>();
    bool changed = header_;
    for (const std::string& line : *lines) {
        if (result_ != 1 || stop_) break;
        const std::vector<std::string> fields = splitTabs(line);
        if (fields.size() < 3 || fields[0].empty() || fields[1].empty() || fields[2].empty()) continue;
        changed = copyLine(fields, source.root, target.root) || changed;
    }
    progress_.reset();
    if (changed && !target.save()) {
        errors_.line("couldn't write %s", target_.c_str());
        return 0;
    }
    return result_;
}

}  // namespace
}  // namespace qvx::qvxdial

using namespace qvx::qvxdial;

int FormExplodeExEx(const char* source, const char* target, const char* list, const char* errorLog, int libraryHeader,
                    int master)
{
    try {
        return FormCopy(source, target, list, errorLog, libraryHeader != 0, master != 0).run();
    } catch (const std::exception&) {
        return 0;
    }
}

int FormExplodeEx(const char* source, const char* target, const char* list, const char* errorLog, int libraryHeader)
{
    return FormExplodeExEx(source, target, list, errorLog, libraryHeader, 0);
}

int FormExplode(const char* source, const char* target, const char* list, const char* errorLog)
{
    return FormExplodeExEx(source, target, list, errorLog, 0, 0);
}

int FormDelBlocks(const char* library, const char* list, const char* errorLog)
{
    try {
        CopyProgress progress;
        LogFile errors;
        if (errorLog) errors.open(errorLog, false);
        LibraryFile lib;
        if (!library || !lib.open(library, LibraryFile::Mode::Write)) {
            errors.line("couldn't open %s", library ? library : "");
            return 0;
        }
        std::optional<std::vector<std::string>> lines = readList(list);
        if (!lines) {
            errors.line("couldn't open %s", list ? list : "");
            return 0;
        }
        int result = 1;
        bool changed = false;
        for (const std::string& line : *lines) {
            if (result != 1) break;
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const std::string form = line.substr(0, tab), block = line.substr(tab + 1);
            Node* f = qvx::forms::childStorage(lib.root, form);
            if (!f) {
                errors.line("couldn't open FORMULAR %s in %s", form.c_str(), library);
                result = 0;
                continue;
            }
            for (Node& variant : f->children) {
                if (!variant.storage) continue;
                changed = qvx::forms::removeChild(variant, block) || changed;
                progress.step();
            }
        }
        if (changed && !lib.save()) return 0;
        return result;
    } catch (const std::exception&) {
        return 0;
    }
}

int FormDelete(const char* library, const char* form)
{
    try {
        LibraryFile lib;
        if (!library || !lib.open(library, LibraryFile::Mode::Write)) return 0;
        if (form && qvx::forms::removeChild(lib.root, form) && !lib.save()) return 0;
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
