# The article quick change: its texts and the tables of its calculation
# rules and extended threshold prices (pages and dialogs in
# quick_change_pages.rsc).

strings {
  7601 "keine Einschränkung" name=sKeineEinschraenkung
  7602 "Sie haben mehr als %d Datensätze selektiert.\nDadurch können während der Änderungen Fehler auftreteten.\nZur Vermeidung vermindern Sie die Anzahl der Artikel\ndurch die Einschränkung des Bereichs (Artikelauswahl Bereich).\nÄnderungen trotzdem durchführen?" name=sMehrAlsDatensaetze
  7604 "Sie haben folgende Artikelauswahl vorgenommen:\r\n%d Artikel (manuell)" name=sAuswahlManuell
  7605 "Zu diesen Artikeln werden die folgenden Datenfelder geändert:\r\n" name=sFolgendeFelder
  7606 "Sie haben folgende Artikelauswahl vorgenommen:\r\n" name=sAuswahlBereich
  7607 "alle Lieferanten selektiert" name=sAlleLieferanten
  7608 "\tmittlerer EK:\taus Stückliste berechnen,\r\n" name=sEkAusStueckliste
  7609 "\t%s:\t+%s%%,\r\n" name=sZeileProzentPlus
  7623 "Rabattstaffel" name=sNameRabattstaffel
  7625 "Artikelgruppe" name=sNameArtikelgruppe
  7626 "Matchcode" name=sNameMatchcode
  7627 "Suchschlüssel" name=sNameSuchschluessel
  7628 "Preiseinheit" name=sNamePreiseinheit
  7629 "Mengeneinheit" name=sNameMengeneinheit
  7630 "alternative Mengeneinheit" name=sNameAltMengeneinheit
  7631 "Umrechnungsfaktor" name=sNameUmrechnungsfaktor
  7632 "Option Rabattfähig" name=sNameOptRabatt
  7633 "Option Provisionierbar" name=sNameOptProvision
  7634 "Option Lagerführung" name=sNameOptLager
  7635 "Lagerort" name=sNameLagerort
  7636 "Option Favoriten" name=sNameOptFavoriten
  7637 "Umsatzsteuerschlüssel" name=sNameUst
  7638 "Erlösgruppe" name=sNameErloesgruppe
  7639 "Provisionsgruppe" name=sNameProvisionsgruppe
  7640 "Nachkommastellen" name=sNameNachkommastellen
  7641 "Verschnittsatz" name=sNameVerschnittsatz
  7642 "Bewertungssatz" name=sNameBewertungssatz
  7643 "Datensätze ändern" name=sDatensaetzeAendern
  7644 "Die selektierten Artikeldaten werden jetzt geändert.\nDieser Vorgang kann einige Minuten in Anspruch nehmen." name=sWerdenGeaendert
  7645 "alternative Artikelnummer" name=sNameAltArtNr
  7647 "Artikelnummer" name=sQuelleArtikelnummer
  7648 "Bestellnummer" name=sQuelleBestellnummer
  7657 "Artikelschnelländerung" name=sSchnellaenderung
  7658 "Die Änderungen lassen sich nicht mehr rückgängig machen. Änderungen wirklich durchführen?" name=sAenderungenDurchfuehren
  7659 "(keine Änderung)" name=sKeineAenderung
  7660 "(keine vorhanden)" name=sKeineVorhanden
  7661 "(alle Rabatte)" name=sAlleRabatte
  7662 "(alle VK-Preise)" name=sAlleVkPreise
  7663 "(alle Arbeitszeiten)" name=sAlleArbeitszeiten
  7666 "(alle Bestandsmengen)" name=sAlleBestandsmengen
  7667 "Minimalbestand (num)" name=sMinimalbestand
  7668 "Meldebestand" name=sMeldebestand
  7669 "Maximalbestand (num)" name=sMaximalbestand
  7673 "(Verkaufspreise, Rabatte, Rabattstaffel, Arbeitszeiten)" name=sGruppePreisfindung
  7675 "(alternative Artikelnummer, Artikelgruppe, Suchschlüssel, Matchcode, Mengeneinheit, Preiseinheit, Artikeloptionen)" name=sGruppeBasis
  7676 "(Minimal-, Melde- und Maximalbestände)" name=sGruppeLager
  7678 "(Provisionsgruppe, Nachkommastellen, Bewertungssatz, Verschnittsatz)" name=sGruppeSonstiges
  7680 "(Erlösgruppe, Umsatzsteuerschlüssel)" name=sGruppeBuchhaltung
  7682 "mit &Lagerführung" name=sOptLagerEin
  7683 "ohne &Lagerführung" name=sOptLagerAus
  7684 "nicht ändern (Option &Lagerführung)" name=sOptLagerNicht
  7685 "zu &Favoriten" name=sOptFavoritEin
  7686 "nicht zu &Favoriten" name=sOptFavoritAus
  7687 "nicht ändern (Option &Favoriten)" name=sOptFavoritNicht
  7688 "&rabattfähig" name=sOptRabattEin
  7689 "nicht &rabattfähig" name=sOptRabattAus
  7690 "nicht ändern (Option &rabattfähig)" name=sOptRabattNicht
  7691 "&provisionierbar" name=sOptProvisionEin
  7692 "nicht &provisionierbar" name=sOptProvisionAus
  7693 "nicht ändern (Option &provisionierbar)" name=sOptProvisionNicht
  7700 "Es wurden %ld Datensätze geändert." name=sDatensaetzeGeaendert
  7703 "Es wurden keine Datensätze geändert." name=sKeineDatensaetzeGeaendert
  7704 "Es wurde ein Datensatz geändert." name=sEinDatensatzGeaendert
  7707 "$CDie Schnelländerung konnte $Cnicht erfolgreich durchgeführt werden!\nEs wurden keine Datensätze geändert." name=sSchnellaenderungFehler
  7741 "\t%s:\t%s%%,\r\n" name=sZeileProzent
  7742 "\t%s:\t+%sDM,\r\n" name=sZeileBetragPlus
  7743 "\t%s:\t%sDM,\r\n" name=sZeileBetrag
  7744 "\t%s:\tFormel %s,\r\n" name=sZeileFormel
  7745 "\t%s:\tauf %sDM setzen,\r\n" name=sZeileBetragSetzen
  7746 "\t%s:\tauf %s%% setzen,\r\n" name=sZeileProzentSetzen
  7747 "\t%s:\tauf %smin setzen,\r\n" name=sZeileMinutenSetzen
  7748 "\t%s:\tauf %s setzen,\r\n" name=sZeileSetzen
  7749 "\t%s:\t%s,\r\n" name=sZeileText
  7750 "\t%s:\t+%smin,\r\n" name=sZeileMinutenPlus
  7751 "\t%s:\t%smin,\r\n" name=sZeileMinuten
  7752 "\t%s:\t+%s,\r\n" name=sZeileMengePlus
  7753 "\t%s:\t%s,\r\n" name=sZeileMenge
  7754 "Eingabe Vorschrift für " name=sVorschriftFuer
  7755 "Bitte geben Sie eine Formel an!" name=sFormelFehlt
  7756 "$CDas Berechnungsergebnis liegt $C außerhalb des gültigen Wertebrereichs" name=sWertAusserhalb
  7757 "Der aktuelle Preis ist nicht größer als sein Vorgänger!" name=sPreisNichtGroesser
  7758 "Der Rundungswert darf nicht Null sein!" name=sRundungNull
  7759 "Für die Artikelschnelländerung fehlt Ihnen das Recht, Stammdaten zu bearbeiten." name=sSchnellaenderungKeinRecht
  7847 "Lieferantenpreis netto" name=sLieferantenpreisNetto
  7848 "Lieferantenpreis Liste" name=sLieferantenpreisListe
}

