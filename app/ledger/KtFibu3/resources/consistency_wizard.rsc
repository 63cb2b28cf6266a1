# The consistency-check wizard ("Konsistenzprüfungsassistent"): its eight
# pages, the notice about an unsupported chart of accounts and its texts.

strings {
  7120 "Prüfung nicht erfolgreich beendet: %s" name=sCheckNichtErfolgreich
  7121 "Stammdatenprüfung:" name=sCheckStammdaten
  7122 "Konsistenzprüfungsassistent" name=sCheckTitel
  7123 "Resultate" name=sCheckResultate
  7124 "Wollen Sie wirklich jetzt den Saldenaufbau starten?" name=sCheckSaldenaufbauFrage
  7125 "Abgleich der OP's erfolgreich beendet!" name=sCheckOpAbgleichOk
  7126 "Abgleich der OP's nicht erfolgreich beendet!" name=sCheckOpAbgleichFehler
  7127 "Wollen Sie wirklich jetzt die offenen Posten abgleichen?" name=sCheckOpAbgleichFrage
  7128 "Bilanzauswertungstexte erfolgreich eingelesen" name=sCheckAuswertungOk
  7129 "Umsatzsteuerauswertungskennzeichen erfolgreich eingelesen" name=sCheckUstOk
  7130 "Geschäftsvorfälle erfolgreich eingelesen" name=sCheckGevoOk
  7131 "Bilanzauswertungstexte nicht erfolgreich eingelesen" name=sCheckAuswertungFehler
  7132 "Umsatzsteuerauswertungskennzeichen nicht erfolgreich eingelesen" name=sCheckUstFehler
  7133 "Geschäftsvorfälle nicht erfolgreich eingelesen" name=sCheckGevoFehler
  7134 "Achtung !\n\nBeim Einlesen der Parameter werden Ihre eigenen Änderungen an diesen Parametern überschrieben.\nWollen Sie den Vorgang trotzdem fortsetzen?" name=sCheckParameterFrage
  7135 "Prüfung aller Buchungen" name=sCheckBuchungen
  7227 "Mandantendatei: %s\nBeginn der Prüfung: %s" name=sCheckKopf
  7228 "Prüfung erfolgreich beendet: %s" name=sCheckErfolgreich
  7290 "Prüfung mit Befunden beendet (%d, oben aufgeführt): %s" name=sCheckMitBefunden
  7229 "Die Protokolldatei kann nicht angelegt werden." name=sCheckKeinProtokoll
  7231 "Sie haben keine Berechtigung für die Abschlussarbeiten der Finanzbuchhaltung." name=sCheckKeinRecht
}

layout CHECKWIZSTART {
    caption "Konsistenzprüfung - Einführung"
    kind wizard
    number 7320
    word 7122
    group 7122
    item 3001 static b=1
    item 3002 static b=2
}

dialog CHECKWIZSTART {
    style WS_CHILD
    place 0 0 330 170
    control 3001 QVXStatic32 "Dieser Assistent hilft Ihnen, die Daten der Finanzbuchhaltung zu prüfen: die Stammdaten, die für automatische Buchungen gebraucht werden, die Buchungen und Offenen Posten, die Salden eines Buchungsjahres." 7 7 316 34
    control 3002 QVXStatic32 "Außerdem können Sie Parameter aus einem Kontenrahmen neu einlesen.\n\nBitte sichern Sie Ihre Daten, bevor Sie fortfahren." 7 44 316 40
}

layout CHECKWIZAUSWAHL {
    caption "Konsistenzprüfung - Auswahl"
    kind wizard
    number 7321
    word 7122
    group 7122
    item 3004 radio b=1 "Stammdatenprüfung"
    item 3005 radio b=2 "Buchungs- und OP-Check"
    item 3006 radio b=3 "Saldenprüfung"
    item 3007 radio b=4 "Parameter neu einlesen"
    item 3012 check b=5 "Nur Protokoll schreiben"
}

dialog CHECKWIZAUSWAHL {
    style WS_CHILD
    place 0 0 330 170
    control 3003 QVXButton32 "Was wollen Sie tun ?" 7 2 316 144 style=BS_GROUPBOX
    control 3004 QVXButton32 "&Stammdatenprüfung" 14 14 120 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itCheckStammdaten
    control 3008 QVXStatic32 "Prüft die Konten der Steuertabelle, die festen Konten, die Sammelkonten und die Anlagenbuchhaltung." 140 14 178 30
    control 3005 QVXButton32 "&Buchungs- und OP-Check" 14 48 120 10 style=BS_AUTORADIOBUTTON name=itCheckBuchungen
    control 3009 QVXStatic32 "Prüft Buchungen, Buchungszeilen und Offene Posten auf Übereinstimmung." 140 48 178 30
    control 3006 QVXButton32 "Sa&ldenprüfung" 14 82 120 10 style=BS_AUTORADIOBUTTON name=itCheckSalden
    control 3010 QVXStatic32 "Baut die Salden eines Buchungsjahres neu auf oder gleicht die Offenen Posten mit den Personenkonten ab." 140 82 178 30
    control 3007 QVXButton32 "&Parameter neu einlesen" 14 114 120 10 style=BS_AUTORADIOBUTTON name=itCheckParameter
    control 3011 QVXStatic32 "Liest Auswertungstexte, USt.-Voranmeldungstexte und Geschäftsvorfälle aus einem Kontenrahmen neu ein." 140 114 178 30
    control 3012 QVXButton32 "&Nur Protokoll schreiben" 7 154 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itCheckProtokoll
}

layout CHECKWIZSTAMM {
    caption "Konsistenzprüfung - Stammdaten"
    kind wizard
    number 7322
    word 7122
    group 7122
    item 3013 static b=1
    item 3015 static b=2
}

