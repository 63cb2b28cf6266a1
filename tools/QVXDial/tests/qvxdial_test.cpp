// The installer's functions on libraries built through the compound-file
// layer, with the settings, message boxes and file dialog of the run time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "QVXDial/qvxdial.h"
#include "SpoolSplit/spool_split.h"
#include "TiffSpooler/tiff_spooler.h"
#include "forms/form.h"
#include "forms/formlib_format.h"
#include "forms/library_file.h"
#include "forms/tests/library_builder.h"
#include "forms/tests/sample_job.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"

namespace {

using namespace fixture;
using namespace qvx::forms;
using qvx::forms::testing::OwnSettings;

std::vector<std::string> blocksOf(const Node& root, const std::string& form, const std::string& variant)
{
    std::vector<std::string> names;
    const Node* f = root.child(form);
    const Node* v = f ? f->child(variant) : nullptr;
    if (v)
        for (const Node& b : v->children) names.push_back(b.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string firstText(const Node& root, const std::string& form, const std::string& variant, const std::string& block)
{
    const Node& b = *root.child(form)->child(variant)->child(block);
    auto records = SplitStoredRecords(b.child("BlockFields30")->data, 1);
    const Bytes& r = (*records)[0].bytes;
    return std::string(r.begin() + GetFieldSizeFromType(r[4]), r.end());
}

void writeLines(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Source: form "Rechnung" with variants "Master" and "Kunde" (their block
// "Kopf" says which), an older-format variant "Alt" and one whose older
// block is cut short ("Kaputt"); form "Brief".
// Target: "Rechnung" with variant "Kunde" holding "Kopf" and "Eigen".
struct Libraries {
    fs::path dir, source, target, list, errors;
    explicit Libraries(const std::string& name)
    {
        dir = tempDir("qvxdial/" + name);
        source = dir / "neu.frm", target = dir / "kunde.frm", list = dir / "liste.txt", errors = dir / "fehler.log";
        Node broken = block20("Kopf", 1, 1, {textField("kaputt", 0, 0)});
        broken.child("BlockFields")->data.resize(100);  // cut inside its record
        write(source, library30("Lieferung 2", 300,
                                {form30("Rechnung", 10,
                                        {variant("Master", {block30("Kopf", 1, 1, {textField("aus Master", 0, 0)})}),
                                         variant("Kunde", {block30("Kopf", 1, 1, {textField("aus Kunde", 0, 0)})}),
                                         variant("Alt", {block20("Kopf", 1, 1, {textField("aus Alt", 0, 0)})}),
                                         variant("Kaputt", {broken})}),
                                 form30("Brief", 11, {variant("Default", {block30("Text", 1, 1, {textField("Brief", 0, 0)})})})}));
        write(target, library30("Kunde", 300,
                                {form30("Rechnung", 10,
                                        {variant("Kunde", {block30("Kopf", 1, 1, {textField("alt", 0, 0)}),
                                                           block30("Eigen", 2, 3, {textField("eigen", 0, 0)})})})}));
    }
};

TEST(QVXDial, VariantsAreCopiedAsTheListSays)
{
    struct Case {
        const char* name;
        const char* list;
        int master, header;
        std::string kopf;  // text of Rechnung/Kunde/Kopf afterwards
        bool brief;        // form "Brief" copied
    };
    const Case cases[] = {
        {"variant of the same name", "Rechnung\tMaster\tKunde\n", 0, 0, "aus Kunde", false},
        {"master variant", "Rechnung\tMaster\tKunde\n", 1, 0, "aus Master", false},
        {"older variant converted", "Rechnung\tAlt\tKunde\r\n", 1, 1, "aus Alt", false},
        {"damaged older block leaves the target's", "Rechnung\tKaputt\tKunde\n", 1, 0, "alt", false},
        {"short and empty lines skipped", "Rechnung\tMaster\nBrief\t\tDefault\nBrief\tDefault\tDefault\n", 0, 0,
         "alt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnSettings settings;
        Libraries libs("explode");
        const fs::path debug = libs.dir / "debug.log";
        RegistrySetValue(nullptr, qvx::qvxdial::kDebugKey, "File", debug.c_str(), QVT_TEXT, 1);
        writeLines(libs.list, c.list);
        EXPECT_EQ(FormExplodeExEx(libs.source.c_str(), libs.target.c_str(), libs.list.c_str(), libs.errors.c_str(),
                                  c.header, c.master),
                  1);
        const Node out = read(libs.target);
        EXPECT_EQ(blocksOf(out, "Rechnung", "Kunde"), (std::vector<std::string>{"Eigen", "Kopf"}));
        EXPECT_EQ(firstText(out, "Rechnung", "Kunde", "Kopf"), c.kopf);
        EXPECT_EQ(out.child("Brief") != nullptr, c.brief);
        EXPECT_EQ(ParseLibraryHeader30(out.child("FormLib30")->data)->release, c.header ? "Lieferung 2" : "Kunde");
        const std::string log = fileBytes(debug);
        EXPECT_NE(log.find("  FileFrom:    " + libs.source.string() + "\n"), std::string::npos);
        EXPECT_NE(log.find(std::string("  Master:      ") + (c.master ? "True" : "False")), std::string::npos);
        EXPECT_EQ(log.find("      Block \"Kopf\" wird überschrieben") != std::string::npos, c.kopf != "alt");
        EXPECT_EQ(fileBytes(libs.errors), "");
    }
}

TEST(QVXDial, AMissingFormEndsTheRunUnlessTheUserGoesOn)
{
    for (bool boxes : {false, true}) {
        SCOPED_TRACE(boxes);
        OwnSettings settings;
        qvx::HeadlessMessages().reset();
        Libraries libs("missing");
        if (boxes) {
            RegistrySetValue(nullptr, qvx::qvxdial::kDebugKey, "ShowMsgBox", "yes", QVT_TEXT, 1);
            qvx::HeadlessMessages().answer(IDYES);
        }
        writeLines(libs.list, "Mahnung\tDefault\tDefault\nBrief\tDefault\tDefault\n");
        EXPECT_EQ(FormExplode(libs.source.c_str(), libs.target.c_str(), libs.list.c_str(), libs.errors.c_str()),
                  boxes ? 1 : 0);
        EXPECT_EQ(read(libs.target).child("Brief") != nullptr, boxes);
        EXPECT_EQ(fileBytes(libs.errors),
                  boxes ? "" : "couldn't open FORMULAR Mahnung in " + libs.source.string() + " \n");
        const auto shown = qvx::HeadlessMessages().shown();
        ASSERT_EQ(shown.size(), boxes ? 1u : 0u);
        if (boxes) {
            EXPECT_EQ(shown[0].caption, "QVXDial.dll");
            EXPECT_EQ(shown[0].plain, "Das Formular \"Mahnung\"\nin der Quelldatei \"" + libs.source.string() +
                                          "\"\n konnte nicht geöffnet werden !!\n\nTrotzdem fortfahren ?");
        }
    }
}

TEST(QVXDial, AMissingVariantStopsTheListButSucceeds)
{
    OwnSettings settings;
    Libraries libs("variant");
    writeLines(libs.list, "Rechnung\tFehlt\tFehlt\nBrief\tDefault\tDefault\n");
    EXPECT_EQ(FormExplodeExEx(libs.source.c_str(), libs.target.c_str(), libs.list.c_str(), libs.errors.c_str(), 0, 0), 1);
    EXPECT_EQ(read(libs.target).child("Brief"), nullptr);
    EXPECT_EQ(fileBytes(libs.errors),
              "warning: couldn't copy VARIANT Fehlt in FORMULAR Rechnung in " + libs.target.string() + " \n");
}

TEST(QVXDial, FilesThatCannotBeOpened)
{
    OwnSettings settings;
    Libraries libs("files");
    writeLines(libs.list, "Brief\tDefault\tDefault\n");
    const std::string before = fileBytes(libs.target);
    EXPECT_EQ(FormExplode((libs.dir / "fehlt.frm").c_str(), libs.target.c_str(), libs.list.c_str(), libs.errors.c_str()), 0);
    EXPECT_EQ(fileBytes(libs.errors), "couldn't open " + (libs.dir / "fehlt.frm").string() + "\n");
    EXPECT_EQ(FormExplode(libs.source.c_str(), libs.target.c_str(), (libs.dir / "keine.txt").c_str(), nullptr), 0);
    {
        LibraryFile held;  // the designer has the library open
        ASSERT_TRUE(held.open(libs.target.string(), LibraryFile::Mode::Write));
        EXPECT_EQ(FormExplode(libs.source.c_str(), libs.target.c_str(), libs.list.c_str(), nullptr), 0);
    }
    EXPECT_EQ(fileBytes(libs.target), before);
    // A target that is not there yet is made.
    EXPECT_EQ(FormExplode(libs.source.c_str(), (libs.dir / "neu2.frm").c_str(), libs.list.c_str(), nullptr), 1);
    EXPECT_NE(read(libs.dir / "neu2.frm").child("Brief"), nullptr);
}

TEST(QVXDial, BlocksAndFormsAreDeleted)
{
    Libraries libs("delete");
    write(libs.target, library30("Kunde", 300,
                                 {form30("Rechnung", 10,
                                         {variant("Default", {block30("Kopf", 1, 1, {}), block30("Fuss", 2, 3, {})}),
                                          variant("Kunde", {block30("Kopf", 1, 1, {}), block30("Rest", 3, 3, {})})}),
                                  form30("Brief", 11, {})}));
    writeLines(libs.list, "Rechnung\tKopf\n");
    EXPECT_EQ(FormDelBlocks(libs.target.c_str(), libs.list.c_str(), libs.errors.c_str()), 1);
    Node out = read(libs.target);
    EXPECT_EQ(blocksOf(out, "Rechnung", "Default"), std::vector<std::string>{"Fuss"});
    EXPECT_EQ(blocksOf(out, "Rechnung", "Kunde"), std::vector<std::string>{"Rest"});

    writeLines(libs.list, "Mahnung\tKopf\n");
    EXPECT_EQ(FormDelBlocks(libs.target.c_str(), libs.list.c_str(), libs.errors.c_str()), 0);
    EXPECT_EQ(fileBytes(libs.errors), "couldn't open FORMULAR Mahnung in " + libs.target.string() + "\n");

    EXPECT_EQ(FormDelete(libs.target.c_str(), "Brief"), 1);
    EXPECT_EQ(FormDelete(libs.target.c_str(), "Gibtsnicht"), 1);
    EXPECT_EQ(read(libs.target).child("Brief"), nullptr);
    EXPECT_NE(read(libs.target).child("Rechnung"), nullptr);
    EXPECT_EQ(FormDelete((libs.dir / "fehlt.frm").c_str(), "Brief"), 0);
}

TEST(QVXDial, RunningProgramsAndTheSpoolWatcher)
{
    EXPECT_TRUE(qvx::qvxdial::ProgramRunning("QVXDial_tests"));
    EXPECT_FALSE(qvx::qvxdial::ProgramRunning("KeinProgramm"));

    OwnSettings settings;
    const fs::path base = tempDir("qvxdial/spooler");
    RegistrySetValue(nullptr, "Formular\\TiffMail", "Folder", base.c_str(), QVT_TEXT, 1);
    std::vector<int> waits;
    qvx::qvxdial::SetWait([&](int ms) { waits.push_back(ms); });
    EXPECT_EQ(StopTiffSpooler(), 0);  // none runs: no wait
    EXPECT_TRUE(waits.empty());

    const std::string pidFile = qvx::tiffspooler::PidFileFor(qvx::spoolsplit::DefaultSpoolPaths());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {  // a watcher that ends when asked to
        qvx::tiffspooler::InstanceLock lock(pidFile);
        char ok = lock.held() ? 1 : 0;
        (void)!::write(ready[1], &ok, 1);
        for (;;) ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    qvx::qvxdial::SetWait([&](int ms) {
        waits.push_back(ms);
        for (int tries = 0; tries < 500 && ::waitpid(child, nullptr, WNOHANG) == 0; ++tries) ::usleep(10000);
        if (::waitpid(child, nullptr, WNOHANG) == 0) ::kill(child, SIGKILL), ::waitpid(child, nullptr, 0);
    });
    EXPECT_EQ(StopTiffSpooler(), 0);
    EXPECT_EQ(waits, std::vector<int>{2000});
    qvx::qvxdial::SetWait(nullptr);
    ::close(ready[0]), ::close(ready[1]);
}

TEST(QVXDial, MailPrinterThroughThePrintSystem)
{
    OwnSettings settings;
    qvx::HeadlessMessages().reset();
    std::vector<std::vector<std::string>> calls;
    int answer = 0;
    qvx::qvxdial::SetAdminRunner([&](const std::string& program, const std::vector<std::string>& args) {
        std::vector<std::string> call{program};
        call.insert(call.end(), args.begin(), args.end());
        calls.push_back(call);
        return answer;
    });
    struct Case {
        int f1, f2, f3;
        const char* dataType;
    };
    for (const Case& c : {Case{0, 0, 0, "EMF"}, Case{1, 0, 0, "NT EMF 1.008"}, Case{0, 1, 1, "NT EMF 1.008"},
                          Case{0, 0, 1, "NT EMF 1.003"}}) {
        calls.clear();
        EXPECT_EQ(AddTiffMailer(c.f1, c.f2, c.f3, nullptr, "mailprint"), 1);
        ASSERT_EQ(calls.size(), 1u);
        const std::vector<std::string>& call = calls[0];
        EXPECT_EQ(std::vector<std::string>(call.begin(), call.begin() + 6),
                  (std::vector<std::string>{"lpadmin", "-p", "TIFF-MAIL", "-E", "-v", "mailprint:/"}));
        EXPECT_NE(std::find(call.begin(), call.end(), std::string("tiffmail-datatype=") + c.dataType), call.end());
    }
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());

    answer = 1;  // the print system refuses
    EXPECT_EQ(AddTiffMailer(0, 0, 0, nullptr, "mailprint"), 1);
    auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "test");
    EXPECT_EQ(shown[0].plain, "AddPrinter:Fehler: 1, Datatype = EMF");

    answer = 0;
    calls.clear();
    qvx::qvxdial::SetWait([](int) {});
    EXPECT_EQ(UninstInitialize(), 0);
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"lpadmin", "-x", "TIFF-MAIL"}}));
    qvx::qvxdial::SetWait(nullptr);
    qvx::qvxdial::SetAdminRunner(nullptr);
}

TEST(QVXDial, FileDialogAndSettingsKeys)
{
    OwnSettings settings;
    const fs::path dir = tempDir("qvxdial/dialog");
    writeLines(dir / "setup.ini", "x");
    char file[260] = "start.ini";
    qvx::HeadlessFiles().reset();
    qvx::HeadlessFiles().pick((dir / "setup.ini").string());
    EXPECT_EQ(QVXOpenFile(nullptr, "Datei wählen", file, "Einstellungen", "*.ini"), 1);
    EXPECT_EQ(std::string(file), (dir / "setup.ini").string());
    const auto requests = qvx::HeadlessFiles().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Datei wählen");
    ASSERT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(requests[0].filters[0].pattern, "*.ini");
    qvx::HeadlessFiles().cancel();
    EXPECT_EQ(QVXOpenFile(nullptr, "Datei wählen", file, "Einstellungen", "*.ini"), 0);
    EXPECT_EQ(std::string(file), (dir / "setup.ini").string());

    RegistrySetValue(nullptr, "Alt\\Unter", "Wert", "eins", QVT_TEXT, 1);
    EXPECT_EQ(CopyRegKey("Software\\Velka\\QVX\\Alt", "Software\\Velka\\QVX\\Neu"), 1);
    char value[REGISTRY_TEXT_SIZE] = {};
    EXPECT_TRUE(RegistryGetValue(nullptr, "Neu\\Unter", "Wert", value, QVT_TEXT, 1));
    EXPECT_STREQ(value, "eins");
    EXPECT_EQ(CopyRegKey("Software\\Gibt\\Es\\Nicht", "Software\\Velka\\QVX\\Leer"), 1);
}

}  // namespace
