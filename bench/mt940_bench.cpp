// An MT940 statement file of 100,000 lines read by the statement reader
// (tags, balances, movements with signed amounts and dates, structured
// purposes joined over their lines) against the same file only read line
// by line with std::getline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "KtZvk/mt940.h"
#include "paired.h"
#include "utils/files.h"

namespace {

constexpr long kLines = 100000;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "mt940_bench: %s\n", what.c_str());
    std::exit(1);
}

// Statements of 100 movements, each a :61: line and a :86: field of two
// lines, between the header lines and balances of its statement.
std::string Statement(long* movements)
{
    std::string text = "37040044\r\n0532013000\r\n\r\n";
    long lines = 3, n = 0, cents = 100000;
    for (int statement = 1; lines < kLines; ++statement) {
        char head[160];
        std::snprintf(head, sizeof head, ":20:STARTUMS\r\n:25:37040044/0532013000\r\n:28C:%d/1\r\n:60F:C270301EUR%ld,%02ld\r\n",
                      statement, cents / 100, cents % 100);
        text += head;
        lines += 4;
        for (int i = 0; i < 100 && lines < kLines - 3; ++i, ++n) {
            char movement[256];
            const long amount = 100 + n % 9000;
            cents += n % 2 ? -amount : amount;
            std::snprintf(movement, sizeof movement,
                          ":61:2703010301%s%ld,%02ldNTRFNONREF\r\n:86:051?00GUTSCHRIFT?20RE %06ld VOM 01.03.2027?2"
                          "1KUNDE %05ld?3\r\n0Musterbank?31Konto 4711?32Firma Beispiel GmbH\r\n",
                          n % 2 ? "D" : "C", amount / 100, amount % 100, n, n % 977);
            text += movement;
            lines += 3;
        }
        char close[64];
        std::snprintf(close, sizeof close, ":62F:C270301EUR%ld,%02ld\r\n", cents / 100, cents % 100);
        text += close;
        lines += 1;
    }
    *movements = n;
    return text;
}

long ReadLayer(const std::string& path)
{
    // Read as the statement's reconciliation reads its file.
    const std::optional<qvx::FileBytes> bytes = qvx::ReadWholeFileBytes(path);
    if (!bytes) Fail("the file cannot be read");
    const ktzvk::Mt940Auszug a = ktzvk::LeseMT940(bytes->View(), Currency(0), nullptr);
    if (!a.Gelesen()) Fail(a.fehler);
    return static_cast<long>(a.umsaetze.size());
}

long ReadPlain(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    long lines = 0;
    for (std::string line; std::getline(in, line);) lines += !line.empty();
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    long movements = 0;
    const std::string text = Statement(&movements);
    const std::filesystem::path folder = kbench::FreshFolder("mt940_bench");
    const std::string path = (folder / "MT94000.DON").string();
    std::ofstream(path, std::ios::binary) << text;
    // The header's empty third line is not counted by ReadPlain.
    const long lines = ReadPlain(path) + 1;
    if (lines < kLines || lines > kLines + 8) Fail("the file has " + std::to_string(lines) + " lines");
    if (ReadLayer(path) != movements) Fail("the reader took another number of movements");

    kbench::Pair pair;
    pair.work = "Line";
    pair.rows = lines;
    pair.items = lines;
    pair.layer = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(ReadLayer(path));
    };
    pair.plain = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(ReadPlain(path));
    };
    return kbench::RunPairs(argc, argv, {pair}, "MT940 reader / std::getline");
}
