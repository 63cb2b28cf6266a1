# The special rows of the position table: the status texts of subtotal and
# component rows and the messages of bill-of-materials rows.

strings {
  16415 "Summe: " name=sStatusSumme
  16416 "Rabatt: " name=sStatusRabatt
  16417 "Zw.-Summe: " name=sStatusZwSumme
  16462 "$fSoll die Stückliste zu Artikel$c$s %s $c$fgeladen werden?" name=sStuecklisteLaden
  16463 "$fSoll die Stückliste zu Artikel$c$s %s $c$faufgelöst werden ?$c$c$sDieser Vorgang ist nicht umkehrbar!" name=sStuecklisteAufloesen
  16468 "Artikel %s ist nicht im Artikelstamm vorhanden." name=sKomponenteFehlt
  16469 "Zur aktuellen Zeile gibt es keine Stückliste, die aufgelöst werden kann." name=sKeineStueckliste
  16472 "benötigte Menge:" name=sBenoetigteMenge
}
