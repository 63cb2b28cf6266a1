# The module's name, the goods-receipt journal, the inventory tables and the
# position work record of the purchasing document window.
#
# Table numbers of this dictionary: 143 *InvFortschritt, 152 *Inventur,
# 153 *SeitInv, 154 *SeitIPos, 155 *WEBuch, 161 the section PosZusatz of
# $BESTPosWork.

strings {
  1000 "BestellLib" name=sModulName
}

dictionary part=17 {

    # The goods-receipt journal: one row per posted goods receipt (WEDocId:
    # its BestDocID), written by the posting; the journal's final print
    # marks it printed and gives it its page.
    table *WEBuch 155 {
        field WEDocId long key=0 keyflags=2 mask="$L[11]$F%" caption="lfd.Nr."
        field WEDocDatum date mask="$FD" caption="Datum"
        field WEDocErfNr text[8] mask="$L[7]" caption="Bestellung"
        field WEDocLSNr text[21] mask="$L[20]" caption="Lieferschein"
        field WEDocLiefNr text[9] mask="$L[8]" caption="Lieferant"
        field WEDocKurzbez text[42] mask="$L[41]" caption="Kurzbez."
        field WEDocUStIdxArray long[10] caption="Steuersatz-Index"
        field WEDocUStArray currency[10] mask="$SR$FC$W[0;100]" caption="Steuersätze"
        field WEDocNettoArray currency[10] mask="$SR$F$" caption="Netto-Beträge"
        field WEDocSteuerArray currency[10] mask="$SR$F$" caption="Steuer-Beträge"
        field WEDocBruttoArray currency[10] mask="$SR$F$" caption="Brutto-Beträge"
        field WEDocOptGedruckt yesno caption="gedruckt"
        field WESeitenNr long mask="$L[6]$F%" caption="Seite"
        index WEBuch key=1 keyflags=1 caption="Druck" WEDocOptGedruckt WESeitenNr WEDocErfNr WEDocId
        index WEDatum key=2 keyflags=1 caption="Datum" WEDocDatum WEDocErfNr WEDocId
    }

    # The inventory list: one row per article to be counted, with the
    # quantity before and the one counted.
    table *Inventur 152 {
        field InvNr serial key=0 keyflags=2 mask="$L[11]$F%" caption="lfd. Nr."
        field InvArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field InvArtBez text[44] mask="$L[43]" caption="Artikelbezeichnung"
        field InvME text[7] mask="$L[6]" caption="Mengeneinheit"
        field InvMengeAlt currency mask="$FC" caption="Menge alt"
        field InvMengeNeu currency mask="$FC" caption="Menge neu"
        field InvDifferenz currency mask="$FC" caption="Differenz"
        field InvMengeAltStr text[16] mask="$L[15]$SR" caption="Menge alt"
        field InvMengeNeuStr text[16] mask="$L[15]$SR" caption="Menge neu"
        field InvDifferenzStr text[16] mask="$L[15]$SR" caption="Differenz"
        field InvNKS long mask="$L[6]$F%" caption="NKS"
        field InvErfasst yesno caption="erfaßt"
        index InvErfassung key=1 keyflags=1 caption="nicht erfaßt" InvErfasst InvNr
        index InvArtikel key=2 keyflags=1 caption="Artikel" InvArtNr
    }

    # The progress of the stock-taking: a single row (InvNummer 0) shared by
    # all users; the window's inventory control keeps it, deleting the
    # running inventory empties it.
    table *InvFortschritt 143 {
        field InvNummer long key=0 keyflags=2 mask="$L[11]$F%" caption="Nummer"
        field InvStatus choice mask="$0$[Nicht aktiv;Listendruck;Erfassung;Abschluß]" caption="Status"
        field InvType choice mask="$0$[Undefiniert;Inventurliste;Leerliste]" caption="Typ"
    }

    # The counted pages of an inventory, and their lines (SPInvSeitNr: the
    # page's SInvSeitNr).
    table *SeitInv 153 {
        field SInvSeitNr serial key=0 keyflags=2 mask="$L[11]$F%" caption="Seitennummer"
        field SInvDatum date mask="$FD" caption="Datum"
        field SInvDurch text[21] mask="$L[20]" caption="Durchführender"
    }
    table *SeitIPos 154 {
        field SPInvNr text[8] mask="$L[7]" caption="lfd. Nr."
        field SPInvSeitNr long mask="$L[11]$F%" caption="Seitennummer"
        field SPInvArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field SPInvArtBez text[44] mask="$L[43]" caption="Artikelbezeichnung"
        field SPInvME text[7] mask="$L[6]" caption="Mengeneinheit"
        field SPInvMengeNeu currency mask="$FC" caption="Menge neu"
        field SPInvMengeNeuStr text[16] mask="$L[15]$SR" caption="Menge neu"
        field SPInvNKS long mask="$L[6]$F%" caption="NKS"
        index Read key=0 keyflags=1 caption="Schlüssel für Lesen" SPInvSeitNr SPInvNr
        index Print key=1 keyflags=1 caption="Schlüssel für Drucken" SPInvArtNr SPInvSeitNr
    }

    # One row of the window's position table: every field of a position
    # under its own id, then the stock figures shown with it and what the
    # window remembers of the row as loaded, entered and stored.
    composite $BESTPosWork {
        section *BestPos from="../../../system/KtrWin/resources/dict_purchasing.rsc" all
        section PosZusatz 161 {
            field BestPosAusstandStr text[16] mask="$L[15]$FOC$SR" caption="Ausstand"
            field BestPosEinheit2 text[7] caption="Einheit 2"
            field BestPosTmpRabatt currency mask="$FC$SR$FC$W[0;100]" caption="Rabatt"
            field BestPosOldText memo caption="Langtext File"
            field BestPosBestand currency mask="$SR" caption="Bestand aktuell"
            field BestPosMinBestand currency mask="$SR" caption="Minimalbestand"
            field BestPosMeldeBestand currency mask="$SR" caption="Meldebestand"
            field BestPosMaxBestand currency mask="$SR" caption="Maximalbestand"
            field BestPosTypeAlt choice mask="$0$[N - Normalposition;T - Textposition;W - Seitenwechsel;M - manuelle Position]" caption="Positionstyp alt"
            field BestPosBestNrAlt text[22]
            field BestPosEPreisAlt currency caption="EPreis Alt"
            field BestPosSummeAlt currency caption="Summe Alt"
            field BestPosMengeAlt currency caption="Menge alt"
            field BestPosUStIdxAlt long caption="UStIdx alt"
            field BestPosRabattAlt currency caption="Rabatt alt"
            field BestPosMengeDisk currency caption="Menge Disk"
            field BestPosBestMin currency caption="Bestellminimum"
            field BestPosEPreisDisk currency caption="EPreis Disk"
        }
    }
}
