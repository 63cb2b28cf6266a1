#pragma once
// Mail print jobs for the spool pipeline's tests: pages printed by the form
// runtime (each with "Seite <n>", markers drawn white where asked), written
// by the runtime's page-file output and dropped into a spool folder by the
// print processor's writer.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SpoolSplit/spool_split.h"
#include "forms/page_file.h"
#include "forms/tests/sample_job.h"
#include "testing/test_dir.h"

namespace spoolfixture {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace qvx::forms;

// Page texts by page (1-based); every page also gets "Seite <n>".
inline std::vector<Bytes> PrintPages(int count, const std::map<int, std::vector<std::string>>& extra = {},
                                     int longText = 0)
{
    qvx::forms::testing::OwnSettings settings;
    qvx::forms::testing::Job job(FormInit(nullptr, "Mail"));
    for (int page = 1; page <= count; ++page) {
        if (page > 1) SpoolNewPage(job.get());
        std::vector<std::string> texts = {"Seite " + std::to_string(page)};
        if (auto it = extra.find(page); it != extra.end()) texts.insert(texts.end(), it->second.begin(), it->second.end());
        if (page == 1 && longText > 0) texts.push_back(std::string(longText, 'x'));
        int y = 100;
        for (const std::string& t : texts) {
            SpoolText text;
            text.x = 0;
            text.y = y;
            text.width = 1500;
            text.fontIndex = 5;
            text.font = MakeFormFont(job.get(), "Arial", 100).logFont;
            text.baseline = y - text.font.height;
            text.color = t.rfind("@@@", 0) == 0 ? 0xFFFFFF : 0;
            text.text = t;
            SpoolWriteText(job.get(), text);
            y += 60;
        }
    }
    SpoolEnd(job.get());
    const fs::path file = qvx::testing::TestTmpPath("spool-pages-" + std::to_string(::getpid()) + ".qdp");
    EXPECT_TRUE(WritePageFile(job.get(), file.string(), 0, -1));
    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    fs::remove(file);
    std::vector<Bytes> pages;
    std::size_t at = 4;
    while (at + 4 <= all.size()) {
        std::uint32_t size;
        std::memcpy(&size, all.data() + at, 4);
        pages.emplace_back(all.begin() + at + 4, all.begin() + at + 4 + size);
        at += 4 + size;
    }
    return pages;
}

inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A spool base folder with its spool folder and options.
inline qvx::spoolsplit::SpoolPaths MakeSpool(const fs::path& base, const std::string& logging = "EVENT")
{
    auto paths = qvx::spoolsplit::SpoolPathsIn(base.string());
    fs::create_directories(paths.folder);
    WriteText(paths.settings, "[Options]\r\nLogging=" + logging + "\r\n");
    return paths;
}

inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace spoolfixture
