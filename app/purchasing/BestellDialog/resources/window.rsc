# The purchasing document window: the main dialog "MainDlg" with its
# document line, delivery-note and open-item numbers, the position table
# and the totals, and the texts of the module entry, the set-up, the menus,
# the load and save of documents and the window's commands.

strings {
  14601 "Notiz zu " name=sNotizZu
  14602 "Notiz zu Lieferant " name=sNotizLieferant
  14603 "Der Vorgang konnte nicht gespeichert werden." name=sNichtGespeichert
  14604 "Dieser Lieferant existiert nicht!" name=sLieferantFehlt
  14605 "Vorgang ist nicht gespeichert. Jetzt speichern ?" name=sJetztSpeichern
  14609 "Datei-Initialisierung fehlgeschlagen, bitte erneut versuchen." name=sDateiInit
  14613 "Datei-Fehler beim Speichern der Positionen." name=sPositionenFehler
  14617 "%s %s speichern" name=sStatusSpeichern
  14618 "%s '%s' drucken" name=sStatusDrucken
  14619 "Ein Vorgang ohne Positionen $Ckann nicht gespeichert werden." name=sOhnePositionen
  14620 "Eine Bestellung ohne Lieferant$Ckann nicht gespeichert werden." name=sOhneLieferant
  14622 "Diese Funktion ist bei Inventurerfassung nicht verwendbar!" name=sNichtBeiInventur
  14625 "Wollen Sie die markierten Positionen$Caus dem Vorgang löschen ?" name=sZeilenLoeschen
  14626 "Ein Wareneingang ohne Lieferschein-Nummer$Ckann nicht gespeichert werden." name=sOhneLieferschein
  14628 "Inventurdatei ist nicht lesbar!" name=sInventurNichtLesbar
  14629 "Es sind keine Artikel zur Inventur vorgegeben!" name=sKeineInventur
  14630 "Lieferantendatei kann nicht geöffnet werden!" name=sLieferantendatei
  14631 "Die Zwischenablage enthält keine verwendbaren Daten!" name=sZwischenablageLeer
  14632 "Lieferschein %0.0s%s wird verarbeitet" name=sLieferscheinVerarbeitet
  14633 "$cDer aktuelle Vorgang wurde von einem anderen Teilnehmer geändert.$cWenn Sie jetzt speichern, überschreiben Sie$cdamit alle Änderungen des anderen Teilnehmers.$cMöchten Sie trotzdem fortfahren ? \n" name=sAndererTeilnehmer
  14635 "Vorgang durchrechnen" name=sDurchrechnen
  14636 "Aktueller Vorgang" name=sAktuellerVorgang
  14641 "Positionen kopieren" name=sPositionenKopieren
  14642 "Positionen einfügen" name=sPositionenEinfuegen
  14643 "Vorgang laden" name=sVorgangLaden
  14644 "*neu*" name=sNeu
  14645 "Vorgang speichern" name=sVorgangSpeichern
  14646 "Gespeicherter Vorgang konnte nicht in Datei gefunden werden" name=sNichtGefunden
  14647 "Fehler beim Löschen alter Positionen" name=sAltePositionen
  14648 "Transaktionsfehler" name=sTransaktionsfehler
  14649 "Inventurerfassung speichern" name=sInventurSpeichern
  14650 "Artikel %s (Zeile %d) ist nicht in der Inventurliste!" name=sNichtInInventur
  14651 "Fehler beim Speichern der Inventur (Zeile %d)" name=sInventurFehler
  14652 "Inventurseitenerfassung speichern" name=sSeiteSpeichern
  14653 "Lieferscheinnummer" name=sTitelLieferschein
  14654 "Vorgang" name=sTitelVorgang
  14655 "Kurzbezeichnung" name=sTitelKurzbez
  14690 "In diesem Wareneingang sind vom\nArtikel %s %s %s\nzuviel geliefert worden." name=sZuvielGeliefert
  14691 "Sie haben keine Berechtigung für diesen Befehl." name=sKeinRecht
  14692 "Text zu " name=sTextZu
  14693 "Durchführender" name=sTitelDurchfuehrender
  14694 "Seitennr." name=sTitelSeite
  14695 "Lieferant" name=sTitelLieferant
}

dictionary part=2 {
    # The document line: kind, number, date, supplier and short name.
    composite 6001 {
        section *BestDok from="../../../system/KtrWin/resources/dict_purchasing.rsc" {
            field BestDocType
            field BestDocErfNr
            field BestDocDatum
            field BestDocLiefNr
            field BestDocKurzbez
        }
    }
    composite 6002 {
        section *BestDok from="../../../system/KtrWin/resources/dict_purchasing.rsc" {
            field BestDocOPNr
        }
    }
    composite 6003 {
        section *BestDok from="../../../system/KtrWin/resources/dict_purchasing.rsc" {
            field BestDocLSNr
        }
    }
    # A row of the quick entry of the order-number column.
    composite 6020 {
        section *sArtikel from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtNr
            field ArtName1
        }
        section *ArtLief from="../../../system/KtrWin/resources/dict_article_suppliers.rsc" {
            field ArtLiefArtNr
            field ArtLiefBestellNr
            field ArtLiefLiefNr
        }
    }
    # The totals: end discount, tax and total.
    composite 6006 {
        section *BestDok from="../../../system/KtrWin/resources/dict_purchasing.rsc" {
            field BestDocRabatt mask="$FC$SR"
            field BestDocSteuer mask="$FC$SR"
            field BestDocSumme mask="$FC$SR"
        }
    }
}

layout MainDlg {
    caption "Bestellwesen"
    kind dialog
    number 17794
    word 17794
    group 17794
    item 17794 grid-composite "#6001"
    item 17799 grid-composite "#6003"
    item 17800 grid-composite "#6002"
    item 3000 static b=0
    item 17924 grid-own
    item 17827 grid-composite "#6006"
}

dialog MainDlg {
    style WS_CHILD|WS_VISIBLE
    place 0 0 470 360
    caption "Bestellwesen"
    font "MS Sans Serif" 8
    control 17794 QVXTable32 "$R1$W[*110'Vorgangsart'|*68'Vorgang'|*85'Datum'|*80'Lieferant'|113'Kurzbezeichnung'#]" 7 4 456 21 \
        style=WS_TABSTOP|WS_BORDER name=itKopf
    control 17799 QVXTable32 "$R1$W[*120'Lieferscheinnummer'#]" 7 28 230 21 style=WS_TABSTOP|WS_BORDER name=itLieferschein
    control 17800 QVXTable32 "$R1$W[*120'OP-Nummer'#]" 240 28 223 21 style=WS_TABSTOP|WS_BORDER name=itOPNummer
    control 3000 QVXStatic32 "" 7 52 456 9 name=itInfo
    control 17924 QVXTable32 "$T[;30]$W[*38'Typ'|*40'Pos.'|150'Bestellnummer/Artikelnummer\r\nBezeichnung'#*70'Menge\r\nakt. Ausstand';*40'Einheit'|*80'E-Preis\r\nRabatt'|*80'Summe'|*50'VSt'/228#-70;-120/]" \
        7 63 456 238 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x0800 name=itPositionen
    control 17827 QVXTable32 "$C1$H['End-Rabatt'|'Steuer'|'Endbetrag']$T[150]$W[100]" 293 306 170 46 \
        style=WS_BORDER name=itSummen
}
