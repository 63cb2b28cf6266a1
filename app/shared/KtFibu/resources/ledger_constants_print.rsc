# The print of the ledger settings: the constants as they stand in the
# dialog, the settings shown as words, and the fixed accounts.

dictionary part=2 {
    # The constants with the print-only texts of the settings the dialog
    # shows as boxes.
    composite 6072 {
        section $sFibuK all {
        }
        section FibuKonstDruck 245 {
            field PFTWarnBeleg choice mask="$0$[Nein;Ja]" caption="Warnung bei Belegdatum außerhalb der Periode"
            field PFTInterneWaehrung text[17] mask="$L[16]" caption="Interne Währung"
            field PFTLetzteBuchung choice mask="$0$[Nein;Ja]" caption="Letzte Buchung übernehmen"
            field PFTKabuAbgleich choice mask="$0$[Nein;Ja]" caption="Kassenbuch-Konten auch bebuchen"
            field PFTSteuerDlg choice mask="$0$[Ein;Aus]" caption="Steuerbetragsdialog"
            field PFTBuchDlg choice mask="$0$[Ein;Aus]" caption="Buchungsbestätigung"
            field PFTAbgrenzung choice mask="$0$[Nein;Ja]" caption="Monatliche AfA-Abgrenzungen"
            field PFTShowGwG choice mask="$0$[Nein;Ja]" caption="GwG anzeigen"
            field PFTShowOver choice mask="$0$[Nein;Ja]" caption="Abgeschriebene Anlagen anzeigen"
            field PFTStatistik choice mask="$0$[Nein;Ja]" caption="USt.-Statistikbuchungen"
        }
    }
}

strings {
  6309 "Fibukonstanten" name=sFKonstDruckTitel
  1160 "&Druck..." name=cmdFKonstDruck
}
