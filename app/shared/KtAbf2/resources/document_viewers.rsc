# The read-only viewers of a document: its overview with positions and
# order statistics ("DocView"), the other documents of its order
# ("DocDetails") and the overview of a purchasing document with what is
# outstanding ("BestDocView").

strings {
  2310 "Übersicht zu Auftrag %s" name=sViewAuftrag
  2311 "Übersicht zu Auftrag %s, Vorgang %s" name=sViewAuftragVorgang
  2312 "Übersicht zu Vorgang %s" name=sViewVorgang
  2313 "Ja" name=sViewJa
  2314 "Nein" name=sViewNein
  2320 "Angebot" name=sViewArtAngebot
  2321 "Auftrag"
  2322 "Lieferschein"
  2323 "Rechnung"
  2324 "Gutschrift"
  2325 "Direktrechnung"
  2326 "Storno"
  2327 "Proforma"
  2328 "Barverkauf"
  2329 "Sammelrechnung"
  2330 "Schlußrechnung"
  2331 "Nachtrag"
  2332 "Aconto"
  2333 "Rapport"
  2334 "Info zu Bestellung " name=sBestViewBestellung
  2335 "Info zu Lieferschein " name=sBestViewLieferschein
  2336 "Info zur Preisanfrage " name=sBestViewPreisanfrage
  2337 "Ausstand" name=sBestViewAusstand
  2338 "Lieferschein" name=sBestViewLSNr
  2339 "Vorgang" name=sBestViewVorgang
}

layout DOCVIEW {
    caption "Übersicht"
    kind dialog
    number 2310
    word 2310
    group 2310
    item 3000 list b=1
    item 3001 button b=2 "&Notiz"
    item 2 button b=3 "Schließen"
}

dialog DOCVIEW {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 560 250
    caption "Übersicht"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "Auftrag" 7 7 60 8
    control 3011 QVXStatic32 "" 70 7 60 8 name=itDvAuftrag
    control 3012 QVXStatic32 "" 135 7 90 8 name=itDvArt
    control 3013 QVXStatic32 "" 230 7 60 8 name=itDvVorgang
    control 3014 QVXStatic32 "" 295 7 60 8 name=itDvDatum
    control 3015 QVXStatic32 "Kunde" 7 19 60 8
    control 3016 QVXStatic32 "" 70 19 60 8 name=itDvKunde
    control 3017 QVXStatic32 "" 135 19 220 8 name=itDvKurzbez
    control 3018 QVXStatic32 "" 70 31 285 8 name=itDvStrasse
    control 3019 QVXStatic32 "" 70 43 60 8 name=itDvPlz
    control 3020 QVXStatic32 "" 135 43 220 8 name=itDvOrt
    control 3021 QVXStatic32 "Projekt" 7 55 60 8
    control 3022 QVXStatic32 "" 70 55 60 8 name=itDvProjekt
    control 3023 QVXStatic32 "" 135 55 220 8 name=itDvProjektName
    control 3000 QVXList32 "$H$T[40;130;280;350;390;440;490]Pos;Artikelnummer;Artikelbezeichnung;Betrag;Währung;bestellt;geliefert;berechnet" \
        7 68 546 140 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itDvPositionen
    control 3024 QVXStatic32 "Ges./Rest (o. Rabatt/USt.)" 7 214 200 8
    control 3025 QVXStatic32 "" 287 214 70 8 name=itDvSumme
    control 3026 QVXStatic32 "" 397 214 50 8 name=itDvGeliefert
    control 3027 QVXStatic32 "" 447 214 50 8 name=itDvBerechnet
    control 3001 QVXButton32 "&Notiz" 7 230 56 14 style=WS_TABSTOP name=itDvNotiz
    control 2 QVXButton32 "Schließen" 497 230 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}

layout DOCDETAILS {
    caption "Vorgänge zum Auftrag"
    kind dialog
    number 2311
    word 2310
    group 2310
    item 3003 list b=1
    item 1 button b=2 "Ü&bersicht"
    item 2 button b=3 "Schließen"
}

dialog DOCDETAILS {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 420 180
    caption "Vorgänge zum Auftrag"
    font "MS Sans Serif" 8
    control 3003 QVXList32 "$H$T[70;150;210;280;320]Erfassungs-Nr;Vorgangsart;Datum;Endbetrag;Währung;gebucht" \
        7 7 406 146 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itDdVorgaenge
    control 1 QVXButton32 "Ü&bersicht" 297 160 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itDdUebersicht
    control 2 QVXButton32 "Schließen" 357 160 56 14 style=WS_TABSTOP
}

layout BESTDOCVIEW {
    caption "Info"
    kind dialog
    number 2312
    word 2310
    group 2310
    item 3000 list b=1
    item 1 button b=2 "Übernehmen"
    item 3002 button b=3 "Kommun&ikation"
    item 2 button b=4 "Schließen"
}

dialog BESTDOCVIEW {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 560 230
    caption "Info"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "Vorgang" 7 7 60 8 name=itBvVorgangTitel
    control 3011 QVXStatic32 "" 70 7 90 8 name=itBvVorgang
    control 3012 QVXStatic32 "Datum" 170 7 30 8
    control 3013 QVXStatic32 "" 205 7 60 8 name=itBvDatum
    control 3014 QVXStatic32 "Lieferant" 7 19 60 8
    control 3015 QVXStatic32 "" 70 19 60 8 name=itBvLieferant
    control 3016 QVXStatic32 "" 135 19 220 8 name=itBvKurzbez
    control 3000 QVXList32 "$H$T[40;130;200;260;300;380;440]Pos;Bestellnummer;Menge;Betrag;Währung;Ausstand;Betrag;Währung" \
        7 34 546 150 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itBvPositionen
    control 3017 QVXStatic32 "Summe" 7 190 100 8
    control 3018 QVXStatic32 "" 200 190 60 8 name=itBvSumme
    control 3019 QVXStatic32 "" 300 190 70 8 name=itBvAusText
    control 3020 QVXStatic32 "" 380 190 60 8 name=itBvAusstand
    control 3002 QVXButton32 "Kommun&ikation" 7 210 70 14 style=WS_TABSTOP name=itBvKommunikation
    control 1 QVXButton32 "Übernehmen" 437 210 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itBvUebernehmen
    control 2 QVXButton32 "Schließen" 497 210 56 14 style=WS_TABSTOP
}