dialog CHECKWIZSTAMM {
    style WS_CHILD
    place 0 0 330 170
    control 3013 QVXStatic32 "Geprüft werden die Konten der Umsatz- und Vorsteuer in der Steuertabelle, die festen Konten, die Sammelkonten der Kunden- und Lieferantengruppen, die Konten der Anlagenbuchhaltung und die Sachkonten gegen die Bilanzauswertung." 7 7 316 44
    control 3015 QVXStatic32 "Mit OK starten Sie die Prüfung." 7 56 316 10
}

layout CHECKWIZBUCHOP {
    caption "Konsistenzprüfung - Buchungen und OPs"
    kind wizard
    number 7323
    word 7122
    group 7122
    item 3014 static b=1
}

dialog CHECKWIZBUCHOP {
    style WS_CHILD
    place 0 0 330 170
    control 3014 QVXStatic32 "Geprüft werden die Buchungen mit ihren Buchungszeilen und die Offenen Posten mit ihren Zahlungen. Ohne Protokoll werden Sie bei jeder Abweichung gefragt, ob sie behoben werden soll.\n\nMit OK starten Sie die Prüfung." 7 7 316 80
}

layout CHECKWIZSALDEN {
    caption "Konsistenzprüfung - Saldenabgleich"
    kind wizard
    number 7324
    word 7122
    group 7122
    item 3020 radio b=1 "Saldenaufbau"
    item 3022 radio b=2 "OP-Abgleich"
}

dialog CHECKWIZSALDEN {
    style WS_CHILD
    place 0 0 330 170
    control 3019 QVXButton32 "Was wollen Sie tun ?" 7 2 316 60 style=BS_GROUPBOX
    control 3020 QVXButton32 "Saldenaufbau" 14 16 120 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itCheckSaldenaufbau
    control 3021 QVXStatic32 "Die Salden eines Buchungsjahres werden aus den Buchungen neu berechnet." 140 16 178 16
    control 3022 QVXButton32 "OP-Abgleich" 14 38 120 10 style=BS_AUTORADIOBUTTON name=itCheckOpAbgleich
    control 3023 QVXStatic32 "Die Salden der Personenkonten werden mit den Offenen Posten verglichen." 140 38 178 16
}

layout CHECKWIZPARAM {
    caption "Konsistenzprüfung - Parameter"
    kind wizard
    number 7325
    word 7122
    group 7122
    item 3025 check b=1 "Auswertungstexte"
    item 3026 check b=2 "USt.-Voranmeldungstexte"
    item 3027 check b=3 "Geschäftsvorfälle"
    item 3028 list b=4
}

dialog CHECKWIZPARAM {
    style WS_CHILD
    place 0 0 330 170
    control 3024 QVXButton32 "Parameter" 7 2 110 146 style=BS_GROUPBOX
    control 3025 QVXButton32 "Au&swertungstexte" 14 16 98 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itCheckAuswertung
    control 3026 QVXButton32 "&USt.-Voranmeldungstexte" 14 32 98 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itCheckUstTexte
    control 3027 QVXButton32 "&Geschäftsvorfälle" 14 48 98 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itCheckGevo
    control 3029 QVXButton32 "Kontenrahmen" 122 2 201 146 style=BS_GROUPBOX
    control 3028 QVXList32 "" 129 16 188 126 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itCheckKontenrahmen
}

layout CHECKWIZSALDENJAHR {
    caption "Konsistenzprüfung - Saldenaufbau"
    kind wizard
    number 7326
    word 7122
    group 7122
    item 13056 edit b=1
}

dialog CHECKWIZSALDENJAHR {
    style WS_CHILD
    place 0 0 330 170
    control 3030 QVXStatic32 "Für welches Buchungsjahr sollen die Salden neu aufgebaut werden?" 7 7 316 8
    control 3031 QVXStatic32 "Buchungsjahr:" 7 24 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 22 40 12 style=WS_TABSTOP|WS_BORDER
}

layout CHECKWIZSALDENOP {
    caption "Konsistenzprüfung - OP-abgleich"
    kind wizard
    number 7327
    word 7122
    group 7122
    item 3032 static b=1
}

dialog CHECKWIZSALDENOP {
    style WS_CHILD
    place 0 0 330 170
    control 3032 QVXStatic32 "Die Salden der Kunden- und Lieferantenkonten werden mit den Offenen Posten verglichen; die Abweichungen werden aufgelistet.\n\nMit OK starten Sie den Abgleich." 7 7 316 80
}

layout WARNNOSUPPTEMPLATE {
    caption "Hinweis - Nichtunterstützter Kontenrahmen"
    kind dialog
    number 7328
    word 7122
    group 7122
    item 1 button b=1 "Ok"
}

dialog WARNNOSUPPTEMPLATE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 128
    caption "Hinweis - Nichtunterstützter Kontenrahmen"
    font "MS Sans Serif" 8
    control 3037 QVXStatic32 "Der Kontenrahmen in diesem Mandanten wird in dieser Version nicht unterstützt." 7 7 286 18
    control 3038 QVXStatic32 "Sie können zum Einlesen der Parameter den Kontenrahmen " 7 28 286 10
    control 3039 QVXStatic32 "SKR03 für Personengesellschaften und Einzelunternehmen " 14 40 279 10 name=itWarnSkr03
    control 3040 QVXStatic32 "Kontenplan für KMU (AG's) " 14 52 279 10 name=itWarnKmu
    control 3041 QVXStatic32 " verwenden." 7 64 286 10
    control 3042 QVXStatic32 "Beachten Sie bitte, daß Sie evtl. beim Einlesen der UVA-Texte die Vergleichskonten ändern müssen." 7 80 286 20
    control 1 QVXButton32 "Ok" 122 108 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}
