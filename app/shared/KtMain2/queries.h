#pragma once
// Every SQL text of the key descriptions, general-ledger accounts, account
// balances and evaluation texts.
#include "db/queries.h"

namespace ktmain2::sql {

inline constexpr char kModule[] = "KtMain2";

// Key descriptions and general-ledger accounts



// Account balances, evaluation texts, VAT-return positions and selection codes



// House banks and the payment rows of a house bank

KONTORA_SQL(kHausbankHoechsteNummer, "SELECT MAX(hbNummer) FROM sHBank");
KONTORA_SQL(kHausbankSammelzahlungen,
            "DELETE FROM BSmlZlg WHERE BSZITranNr IN (SELECT BZZITranNr FROM BZahl WHERE BZZHausBank = ?)");
KONTORA_SQL(kHausbankOpZahlungen,
            "DELETE FROM BOPZahl WHERE BZOPIndex IN (SELECT BZZOPIndex FROM BZahl WHERE BZZHausBank = ?)");
KONTORA_SQL(kHausbankZahlungen, "DELETE FROM BZahl WHERE BZZHausBank = ?");
KONTORA_SQL(kHausbankAbgleich, "DELETE FROM zAbglDat WHERE AZ_BankNr = ?");
KONTORA_SQL(kHausbankZahllisten, "DELETE FROM bZList WHERE zlHausBank = ?");

// Correspondence of the person accounts

KONTORA_SQL(kKorrespondenzKonto,
            "SELECT * FROM sperskor WHERE PersKorrNummer = ? ORDER BY PersKorrDatum, PersKorrLfdNr");
KONTORA_SQL(kKorrespondenzProjekt,
            "SELECT * FROM sperskor WHERE PersKorrProjekt = ? ORDER BY PersKorrDatum, PersKorrLfdNr");
KONTORA_SQL(kKorrespondenzKontoProjekt, "SELECT * FROM sperskor WHERE PersKorrNummer = ? AND PersKorrProjekt = ? "
                                        "ORDER BY PersKorrDatum, PersKorrLfdNr");
KONTORA_SQL(kKorrespondenzMahnPositionen, "DELETE FROM MahnPositionen WHERE MahnPosLfdMahnNr = ?");

}  // namespace ktmain2::sql
