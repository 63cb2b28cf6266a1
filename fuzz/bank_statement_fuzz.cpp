// The bank-statement readers of the payment transactions: the MT940
// statement, the VESR credit file and the home-banking programs' exports
// (the first byte chooses the program, lines and ";" split the rows).
#include <string>
#include <string_view>
#include <vector>

#include "KtZvk/homebanking_import.h"
#include "KtZvk/mt940.h"
#include "KtZvk/vesr.h"
#include "fuzz_target.h"
#include "utils/strings.h"

namespace qvx::fuzz {

int BankStatement(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ktzvk::Mt940Auszug statement = ktzvk::LeseMT940(bytes, Currency(100), nullptr);
    // A refused file holds no line.
    if (!statement.Gelesen() && !statement.umsaetze.empty()) __builtin_trap();
    const ktzvk::VesrDatei credits = ktzvk::LeseVESR(bytes);
    if (!credits.fehler.empty() && !credits.gutschriften.empty()) __builtin_trap();

    if (size > 0) {
        const auto program = static_cast<ktzvk::HbProgramm>(1 + data[0] % 5);
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : qvx::split(bytes.substr(1), '\n')) {
            std::vector<std::string> row = qvx::split(line, ';');
            row.resize(static_cast<std::size_t>(ktzvk::HbSpalten(program)));
            rows.push_back(std::move(row));
        }
        ktzvk::HbKontext context;
        context.blz = "70050000";
        context.konto = "1234567890";
        context.bekannt = [](const std::string& key) { return key[0] < '4'; };
        const ktzvk::HbErgebnis e = ktzvk::LeseHomebanking(program, rows, context);
        if (e.zeilen.size() != e.schluessel.size()) __builtin_trap();
    }
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::BankStatement)
