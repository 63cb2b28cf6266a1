# The account balance list: its texts and the record of its lines, group
# and subtotal lines and running totals.

strings {
  6037 "Saldenliste " name=sSlTitel
  6038 "$c$fDer Ausdruck der\n$c$sSaldenliste\n$c$fist zur Zeit nicht möglich,\n$c$fda keine Daten vorhanden sind" name=sSlKeineDaten
  6039 "$c$fDer Ausdruck der\n$c$sSaldenliste\n$c$fist nicht möglich,\n$c$fda entweder keine Daten vorhanden sind, oder\n$c$ Buchungsjournal und Kontenblätter nicht gedruckt wurden." name=sSlKeineDatenEndgueltig
  6040 "Info-Saldenliste " name=sSlInfoTitel
  6055 "Die Salden des Jahres %d können nicht gelesen werden.\nDie Saldenliste wird nicht gedruckt." name=sSlSaldenNichtLesbar
  6041 "Lieferanten" name=sSlLieferanten
  6042 "Kunden" name=sSlKunden
  6043 "Sachkonten" name=sSlSachkonten
  6044 "G&V-Konten" name=sSlGuVKonten
  6045 "Bilanzkonten" name=sSlBilanzkonten
  6046 "BWA-Konten" name=sSlBwaKonten
  6047 ", sortiert nach Kontonummer" name=sSlNachNummer
  6048 ", sortiert nach Bezeichnung" name=sSlNachBezeichnung
  6448 "Der endgültige Ausdruck dieses Reports kann nur in %s erfolgen. Soll die Druckwährung umgeschaltet werden ?" name=sSlWaehrungUmschalten
  7043 "Gruppe %d" name=sSlGruppe
  7044 "Zwischensumme" name=sSlZwischensumme
}

dictionary part=7 {
    # An account line, a group line (group and its totals), a subtotal or
    # the running totals of a section (and at the end the grand total).
    record 5044 229 {
        field fbSaldenKonto text[9] mask="$L[8]$SU" caption="Konto"
        field fbSaldenBezeichnung text[61] mask="$L[60]" caption="Bezeichnung"
        field fbSaldenKontenKreis long caption="Gruppe"
        field fbSaldenSaldoVortrag currency caption="Vortrag"
        field fbSaldenSoll currency caption="Soll"
        field fbSaldenHaben currency caption="Haben"
        field fbSaldenSaldo currency caption="Saldo"
        # The list's grand total over the general-ledger accounts.
        field fbSaldenGesamtVortrag currency caption="Vortrag gesamt"
        field fbSaldenGesamtSoll currency caption="Soll gesamt"
        field fbSaldenGesamtHaben currency caption="Haben gesamt"
        field fbSaldenGesamtSaldo currency caption="Saldo gesamt"
    }
}
