// A German data-carrier file of 100,000 transfers written by the DTAUS
// writer (fields checked and translated into the bank character set, the
// file written beside its target and renamed when whole) against the same
// records formatted with snprintf and written with plain fwrite. Both sides
// write the same bytes; the benchmark checks that before it measures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KtUtils/module_instance.h"
#include "KtZvk/dtaus.h"
#include "paired.h"

namespace {

// Builds one list of payments, gives it to both writers and times them only after their two files
// compare equal byte for byte. daten() makes the strings and cents; main copies them into the
// payment records that WriteLayer feeds through Writer, while WritePlain formats the same list
// directly. Sender, bank, account, date and reference stand both in Writer's constructor and in
// WritePlain's format strings, so a change to one needs the same change in the other, or the run
// stops at the comparison.
constexpr long kPayments = 100000;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "dtaus_bench: %s\n", what.c_str());
    std::exit(1);
}

struct Daten {
    std::string konto, name, blz, vz;
    long cents;
};

std::vector<Daten> daten()
{
    std::vector<Daten> out;
    out.reserve(kPayments);
    for (long i = 0; i < kPayments; ++i) {
        char konto[16], name[32], vz[80];
        std::snprintf(konto, sizeof konto, "%010ld", 1000000 + i);
        std::snprintf(name, sizeof name, "LIEFERANT %06ld", i);
        // Comes to 51 characters for each i below 1000000, more than the 27 of one text field, so
        // each payment needs a continuation field.
        std::snprintf(vz, sizeof vz, "RECHNUNG %06ld VOM 01.12.2026, KUNDENNUMMER %06ld", i, i % 977);
        // Even and odd payments alternate between two bank codes; amounts run from 100 to 100099
        // cents.
        out.push_back({konto, name, i % 2 ? "70020270" : "10020030", vz, 100 + i % 100000});
    }
    return out;
}

// The writer with its file finished by the run base.
class Writer : public ktzvk::CDTAZahlung {
public:
    Writer() : CDTAZahlung(nullptr, false)
    {
        // These values must give the literals of WritePlain's A record: 15.1.2027 appears there as
        // 150127 and 4711 as 0000004711.
        firma1 = "KONTORA HANDEL GMBH";
        hbBankleitzahl = "70050000";
        hbBankKonto = "1234567890";
        SetHBWaehrung(static_cast<int>(ktutils::kEuro));
        SetExecDatum(tagKDATE{15, 1, 2027});
        dtaId_ = "4711";
    }
    int Fertig() { return DateiFertig(false); }
};

long WriteLayer(const std::vector<ktzvk::ZvkEinzelZahlung>& payments, const std::string& path)
{
    Writer writer;
    if (!writer.DateiOeffnen(path) || !writer.DTABegin()) Fail("begin: " + writer.GetLogFile());
    // DTAWrite takes a non-const reference; the cast is well defined because main's vector is not
    // const.
    for (const auto& p : payments)
        if (!writer.DTAWrite(const_cast<ktzvk::ZvkEinzelZahlung&>(p))) Fail("write: " + writer.GetLogFile());
    if (!writer.DTAEnd() || !writer.Fertig()) Fail("end: " + writer.GetLogFile());
    return writer.AnzahlSaetze();
}

// The same records: A record, a C record of two segments per payment, E.
long WritePlain(const std::vector<Daten>& in, const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Fail("open " + path);
    char a[160];
    std::snprintf(a, sizeof a, "0128AGK7005000000000000%-27s150127    12345678900000004711%47s1", "KONTORA HANDEL GMBH",
                  "");
    std::fwrite(a, 1, 128, f);
    unsigned long long blzSum = 0, ktoSum = 0, euro = 0;
    char c[320];
    for (const Daten& d : in) {
        // Comes to 256 characters only while bank code, account and name keep within their widths,
        // since %8s, %10s and %-27s pad but do not cut. The text is cut by precision: "RECHNUNG
        // 000000 VOM 01.12.2" fills the first field and the remaining 24 characters the second.
        // The size check keeps the pointer inside a text shorter than 27.
        std::snprintf(c, sizeof c,
                      "0245C70050000%8s%10s000000000000051000 0000000000070050000123456789000%09ld   %-27s        "
                      "%-27s%-27.27s1  0202%-27.27s02%27s           ",
                      d.blz.c_str(), d.konto.c_str(), d.cents, d.name.c_str(), "KONTORA HANDEL GMBH", d.vz.c_str(),
                      d.vz.size() > 27 ? d.vz.c_str() + 27 : "", "");
        std::fwrite(c, 1, 256, f);
        // The E record carries these sums over all payments; stoull reads decimal, so the account
        // "0001000000" adds 1000000.
        blzSum += std::stoull(d.blz);
        ktoSum += std::stoull(d.konto);
        euro += static_cast<unsigned long long>(d.cents);
    }
    char e[200];
    // The widths add up to 128 as long as no sum outgrows its field; the 100000 payments total
    // 5009950000 cents, ten digits of the thirteen.
    std::snprintf(e, sizeof e, "0128E     %07ld0000000000000%017llu%017llu%013llu%51s", static_cast<long>(in.size()),
                  ktoSum, blzSum, euro, "");
    std::fwrite(e, 1, 128, f);
    if (std::fclose(f) != 0) Fail("close");
    return static_cast<long>(in.size());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<Daten> in = daten();
    std::vector<ktzvk::ZvkEinzelZahlung> payments(kPayments);
    for (long i = 0; i < kPayments; ++i) {
        ktzvk::ZvkEinzelZahlung& p = payments[static_cast<std::size_t>(i)];
        p.personKonto = "K" + std::to_string(i);
        p.name1 = in[static_cast<std::size_t>(i)].name;
        p.bankleitzahl = in[static_cast<std::size_t>(i)].blz;
        p.bankKonto = in[static_cast<std::size_t>(i)].konto;
        p.verwendungszweck = in[static_cast<std::size_t>(i)].vz;
        p.waehrung = static_cast<int>(ktutils::kEuro);
        // The layer takes a currency amount where WritePlain prints whole cents: 12345 becomes
        // 123.45 here and 000012345 there.
        p.SetBetrag(Currency(static_cast<double>(in[static_cast<std::size_t>(i)].cents) / 100.0));
    }
    const std::filesystem::path folder = kbench::FreshFolder("dtaus_bench");
    const std::string layerFile = (folder / "DTAUS1").string();
    const std::string plainFile = (folder / "DTAUS1.plain").string();
    WriteLayer(payments, layerFile);
    WritePlain(in, plainFile);
    if (readFile(layerFile) != readFile(plainFile)) Fail("the two sides write different bytes");

    kbench::Pair pair;
    pair.work = "Payment";
    pair.rows = kPayments;
    pair.items = kPayments;
    pair.layer = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(WriteLayer(payments, layerFile));
    };
    pair.plain = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(WritePlain(in, plainFile));
    };
    return kbench::RunPairs(argc, argv, {pair}, "DTAUS writer / snprintf and fwrite");
}
