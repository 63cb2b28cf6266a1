# Down-payment requests: the list of (open) requests by customer (dialog
# "PrintAkonto", form "Akontoliste") and the list of requests with their
# payments (dialog "ActoAusgleich").

strings {
  2300 "Akontoliste" name=sAkAkontoliste
  2301 "Keine Daten im selektierten Bereich vorhanden." name=sAkKeineDaten
  2302 "\t" name=sAkTrenner
}

dictionary part=8 {
    # A customer's totals of the list: requested, net, tax and paid.
    record 5015 259 {
        field AKtoKdNr text[9] mask="$L[8]" caption="Kunden-Nr."
        field AKtoSumAKto currency caption="Akontoforderung"
        field AKtoSumAKtoNetto currency caption="Netto"
        field AKtoSumSteuer currency caption="Steuer"
        field AKtoSumZahlung currency caption="Zahlung"
    }
}

layout PRINTAKONTO {
    caption "Akontoliste"
    kind dialog
    number 2300
    word 2300
    group 2300
    item 3000 check b=1 "Nur &offene Forderungen"
    item 3001 edit b=2
    item 3002 edit b=3
    item 1 button b=4 "&Druck..."
    item 2 button b=5 "Schließen"
}

dialog PRINTAKONTO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 240 100
    caption "Akontoliste"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Nur &offene Forderungen" 7 7 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itAkNurOffene
    control 3003 QVXStatic32 "Kunde von" 7 26 60 8
    control 3001 QVXEdit32 "$L[8]$Sb" 70 24 80 12 style=WS_TABSTOP|WS_BORDER name=itAkVon
    control 3004 QVXStatic32 "bis" 7 43 60 8
    control 3002 QVXEdit32 "$L[8]$Sb" 70 41 80 12 style=WS_TABSTOP|WS_BORDER name=itAkBis
    control 1 QVXButton32 "&Druck..." 117 80 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itAkDruck
    control 2 QVXButton32 "Schließen" 177 80 56 14 style=WS_TABSTOP
}

layout ACTOAUSGLEICH {
    caption "Akontoforderungen"
    kind dialog
    number 2301
    word 2300
    group 2300
    item 3001 list b=1
    item 2 button b=2 "Schließen"
}

dialog ACTOAUSGLEICH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 510 196
    caption "Akontoforderungen"
    font "MS Sans Serif" 8
    control 3001 QVXList32 "$H$T[60;170;230;290;360;430;470]Kunde;Kurzbez.;Auftrag;Vorgang;Forderung;Zahlung;USt.;Termin" \
        7 7 496 160 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itAkForderungen
    control 2 QVXButton32 "Schließen" 447 176 56 14 style=WS_TABSTOP
}
