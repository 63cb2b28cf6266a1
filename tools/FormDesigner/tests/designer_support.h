#pragma once
// Shared helpers of the designer's tests: copies of the suite's default form
// library, reading a library back and the message boxes shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FormDesigner/doc/form_doc.h"
#include "cfb/compound_file.h"
#include "forms/formlib_format.h"
#include "forms/formlib_read.h"
#include "forms/library_file.h"
#include "forms/output.h"
#include "forms/qvxform.h"
#include "forms/recording.h"
#include "testing/test_dir.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"

namespace designer_test {

namespace fs = std::filesystem;
using namespace qvx::designer;
using qvx::forms::Bytes;

// The base variant, and a form of the suite's library with its head block
// (texts "Seite", "Nr." ...).
inline constexpr const char* Default = qvx::forms::element::Default;
inline constexpr char kForm[] = "Kassenbuchstamm";
inline constexpr char kHeadBlock[] = "Kopf";

inline DocumentSettings Settings(bool globalMode, std::string globalLibrary, bool registryMode = false,
                                 std::string registryForm = {})
{
    return {globalMode, std::move(globalLibrary), registryMode, std::move(registryForm), {}};
}

// A copy of the suite's default library in the test's folder.
inline std::string CopyOfDefaultLibrary(const std::string& name = "formular.frm")
{
    fs::path dir = qvx::testing::TestDir("designer-" + name);
    fs::path copy = dir / name;
    fs::copy_file(KONTORA_FORMS, copy);
    return copy.string();
}

inline qvx::cfb::Node ReadTree(const std::string& path)
{
    qvx::cfb::Node root;
    std::string error;
    EXPECT_TRUE(qvx::cfb::readFile(path, root, error)) << error;
    return root;
}

inline Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The block storage form/variant/block of a tree, or null.
inline const qvx::cfb::Node* Block(const qvx::cfb::Node& root, const std::string& form, const std::string& variant,
                                   const std::string& block)
{
    using namespace qvx::forms;
    const qvx::cfb::Node* f = childStorage(root, form);
    const qvx::cfb::Node* v = f ? childStorage(*f, variant) : nullptr;
    return v ? childStorage(*v, block) : nullptr;
}

// Two storages with the same elements, names and bytes.
inline bool SameTree(const qvx::cfb::Node& a, const qvx::cfb::Node& b)
{
    if (a.name != b.name || a.storage != b.storage || a.data != b.data || a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!SameTree(a.children[i], b.children[i])) return false;
    return true;
}

// Changes a library on disk through a function on its tree, as another
// program (an older designer) would have written it.
template <class F>
void Rewrite(const std::string& path, F change)
{
    qvx::forms::LibraryFile lib;
    ASSERT_TRUE(lib.open(path, qvx::forms::LibraryFile::Mode::Write));
    change(lib.root);
    ASSERT_TRUE(lib.save());
}

inline std::vector<std::string> ShownTexts()
{
    std::vector<std::string> texts;
    for (const auto& s : qvx::HeadlessMessages().shown()) texts.push_back(s.plain);
    return texts;
}

// A record word as a signed number.
inline int Int(const FormElement& e, std::size_t at) { return static_cast<int>(e.get(at)); }

// A text element's text (extra bytes up to the first zero).
inline std::string TextOf(const FormElement& e)
{
    std::string t = e.extraBytes();
    return t.substr(0, t.find('\0'));
}

// The first text element of a band whose text is `text`, or null.
inline FormElement* FindText(BandContent& band, const std::string& text)
{
    for (FormElement& e : band.elements)
        if (e.kind() == qvx::forms::kText && TextOf(e) == text) return &e;
    return nullptr;
}

namespace printing {
using namespace qvx::forms;

// The texts the print runtime prints for the head block of the form.
inline std::vector<const RecordedItem*> PrintedHead(const std::string& library, const char* form,
                                                    std::vector<RecordedItem>& keep)
{
    HFORM job = FormInitExtra(nullptr, "Test", library.c_str(), nullptr, "Anna", "Muster GmbH", nullptr, nullptr,
                              nullptr, nullptr, nullptr);
    EXPECT_NE(job, nullptr);
    EXPECT_EQ(FormOpen(job, "formular.frm", form, 0), 1);
    FormSetRecord(job, SETHEADER, 1, nullptr);
    EXPECT_EQ(FormPrintHeader(job), 1);
    EXPECT_EQ(FormPrint(job), 1);
    FormExit(job);
    keep.clear();
    for (const RecordedPage& p : DefaultRecordingOutput().last.pages)
        for (const RecordedItem* t : p.texts()) keep.push_back(*t);
    std::vector<const RecordedItem*> out;
    for (const RecordedItem& t : keep) out.push_back(&t);
    return out;
}

inline const RecordedItem* Printed(const std::vector<const RecordedItem*>& texts, const std::string& text)
{
    for (const RecordedItem* t : texts)
        if (t->text == text) return t;
    return nullptr;
}

}  // namespace printing
using printing::Printed;
using printing::PrintedHead;

// A document on a library, with the runtime registered and no global mode.
// Each test keeps the designer's settings in a file of its own: test
// programs run side by side, and one's settings must not reach another.
struct DocFixture : ::testing::Test {
    void SetUp() override
    {
        RegisterRuntimeExports();
        qvx::HeadlessMessages().reset();
        qvx::forms::SetLibraryRetryPause(0);
        qvx::SetSettingsPath((qvx::testing::TestDir("designer-settings") / "settings.ini").string());
    }
    void TearDown() override { qvx::SetSettingsPath({}); }
    // Opens the form of the library as choosing it does.
    void open(FormDoc& doc, const std::string& library, const std::string& form)
    {
        ASSERT_TRUE(doc.OnOpenDocument(library, [&](const std::string&, std::string& chosen) {
            chosen = form;
            return true;
        }));
    }
};

}  // namespace designer_test
