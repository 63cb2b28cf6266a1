# The accrual of unpaid asset acquisitions and disposals of an
# income-surplus company at the year end: the dialog, the list row of the
# print and the posting numbers of the accrual postings.

strings {
  6837 "Für das Jahr %d können Sie keine Buchungen erstellen\n(Buchungsjahr nicht vorhanden oder bereits abgeschlossen)" name=sAbgrKeinJahr
  6838 "Abgrenzung für Anlagenzu- und -abgänge" name=sAbgrTitel
  6839 "Es sind keine unbezahlten Anlagenzu- oder -abgänge vorhanden.\nEine Abgrenzungsbuchung ist nicht erforderlich." name=sAbgrKeineOPs
  6840 "Die Abgrenzungsbuchungen konnten nicht erstellt werden." name=sAbgrNichtErstellt
  6841 "Ein oder mehrere Abgrenzungskonten wurden in den Zavi-Konstanten noch nicht definiert.\nDeshalb kann die Buchung nicht durchgeführt werden." name=sAbgrKontenFehlen
  6843 "Anlagenabgänge..." name=sAbgrAbgaenge
  6845 "Anlagenzugänge..." name=sAbgrZugaenge
  6846 "Die Offenen Posten konnten nicht gelesen werden." name=sAbgrLesefehler
  6847 "Die Abgrenzungsbuchungen konnten nicht zurückgesetzt werden." name=sAbgrNichtZurueckgesetzt
}

dictionary part=6 {
    # One open item of the list: its amounts at the year end, the share of
    # each tax pot in them and the tax they contain; also the running and
    # the final totals of a section.
    record 5024 172 {
        field OpMainKonto text[9] mask="$L[8]$SU$FK$L[7]$C[DKS#]$PS$SB" caption="Konto"
        field OpMainRgDatum date caption="Rechnungsdatum"
        field OpMainFaelligDatum date caption="Fälligkeit"
        field OpMainNummer text[16] mask="$L[15]" caption="OP-Nummer"
        field OpMainBruttoBetrag currency caption="Bruttobetrag"
        field OpMainRestBruttoTopf currency[10] caption="Rest je Steuertopf"
        field OpMainBruttoTopfIdx long[10] caption="Steuerschlüssel des Topfs"
        field OpMainRestBetrag currency caption="Offen zum Jahresende"
        field OpMainZahlBetrag currency caption="Spätere Zahlungen"
        field OpMainRestSteuer currency caption="Steuer"
        field OpMainRestNetto currency caption="Netto"
    }
    # The posting numbers of the accrual postings of a year.
    record 5025 173 {
        field AbgrBuchungsNr long caption="Buchungsnummer"
    }
}

layout ABGRENZUNG {
    caption "Abgrenzung"
    kind dialog
    number 6630
    word 6838
    group 6838
    item 3004 combo b=1
    item 3002 button b=2 "Liste drucken"
    item 3006 button b=3 "Abgrenzung buchen"
    item 3007 button b=4 "Abgrenzung rücksetzen"
    item 2 button b=5 "Beenden"
}

dialog ABGRENZUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 340 156
    caption "Abgrenzung"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Um eine korrekte Einnahme-/Überschuß-Rechnung zu erhalten, müssen Sie am Jahresende alle noch nicht bezahlten Anlagenzu- und -abgänge über eine Abgrenzungsbuchung aus der Summe der Offenen Posten entfernen." 7 7 326 34
    control 3001 QVXStatic32 "Sie können hier zunächst eine Liste der abzugrenzenden Offenen Posten erstellen, die Sie als Beleg aufheben sollten." 7 44 326 18
    control 3005 QVXStatic32 "Nach Ausdruck der Liste können Sie die beiden Abgrenzungsbuchungen auch automatisch erstellen lassen und bereits gebuchte zurücksetzen." 7 65 326 26
    control 3003 QVXStatic32 "Abgrenzung für Buchungsjahr" 7 99 120 8
    control 3004 QVXCombo32 "" 130 97 60 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAbgrJahr
    control 3002 QVXButton32 "Liste drucken" 7 134 62 14 style=WS_TABSTOP name=itAbgrDrucken
    control 3006 QVXButton32 "Abgrenzung buchen" 74 134 88 14 style=WS_TABSTOP name=itAbgrBuchen
    control 3007 QVXButton32 "Abgrenzung rücksetzen" 167 134 104 14 style=WS_TABSTOP name=itAbgrReset
    control 2 QVXButton32 "Beenden" 278 134 55 14 style=WS_TABSTOP
}
