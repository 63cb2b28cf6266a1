# The document window: the work table of its position rows, the main dialog
# "MainDlg" with header strip, position table and totals, and the texts of
# the module entry, the menu state and the document commands.

strings {
  16421 "Der aktuelle Vorgang wurde geändert. Speichern?" name=sSaveQuestion
  16425 "Kunde %s nicht vorhanden." name=sCustomerMissing
  16427 "Der aktuelle Vorgang konnte nicht gespeichert werden." name=sSaveFailed
  16429 "$c$s%s %s$c$fwird zu einer Vorgangsart $c$s%s$c$fweiterverarbeitet." name=sDeriveQuestion
  16458 "$cSollen Alternativpositionen $caus dem Angebot übernommen werden?\n$c(Diese müssen dann zu Normalpositionen $cgewandelt oder gelöscht werden!)" name=sTakeAlternatives
  16460 "Alternativ <-> &Normalposition\tStrg+N" name=sAltNormBoth
  16461 "Alternativ -> &Normalposition\tStrg+N" name=sAltNormOne
  16476 "N - Normalposition" name=sPosKind0
  16477 "T - Textposition"
  16478 "S - Zwischensumme"
  16479 "W - Seitenwechsel"
  16480 "A - Alternativposition"
  16481 "+ - Stücklistenposition"
  16482 "Z - Zuschlag/Abschlag"
  16483 "M - manuelle Position"
  16484 "# - Lieferschein-Nr"
  16485 "R - bereits gezahlt/berechnet"
  16492 "Das Dokument %s wurde in den Druckstapel eingefügt." name=sQueued
  16493 "Das Dokument %s konnte nicht in den Druckstapel eingefügt werden!" name=sNotQueued
  16509 "*neu*" name=sNew
  16536 "Vorgang in Stapel drucken" name=sStatusQueue
  16537 "Vorgang endgültig drucken" name=sStatusFinal
  16547 "Das Dokument ist bereits im Druckstapel.\nSoll es daraus entfernt werden?" name=sRemoveFromQueue
  16590 "Sie haben keine Berechtigung für diesen Befehl." name=sNoRight
}

dictionary part=2 {
    # One row of the position table: every field of a document position
    # under its own id, then what the window remembers of the row before
    # the current edit.
    composite $ABFPosWork {
        section *ABFPos from="../../../system/KtrWin/resources/dict_documents.rsc" all
        section ABFPosWork 128 first=84 {
            field ABFPosSummeAlt currency caption="Summe vorher"
            field ABFPosMengeAlt currency caption="Menge vorher"
            field ABFPosMengeVorher currency caption="Menge zuvor"
            field ABFPosMengeSonst currency caption="Menge sonst"
            field ABFPosAltMengeAlt currency caption="alt. Menge vorher"
            field ABFPosArtNrAlt text[22] mask="$L[21]" caption="Artikelnr vorher"
            field ABFPosTypeAlt long caption="Typ vorher"
            field ABFPosNettoAlt currency caption="Netto vorher"
            field ABFPosOrgDimText memo caption="Dim.text vorher"
            field ABFPosOrgLangText memo caption="Langtext vorher"
            # The unit as the article set it, and the four figures of the
            # status bar: offer: stock, available, reserved, stock; other
            # documents: ordered, delivered, invoiced, stock.
            field ABFPosEinheit2 text[7] mask="$L[6]" caption="Einheit des Artikels"
            field ABFPosMenge1 currency caption="Menge 1"
            field ABFPosMenge2 currency caption="Menge 2"
            field ABFPosMenge3 currency caption="Menge 3"
            field ABFPosMenge4 currency caption="Menge 4"
        }
    }
    # The header strip: order, kind, record number, date and customer.
    composite 6003 {
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocAuftragNr
            field ABFDocVisType
            field ABFDocErfNr
            field ABFDocDatum
            field ABFDocKundenNr
            field ABFDocKundeKurzbez
        }
    }
    # The totals: final discount, tax and total, one row each.
    composite 6006 {
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocRabatt mask="$FC$SR"
            field ABFDocSteuer mask="$FC$SR"
            field ABFDocSumme mask="$FC$SR"
        }
    }
}

accelerators MainDlgAccMenu {
  key Ctrl+Home 6800
  key Ctrl+End 6801
}

layout MainDlg {
    caption "Auftragsbearbeitung"
    kind dialog
    number 16133
    word 16133
    group 16133
    item 16133 grid-composite "#6003"
    item 3000 static b=0
    item 16389 grid-own
    item 16188 grid-composite "#6006"
}

dialog MainDlg {
    style WS_CHILD|WS_VISIBLE
    place 0 0 470 360
    caption "Auftragsbearbeitung"
    font "MS Sans Serif" 8
    control 16133 QVXTable32 "$R1$W[*70'Auftrag'|*130'Vorgangsart'|*68'Vorgang'|*85'Datum'|*80'Kunde'|145'Kurzbezeichnung'#]" 7 4 456 21 \
        style=WS_TABSTOP|WS_BORDER name=itHeader
    control 3000 QVXStatic32 "" 7 28 456 9 name=itInfo
    control 16389 QVXTable32 "$T[;30]$W[*38'Typ'|*40'Pos.'|173'Artikelnummer/Text\r\nBezeichnung'#*89'Menge';*40'Einheit'|*80'E-Preis\r\nRabattsatz'|*90'Summe\r\nRabatt'|*50'USt\r\nErlGrp'/38|40|173#89;40|80|90|50/78|173#430/78|173#430/78|173#430/]" \
        7 39 456 262 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x0800 name=itPositions
    control 16188 QVXTable32 "$C1$H['End-Rabatt'|'Steuer'|'Endbetrag']$T[150]$W[100]" 293 306 170 46 \
        style=WS_BORDER name=itTotals
}
