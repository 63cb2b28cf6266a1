# The document calculation: an eleventh tax key, a pass too many, and the
# final discount that cannot be applied.

strings {
  1200 "Zu viele Steuersätze im Vorgang" name=sZuVieleSteuersaetze
  1201 "Interner Fehler:\nZu viele Passes bei DocCalc!" name=sZuVielePasses
  1202 "Eine Endpreisvorgabe ist nicht möglich, da keine rabattier-\nfähigen Positionen im Vorgang vorhanden sind." name=sKeineEndpreisvorgabe
  1203 "Der Endrabatt übersteigt die Summe der rabattierbaren Artikel.\nDer Endrabatt wurde zurückgesetzt!" name=sEndrabattZuHoch
  1204 "Im Vorgang ist keine rabattierbare Position enthalten.\nEs wurde kein Endrabatt errechnet.\nDer Endrabatt wurde zurückgesetzt!" name=sKeinEndrabatt
}
