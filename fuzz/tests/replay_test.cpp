// Every seed and every kept regression of each fuzz target runs through the
// target once: an input that once found a fault must not find it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../fuzz_target.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;  // folder of its seeds and regressions
    int (*run)(const std::uint8_t* data, std::size_t size);
};

const Target kTargets[] = {
    {"resources", qvx::fuzz::Resources},
    {"rtf", qvx::fuzz::Rtf},
    {"jet_sql", qvx::fuzz::JetSql},
    {"table_file", qvx::fuzz::TableFile},
    {"compound_file", qvx::fuzz::CompoundFile},
    {"form_library", qvx::fuzz::FormLibrary},
    {"spool", qvx::fuzz::Spool},
    {"xml_request", qvx::fuzz::XmlRequest},
    {"datev_file", qvx::fuzz::DatevFile},
    {"exchange_file", qvx::fuzz::ExchangeFile},
    {"bank_statement", qvx::fuzz::BankStatement},
    {"office_document", qvx::fuzz::OfficeDocument},
    {"chart_catalogue", qvx::fuzz::ChartCatalogue},
    {"booking_file", qvx::fuzz::BookingFile},
    {"article_picture", qvx::fuzz::ArticlePicture},
};

// Lists the regular files directly in the folder. A missing folder sets ec and gives an empty
// list, so a target without regressions is fine. Sorting fixes the order, which directory
// iteration leaves open.
std::vector<fs::path> inputsIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

class Inputs : public ::testing::TestWithParam<Target> {};

TEST_P(Inputs, RunThroughTheirTarget)
{
    const Target& target = GetParam();
    std::size_t seeds = 0;
    for (const char* kind : {"seeds", "regressions"}) {
        // The path is built from kind and target name, as in seeds/rtf, so a name in kTargets has
        // to match its folders.
        for (const fs::path& file : inputsIn(fs::path(KONTORA_FUZZ_DIR) / kind / target.name)) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            // An empty file gives an empty vector, so the target is run with size 0.
            std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0);
            // The string_view makes this compare the characters, not the pointers.
            if (kind == std::string_view("seeds")) ++seeds;
        }
    }
    // Guards against a test that passes because it found nothing to run; regressions do not count
    // towards it.
    EXPECT_GT(seeds, 0u) << "no seed corpus for " << target.name;
}

// The target's name becomes the end of the test name, as in Fuzz/Inputs.RunThroughTheirTarget/rtf,
// so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fuzz, Inputs, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
