# Account quick entry: the rows of the quick list of an account field, and
# the cheque creditor of the house banks.

strings {
  9920 "$LAchtung:\n\n$FDer Scheckkreditor %s existiert nicht.\nWollen Sie das Konto jetzt anlegen?" name=sScheckKreditorFehlt
  9921 "$LAchtung:\n\n$FDer Checkkreditor %s existiert nicht.\nWollen Sie das Konto jetzt anlegen?" name=sCheckKreditorFehlt
  9922 "Scheckkreditor" name=sScheckKreditor
  9923 "Checkkreditor" name=sCheckKreditor
  9924 "Das Konto %s konnte nicht angelegt werden." name=sScheckKreditorFehler
  9959 "Das Konto %s ist nicht vorhanden." name=sKontoNichtVorhanden
}

dictionary part=2 {
    # One row of the quick list: a person account or a ledger account.
    record 5024 176 {
        field MBKDSNr text[9] mask="$L[8]$SU" caption="Nummer"
        field MBKDSName text[42] mask="$L[41]" caption="Name"
        field MBKDSArt char caption="Art"
        field MBKDSBuchsperre yesno caption="Buchungssperre"
        field MBKDSStArt char caption="Steuerart"
    }
}