dictionary part=7 {
    # The five calculation rules of the quick change, kept between runs.
    table $ArtAenderCalc 171 {
        field ArtAenderCalcIndex long key=0 keyflags=2 mask="$L[6]$F%" caption="Index"
        field ArtAenderCalcVorschrift text[101] mask="$L[100]" caption="Formel"
        field ArtAenderCalcFelder long caption="Felder"
        field ArtAenderCalcKontrolle choice mask="$0$[Feld nicht ändern;Wert festlegen;Wert erfragen]" caption="unzulässige Werte"
        field ArtAenderCalcRundung choice mask="$0$[0.01;0.05;0.10;0.50;1.00;10.00;100.00]" caption="Rundung"
        field ArtAenderCalcFestWert currency mask="$FC" caption="Fester Wert"
    }
    # The extended threshold rules: one row, rule k in element k.
    table $Preisschwellen 172 {
        field SchwellenKey long key=0 keyflags=2 caption="Schlüssel"
        field SPrPreisBis currency[6] mask="$F#$K[2]" caption="Preis bis"
        field SPrRundungAb currency[6] mask="$F#$K[2]" caption="Aufrunden ab"
        field SPrRundung currency[6] mask="$F#$K[2]" caption="Runden auf"
        field SPrAbzug currency[6] mask="$F#$K[2]" caption="Abzug"
    }
    # One rule of the extended threshold dialog's table (one row per rule).
    record 5039 173 {
        field SchwellePreisBis currency mask="$F#$K[2]" caption="Preis bis"
        field SchwelleRundungAb currency mask="$F#$K[2]" caption="Aufrunden ab"
        field SchwelleRundung currency mask="$F#$K[2]" caption="Runden auf"
        field SchwelleAbzug currency mask="$F#$K[2]" caption="Abzug"
    }
}

tablelist KTABF_QUICK_CHANGE {
    table $ArtAenderCalc 171
    table $Preisschwellen 172
}
