/*
 * Assembles Jet SQL as text, with column lists that grow with the period. The balance sheet works
 * in layers: accounts with their key, groups summed over them, then two years joined; account and
 * turnover comparisons likewise join a current and a previous query. Operands and inner queries
 * are inserted as they come, so callers must pass them already quoted, as "?" or as a usable query
 * source.
 */
#include "KtChef/queries.h"

#include <cstring>

namespace ktchef::sql {

// With top 10, "SELECT x" becomes "SELECT TOP 10 x". The test is exact and case-sensitive, and the
// clause lands directly after SELECT, before a DISTINCTROW if there is one.
std::string WithTop(const char* select, int top)
{
    std::string text = select;
    constexpr char kSelect[] = "SELECT ";
    if (top > 0 && text.compare(0, std::strlen(kSelect), kSelect) == 0)
        text.insert(std::strlen(kSelect), "TOP " + std::to_string(top) + " ");
    return text;
}

// The columns carry the prefix "B.", so the enclosing query has to give BSALDEN that alias. The
// "0" keeps the surrounding Sum() valid.
std::string ColumnSum(const char* vector, int count)
{
    if (count <= 0) return "0";
    std::string sum;
    for (int i = 0; i < count; ++i) {
        if (i) sum += "+";
        sum += std::string("B.") + vector + "_" + std::to_string(i);
    }
    return sum;
}

// For profit and loss both IIF branches name the first key, so the sign has no effect. In the
// balance sheet an account at -100 moves to its second key if it has one.
std::string BilanzKontenQuery(int year, int period, bool profitAndLoss)
{
    const std::string saldo = ColumnSum("SALDENSALDO", period);
    const char* negativeKey = profitAndLoss ? "S.SachKtoSysAuswertKz1" : "S.SachKtoSysAuswertKz2";
    return "SELECT S.SachKtoNummer AS KONTO, (" + saldo + ") AS SALDO, IIF(((" + saldo +
           ")<0) AND (Len(S.SachKtoSysAuswertKz2)<>0), " + negativeKey +
           ", S.SachKtoSysAuswertKz1) AS KZ FROM BSALDEN AS B INNER JOIN SSACHKTO AS S ON "
           "S.SachKtoNummer=B.SaldenKonto WHERE B.SaldenJahr=" +
           std::to_string(year);
}

std::string BilanzGruppenQuery(const std::string& accountsQuery, int length, const std::string& keyOperand,
                               bool profitAndLoss)
{
    const std::string n = std::to_string(length);
    // A key with a sum reference collects the accounts whose key matches the
    // reference; the balance sheet's reference "G" stands for the profit and
    // loss and the short evaluation ("G*" or "W*").
    const std::string reference = profitAndLoss
                                      ? "B.KZ LIKE X.BilanzTxtSummenbezug"
                                      : "IIF(X.BilanzTxtSummenbezug=\"G\", B.KZ LIKE \"G*\" OR B.KZ LIKE \"W*\", "
                                        "B.KZ LIKE X.BilanzTxtSummenbezug)";
    // Profit and loss takes the sign flag from the group's own row (X1), the balance sheet from
    // each detail row (X). With the flag set, a balance of -500 counts as 500.
    const char* sign = profitAndLoss ? "X1" : "X";
    return std::string("SELECT First(X1.BilanzTxtText) AS SumBezeichnung, Left$(X.BilanzTxtKz,") + n +
           ") AS SumKz, Sum(IIF(" + sign +
           ".BilanzTxtIsVorzeichen, -B.SALDO, B.SALDO)) AS SumSaldo, First(X1.BilanzTxtPosArt) AS SumType FROM "
           "sBilzTxt AS X1 INNER JOIN (sBilzTxt AS X INNER JOIN " +
           accountsQuery + " AS B ON IIF(Len(Nz(X.BilanzTxtSummenbezug,\"\"))=0, B.KZ=X.BilanzTxtKz, " + reference +
           ")) ON Left$(X.BilanzTxtKz," + n + ")=X1.BilanzTxtKz WHERE X.BilanzTxtKz LIKE " + keyOperand +
           " GROUP BY Left$(X.BilanzTxtKz," + n + ")";
}

// The left join keeps the current year's keys: one missing last year gets a null SumSaldoVJ, and
// one found only last year is dropped.
std::string BilanzVergleichQuery(const std::string& groups, const std::string& previousGroups)
{
    return "SELECT AJ.SumBezeichnung, AJ.SumKz, AJ.SumSaldo, VJ.SumSaldo AS SumSaldoVJ, AJ.SumType FROM " + groups +
           " AS AJ LEFT JOIN " + previousGroups + " AS VJ ON AJ.SumKz=VJ.SumKz";
}

// Without a GROUP BY the sums give exactly one row, even when no account matches.
std::string KontoJahrQuery(int year, int period, const std::string& accountOperand, const std::string& patternOperand)
{
    return "SELECT Sum(" + ColumnSum("SALDENSALDO", period) + ") AS SumSaldo, Sum(" + ColumnSum("SALDENSOLL", period) +
           ") AS SumSoll, Sum(" + ColumnSum("SALDENHABEN", period) + ") AS SumHaben, " + accountOperand +
           " AS SumKonto FROM BSALDEN AS B WHERE B.SaldenKonto LIKE " + patternOperand +
           " AND B.SaldenJahr=" + std::to_string(year);
}

// Column 0 becomes month 1, column 1 month 2, each with its own amounts and not cumulated. At
// least one period is needed, or only the ORDER BY remains.
std::string KontoMonateQuery(int year, int periods, const std::string& patternOperand)
{
    std::string text;
    for (int i = 0; i < periods; ++i) {
        const std::string c = std::to_string(i);
        if (i) text += " UNION ";
        text += "SELECT Sum(B.SALDENSALDO_" + c + ") AS SumSaldo, Sum(B.SALDENSOLL_" + c +
                ") AS SumSoll, Sum(B.SALDENHABEN_" + c + ") AS SumHaben, " + std::to_string(i + 1) +
                " AS SumMonat FROM BSALDEN AS B WHERE B.SaldenKonto LIKE " + patternOperand +
                " AND B.SaldenJahr=" + std::to_string(year);
    }
    return text + " ORDER BY SumMonat";
}

// By account, both years' queries must show the same SumKonto, or the join finds no previous
// values.
std::string KontoVergleichQuery(const std::string& current, const std::string& previous, bool byPeriod)
{
    const char* key = byPeriod ? "SumMonat" : "SumKonto";
    std::string text = std::string("SELECT AJ.") + key +
                       ", AJ.SumSaldo, VJ.SumSaldo AS SumSaldoVJ, AJ.SumSoll, VJ.SumSoll AS SumSollVJ, AJ.SumHaben, "
                       "VJ.SumHaben AS SumHabenVJ FROM " +
                       current + " AS AJ LEFT JOIN " + previous + " AS VJ ON AJ." + key + "=VJ." + key;
    if (byPeriod) text += " ORDER BY AJ.SumMonat";
    return text;
}

std::string UmsatzSteuerQuery(int year, int firstColumn, int columns, int month, int cashBasis)
{
    std::string sum;
    for (int i = 0; i < columns; ++i)
        sum += (i ? "+" : "") + std::string("B.SALDENSALDO_") + std::to_string(firstColumn + i);
    if (sum.empty()) sum = "0";
    std::string accounts;
    switch (cashBasis) {
    case 1:
        accounts = "T.StTabSteuerKonto = B.SaldenKonto OR (T.StTabTyp=86 AND T.StTabSteuerKontoIst=B.SaldenKonto)";
        break;
    case 2: accounts = "T.StTabSteuerKonto = B.SaldenKonto"; break;
    default: accounts = "T.StTabSteuerKonto = B.SaldenKonto OR T.StTabSteuerKontoIst = B.SaldenKonto"; break;
    }
    // Jet reads date literals as month/day/year: April 2024 gives #4/1/2024#.
    const std::string firstDay = "#" + std::to_string(month) + "/1/" + std::to_string(year) + "#";
    // Entries without a start date count as valid; one starting on the first day itself does not.
    // Selecting accounts through IN counts each balance once, even if several tax entries name the
    // same account.
    return "SELECT Sum(-(" + sum +
           ")) AS SumSaldo FROM BSALDEN AS B WHERE B.SaldenKonto IN (SELECT DISTINCT B.SaldenKonto FROM sStTab AS T "
           "INNER JOIN BSALDEN AS B ON " +
           accounts + " WHERE NOT (Nz(T.StTabGueltigAb,0)<>0 AND T.StTabGueltigAb>=" + firstDay +
           ")) AND B.SaldenJahr=" + std::to_string(year);
}

// Turnover of 150 after 100 gives 0.5 * 1000000 = 500000, which reads as 50.0000 percent. The view
// kind indexes kKeys, so a new kind needs an entry there and a wider range check; outside 0 to 6
// the result is an empty text.
std::string UmsatzVergleichQuery(int viewKind, const std::string& current, const std::string& previous)
{
    // Amounts are stored in ten-thousandths: a deviation of 50 % is 50.0000.
    const std::string deviations =
        ", IIF(VJ.SumUmsatz<>0, (AJ.SumUmsatz-VJ.SumUmsatz)/VJ.SumUmsatz*1000000, 0) AS SumUmsAbw, "
        "IIF(VJ.SumRoherloes<>0, (AJ.SumRoherloes-VJ.SumRoherloes)/VJ.SumRoherloes*1000000, 0) AS SumRohAbw";
    // The year totals are one row each; the breakdowns join by their key.
    static const char* const kKeys[] = {"", "SumKonto", "SumKdGr", "SumArtNr", "SumArtGr", "SumKonto", "SumMonat"};
    if (viewKind < 0 || viewKind > 6) return {};
    const std::string columns = viewKind == 0 ? "AJ.SumUmsatz, AJ.SumRoherloes" : "AJ.*";
    const std::string on = viewKind == 0 ? "1=1" : std::string("AJ.") + kKeys[viewKind] + "=VJ." + kKeys[viewKind];
    const char* order = viewKind == 6 ? " ORDER BY AJ.SumMonat" : viewKind == 0 ? "" : " ORDER BY AJ.SumUmsatz DESC";
    return "SELECT " + columns + ", VJ.SumUmsatz AS SumUmsatzVJ, VJ.SumRoherloes AS SumRoherloesVJ" + deviations +
           " FROM (" + current + ") AS AJ LEFT JOIN (" + previous + ") AS VJ ON " + on + order;
}

}  // namespace ktchef::sql
