# *sABFKons: the one row of order-processing constants of a company
# (table 106, continued in table 107). Field numbers follow the company
# files' layout: the FKAbfRes<id> fields hold the places of fields no
# module names yet, so that every named field keeps its id (table x 128 +
# field number).

dictionary part=1 {
    table *sABFKons 106 {
        field FKAbfKey serial key=0 keyflags=2
        field FKAbfFormKopf text[21] mask="$L[20]" caption="Firmenkopftext"
        field FKAbfRes13570 long
        field FKAbfRundenBis1 currency caption="Runden bis"
        field FKAbfRundung1 currency caption="Rundung 1"
        field FKAbfRundenBis2 currency caption="bis2"
        field FKAbfRundung2 currency caption="Rundung 2"
        field FKAbfRundung3 currency caption="Rundung 3"
        field FKAbfRes13576 long
        field FKAbfLohnErlFaktor currency caption="Lohnerlösfaktor"
        field FKABFTGKFaktor currency caption="TGK-Faktor"
        field FKABFVGKFaktor currency caption="VGK-Faktor"
        field FKABFMatGKProzent currency caption="Material-GK %"
        field FKABFMatGewProzent currency caption="Material-Gewinn %"
        field FKABFFertGKProzent currency caption="Fertigungs-GK %"
        field FKABFFertGewProzent currency caption="Fertigungs-Gewinn %"
        field FKAbfRes13584 long
        field FKAbfRes13585 long
        field FKAbfRes13586 long
        field FKAbfRes13587 long
        field FKAbfOptMenge yesno caption="Mengenprüfung"
        field FKAbfOptKdMemo yesno caption="Kundennotiz anzeigen"
        field FKAbfRes13590 long
        # Show the tax on invoices with inclusive prices.
        field FKAbfOptSteuer yesno caption="Steuer ausweisen"
        field FKAbfOptEPreis yesno caption="Einzelpreis"
        field FKAbfOptImmerLS yesno caption="Immer Lieferschein"
        field FKAbfRes13594 long
        field FKAbfNrAngebot text[12] mask="$L[11]" caption="Angebot"
        field FKAbfNrAuftrag text[12] mask="$L[11]" caption="Auftrag"
        field FKAbfNrLS text[12] mask="$L[11]" caption="Lieferschein"
        field FKAbfNrRechnung text[12] mask="$L[11]" caption="Rechnung"
        field FKAbfNrProforma text[12] mask="$L[11]" caption="Proforma"
        field FKAbfNrBestellung text[12] mask="$L[11]" caption="Bestellung"
        # A row whose copies of invoices are empty counts as missing.
        field FKAbfKopienAngebot long caption="Kopien Angebot"
        field FKAbfKopienAuftrag long caption="Kopien Auftrag"
        field FKAbfKopienLS long caption="Kopien Lieferschein"
        field FKAbfKopienRechnung long caption="Kopien Rechnung"
        field FKAbfKopienProforma long caption="Kopien Proforma"
        field FKAbfKopienBestellung long caption="Kopien Bestellung"
        field FKAbfDocDefault long caption="Standardbeleg"
        field FKAbfRes13608 long
        field FKAbfRes13609 long
        field FKAbfRes13610 long
        field FKAbfStFrei yesno caption="Steuerfrei"
        field FKAbfRes13612 long
        field FKAbfRes13613 long
        field FKAbfRes13614 long
        field FKAbfOptWEFibu yesno caption="Wareneingang in die FiBu"
        field FKAbfPreisGrp1 text[21] mask="$L[20]" caption="Preisgruppe 1"
        field FKAbfPreisGrp2 text[21] mask="$L[20]" caption="Preisgruppe 2"
        field FKAbfPreisGrp3 text[21] mask="$L[20]" caption="Preisgruppe 3"
        # One flag per price group.
        field FKAbfUSTPauschal long[3]
        field FKAbfZeitGrp1 text[21] mask="$L[20]" caption="Zeitgruppe 1"
        field FKAbfZeitGrp2 text[21] mask="$L[20]" caption="Zeitgruppe 2"
        field FKAbfZeitGrp3 text[21] mask="$L[20]" caption="Zeitgruppe 3"
        field FKAbfMitLager yesno caption="Lagerführung"
        field FKAbfMitNeMetall yesno caption="NE-Metalle"
        field FKAbfNEMaterial1 text[21] mask="$L[20]" caption="NE-Material 1"
        field FKAbfNEMaterial2 text[21] mask="$L[20]" caption="NE-Material 2"
        field FKAbfNEMaterial3 text[21] mask="$L[20]" caption="NE-Material 3"
        field FKAbfNEMaterial4 text[21] mask="$L[20]" caption="NE-Material 4"
        field FKAbfPreisEinheit long[4] caption="Preiseinheit"
        field FKAbfRes13635 long
        field FKAbfRes13636 long
        field FKAbfRes13637 long
        field FKAbfRes13638 long
        field FKAbfRes13639 long
        field FKAbfRes13640 long
        field FKAbfSeiteRABuch long
        field FKAbfSeiteWEBuch long
        field FKAbfRes13643 long
        field FKAbfRes13644 long
        field FKAbfOptLiefEKNeu yesno caption="Lieferanten-EK übernehmen"
        field FKAbfFormKopfMemo memo caption="Firmenkopf"
        field FKAbfWerbung text[21] mask="$L[20]" caption="Werbetext"
        field FKAbfWerbungMemo memo caption="Werbung"
        field FKABFRundungSumme choice mask="$0$[0,01;0,02;0,05;0,10;0,25;0,50;1,00;2,00;5,00]" caption="Rundung der Summe"
        field FKAbfOptBestInFuss yesno caption="Bestellung: Rechnungsanschrift im Fuß"
        field FKAbfOptRgInFuss yesno
        field FKAbfOptLangtext yesno caption="Langtext drucken"
        # 4: "SxxxxEx".
        field FKAbfErlKtoAufbau long caption="Aufbau der Erlöskonten"
        field FKAbfMitKalkulation yesno caption="Kalkulation"
        # 2 "1.+2. Zeile + Langtext", 7 "Langtext + DimText".
        field FKAbfDocDrucktyp long caption="Drucktyp"
        field FKAbfNEKursBasis long[4] caption="NE-Kursbasis"
        field FKAbfNrAconto text[12] mask="$L[11]" caption="Akonto"
        field FKAbfKopienAconto long caption="Kopien Akonto"
        field FKAbfHausbank long caption="Hausbank"
        field FKAbfRes13663 long
        field FKAbfVerwZweck1 text[55] mask="$L[54]" caption="Verwendungszweck 1"
        field FKAbfVerwZweck2 text[55] mask="$L[54]" caption="Verwendungszweck 2"
        # The payment kind of the footer; taken over as the company's payment kind.
        field FKAbfFussZeile long caption="Zahlungsart"
        field FKAbfOptBetragSkonto yesno caption="Betrag nach Skonto"
        field FKAbfOptUebwFormular yesno caption="Überweisungsformular"
        # One flag per price group: it uses discount tiers.
        field FKAbfVKStaffel yesno[3] caption="Rabattstaffel"
        field FKAbfOptRabatteIntern yesno caption="Rabatte intern"
        # The number of the customer tax description whose customers get gross prices.
        field FKAbfBruttoAuf long caption="Brutto für Kunden"
        field FKAbfStandardLief text[9] mask="$L[8]$SU" caption="Standardlieferant"
        field FKAbfOptLiefRabatt yesno caption="Lieferantenrabatt"
        field FKAbfOptProjektWahl yesno caption="Projektauswahl"
        field FKAbfNrAufmass text[12] mask="$L[11]" caption="Aufmaß"
        field FKAbfKassenKonto text[9] mask="$L[8]$SU$SB" caption="Kassenkonto"
        field FKAbfScheckKonto text[9] mask="$L[8]$SU$SB" caption="Scheckkonto"
        field FKAbfBelegArt long caption="Belegart"
        field FKAbfCurrencyIdx long[3]
        # Currency of the sales statistics.
        field FKAbfStatistikIdx long
        field FKAbfOptConvertEndsumme yesno caption="Endsumme in beiden Währungen"
        field FKAbfOptCheckKredit yesno caption="Kreditlimit prüfen"
        field FKAbfNrPreisanfrage text[12] mask="$L[11]" caption="Preisanfrage"
        field FKAbfRundungArt choice mask="$0$[Einzelsumme;Einzelpreis]" caption="Rundung"
        field FKAbfLangTxtSR yesno caption="Langtext Seitenumbruch"
        field FKAbfRes13690 long
        field FKAbfNachLiefMemo memo caption="Nachlieferungstext"
        field FKAbfOptNachLief yesno caption="Nachlieferung drucken"
        field FKAbfRes13693 long
        field FKAbfBestDefault long caption="Standardvorgang Bestellwesen"
        field FKAbfOptStueli yesno caption="Stückliste drucken"
        # Table 107 from here on.
        field FKAbfOptBestLangtext yesno caption="Bestellung: Langtext drucken"
        field FKAbfRes13697 long
        # Print the base price of a position (documents with inclusive prices only).
        field FKAbfOptGPPrint yesno caption="Grundpreis drucken"
        # The cash account of cash sales in euros (the second currency).
        field FKAbfKassenKontoEUR text[9] mask="$L[8]$SU$SB" caption="Kassenkonto EUR"
        # The running number of the last web-shop order read by a download
        # of all new orders; the next download asks from the one after it.
        field FkAbfLastOrderDownloadId long caption="letzte Web-Shop-Bestellung"
    }
}
