# The editing commands of the document window: long and dimension texts of
# a position, the price update from the article master, the rows of earlier
# invoices in a final invoice, the basis of a credit note or cancellation
# invoice ("Storno") and the question before a final invoice of an order
# that is not delivered in full ("GenSchlussRg").

strings {
  16402 "Langtext zu " name=sEdLangtextZu
  16403 "Dimensionstext zu " name=sEdDimtextZu
  16408 "Storno-Grundlagen" name=sEdStornoTitel
  16409 "Gutschrift-Grundlagen" name=sEdGutschriftTitel
  16434 "Zum gewählten Vorgang kann keine Stornorechnung erstellt werden." name=sEdKeineStornorechnung
  16470 "Es kann keine Schlußrechnung erstellt werden,\n da der Auftrag %s vom %d.%02d.%d\nnoch nicht gebucht wurde." name=sEdAuftragUngebucht
  16497 "Beim Aktualisieren werden alle manuell geänderten Preise überschrieben.\nMöchten Sie dennoch fortfahren?" name=sEdAktualisierenFrage
  16504 "$I9[145,146]&Textbausteine_" name=sEdTextbausteine
  16507 "Rechnung" name=sEdZeileRechnung
  16508 "Akontozahlung" name=sEdZeileAkonto
  16538 "Kann Storno-Dialog nicht anzeigen" name=sEdStornoDialogFehlt
  16539 "Die Rechnungsnummer der zu stornierenden Rechnung fehlt." name=sEdRechnungFehlt
  16540 "Dieser Kunde existiert nicht" name=sEdKundeFehlt
  16541 "Die Kundendatei kann nicht gelesen werden" name=sEdKundendateiFehler
  16549 "Es ist nicht möglich sich auf eine Gutschrift oder eine Stornorechnung zu beziehen.\nBitte wählen Sie eine Rechnung aus." name=sEdKeinBezugAufStorno
}

# Customer, order and invoice a credit note or cancellation invoice rests
# on; the order quantities option (cancellation) or the credit note
# without an order (credit note).
layout STORNO {
    caption "Storno-Grundlagen"
    kind dialog
    number 2884
    word 2884
    group 2884
    item 3000 static b=1 "&Kunde"
    item 3001 edit b=2
    item 3002 static b=3 "&Auftrag"
    item 3003 edit b=4
    item 3004 static b=5 "&Rechnung"
    item 3005 edit b=6
    item 3006 check b=7 "Auftrags&mengen rückrechnen"
    item 3007 check b=8 "Gutschrift ohne Auftragsgrundlage"
    item 1 button b=9 "Ok"
    item 2 button b=10 "Abbrechen"
}

dialog STORNO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 112
    caption "Storno-Grundlagen"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "&Kunde" 7 9 50 8 name=itStKundeText
    control 3001 QVXEdit32 "$L[8]$SU$SB" 60 7 90 12 style=WS_TABSTOP|WS_BORDER name=itStKunde
    control 3002 QVXStatic32 "&Auftrag" 7 25 50 8 name=itStAuftragText
    control 3003 QVXEdit32 "$L[7]$SU$SB" 60 23 90 12 style=WS_TABSTOP|WS_BORDER name=itStAuftrag
    control 3004 QVXStatic32 "&Rechnung" 7 41 50 8 name=itStRechnungText
    control 3005 QVXEdit32 "$L[7]$SU$SB" 60 39 90 12 style=WS_TABSTOP|WS_BORDER name=itStRechnung
    control 3006 QVXButton32 "Auftrags&mengen rückrechnen" 7 58 206 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itStMengen
    control 3007 QVXButton32 "Gutschrift ohne Auftragsgrundlage" 7 72 206 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itStOhneAuftrag
    control 1 QVXButton32 "Ok" 85 92 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 153 92 60 14 style=WS_TABSTOP
}

# A final invoice of an order not delivered in full: how the rest is billed.
layout GENSCHLUSSRG {
    caption "Schlussrechnung erstellen"
    kind dialog
    number 2885
    word 2885
    group 2885
    item 3000 static b=0
    item 3001 static b=1
    item 3003 radio b=2 "&Gelieferte Mengen berechnen"
    item 3004 static b=3
    item 3005 radio b=4 "&Auftragsmengen berechnen"
    item 3006 static b=5
    item 3008 radio b=6 "&Lieferschein über Restmengen erstellen"
    item 3009 static b=7
    item 1 button b=8 "OK"
    item 2 button b=9 "Abbrechen"
}

dialog GENSCHLUSSRG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 170
    caption "Schlussrechnung erstellen"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Sie wollen eine Schlußrechnung erstellen, obwohl der Auftrag noch nicht komplett geliefert wurde." 7 7 286 18
    control 3001 QVXStatic32 "Wie soll mit den Restmengen verfahren werden ?" 7 30 286 10
    control 3003 QVXButton32 "&Gelieferte Mengen berechnen" 7 46 220 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itSrGeliefert
    control 3004 QVXStatic32 "Die Schlussrechnung enthält nur die Mengen, die laut Lieferschein geliefert wurden." 19 58 274 10
    control 3005 QVXButton32 "&Auftragsmengen berechnen" 7 74 220 10 style=BS_AUTORADIOBUTTON name=itSrBestellt
    control 3006 QVXStatic32 "Die Schlussrechnung enthält die im Auftrag vereinbarten Mengen." 19 86 274 10
    control 3008 QVXButton32 "&Lieferschein über Restmengen erstellen" 7 102 220 10 style=BS_AUTORADIOBUTTON name=itSrRestLieferschein
    control 3009 QVXStatic32 "Über die noch nicht gelieferten Mengen wird zuerst ein Lieferschein erstellt." 19 114 274 10
    control 1 QVXButton32 "OK" 165 148 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 233 148 60 14 style=WS_TABSTOP
}
