// The suite's RTF opens in LibreOffice: a written memo is converted to PDF
// by soffice and its text read back with pdftotext.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "rtf/memo.h"
#include "rtf/writer.h"

using namespace qvx;
namespace fs = std::filesystem;

namespace {

// Asks the shell through the exit status of "command -v". The name goes into the command line
// unquoted, so it must be a single plain word.
bool haveProgram(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

fs::path makeTempDir()
{
    const char* base = std::getenv("KONTORA_TEST_TMP");
    // An unset or empty variable falls back to the system's temporary directory.
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(root);
    std::string pattern = (root / "rtf-soffice-XXXXXX").string();
    // quoted() only puts single quotes around a path, so a quote inside would end the quoting
    // early. The empty path makes the caller's ASSERT_FALSE stop the test.
    if (pattern.find('\'') != std::string::npos) return {};
    // mkdtemp overwrites the six X's in place and so needs the writable buffer of the string.
    char* made = mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::path();
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(RtfLibreOffice, WrittenMemoConvertsToPdfWithItsText)
{
    if (!haveProgram("soffice")) GTEST_SKIP() << "soffice is not installed";
    fs::path dir = makeTempDir();
    ASSERT_FALSE(dir.empty());

    RtfCharFormat plain = memoDefaultFormat();
    plain.halfPoints = 24;
    RtfCharFormat bold = plain;
    bold.bold = true;
    bold.color = RtfColor::rgb(200, 0, 0);
    RtfDocument doc;
    doc.paragraphs.resize(3);
    doc.paragraphs[0].append("Grüße aus Köln ", plain);
    doc.paragraphs[0].append("1.234,56 €", bold);
    doc.paragraphs[1].append("Pfad C:\\Daten\\{Mandant}\tSpalte", plain);
    doc.paragraphs[2].align = RtfAlign::Center;
    doc.paragraphs[2].append("Ωμέγα Ende", plain);
    {
        // The enclosing block closes the stream, which flushes memo.rtf to disk before soffice
        // opens it.
        std::ofstream out(dir / "memo.rtf", std::ios::binary);
        out << writeRtf(doc);
    }

    // The profile directory of its own keeps this run apart from a soffice already open under the
    // user's profile; timeout ends a conversion that hangs after 300 seconds.
    std::string command = "timeout 300 soffice -env:UserInstallation=file://" + (dir / "profile").string() +
                          " --headless --convert-to pdf --outdir " + quoted(dir) + " " + quoted(dir / "memo.rtf") +
                          " >" + quoted(dir / "soffice.log") + " 2>&1";
    int rc = std::system(command.c_str());
    // The PDF decides, not the exit status, which is only shown with the log when the file is
    // missing.
    ASSERT_TRUE(fs::exists(dir / "memo.pdf")) << "soffice exit " << rc << ": " << readFile(dir / "soffice.log");
    EXPECT_EQ(readFile(dir / "memo.pdf").substr(0, 5), "%PDF-");

    if (haveProgram("pdftotext")) {
        command = "pdftotext -enc UTF-8 " + quoted(dir / "memo.pdf") + " " + quoted(dir / "memo.txt");
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::string text = readFile(dir / "memo.txt");
        for (const char* expected : {"Grüße aus Köln", "1.234,56 €", "C:\\Daten\\{Mandant}", "Spalte", "Ωμέγα Ende"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
    }
    // A failed ASSERT returns before this line, so the directory then stays behind with
    // soffice.log.
    fs::remove_all(dir);
}
