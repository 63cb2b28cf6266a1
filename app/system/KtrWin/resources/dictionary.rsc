# Data dictionary shared by all application definitions (dictionary part 1):
# the tables every application knows under the same table numbers, and the
# four dialog records of the applications. The other application
# definitions compile this file into their own resources as well.
#
# Text sizes count the terminating zero; numbers sit on even offsets.
# Key flags: 2 a unique key, 1 a key whose values may repeat.

dictionary part=1 {

    # Participants (global database).
    table sTln 64 {
        field TlnNr long key=0 keyflags=2 mask="$L[6]$F%" caption="Nummer"
        field TlnName text[41] key=1 keyflags=2 mask="$L[40]" caption="Name"
        # The salted hash of utils/password.h, never the password itself.
        field TlnPassword text[100] mask="$L[99]" caption="Kennwort"
        # One rights word per module number, word 0 the system module.
        field TlnRights long[50] caption="Rechte"
        # 0 none, else the number of the start module plus 1.
        field TlnStartModule long caption="Startmodul"
        # Field numbers 54 and 55 are reserved.
        field TlnReserve1 long
        field TlnReserve2 long
        field TlnActive yesno caption="Angemeldet"
        field TlnTerminalID long caption="Terminal"
        # A full path of this platform (longer than the 128 bytes of old files).
        field TlnMandantDatei text[260] mask="$L[259]" caption="Mandantendatei"
        field TlnComputer text[40] mask="$L[39]" caption="Computer"
    }

    # Company constants: one row per company file (1178 bytes).
    table *sFKonst 65 attr=1 {
        # 4437 marks a company file.
        field FKonstID long key=0 keyflags=2
        field FKonstNr long mask="$L[6]$F%" caption="Mandantennummer"
        field FKonstKurzbez text[42] mask="$L[41]" caption="Kurzbezeichnung"
        field FKonstName1 text[42] mask="$L[41]" caption="Name"
        field FKonstName2 text[42] mask="$L[41]" caption="Name 2"
        field FKonstStrasse text[42] mask="$L[41]" caption="Straße"
        field FKonstLaendercode long caption="Land"
        field FKonstLandPlz text[12] mask="$L[11]$SU" caption="PLZ"
        field FKonstOrt text[36] mask="$L[35]" caption="Ort"
        field FKonstTelefon text[24] mask="$L[23]" caption="Telefon"
        field FKonstTelefax text[24] mask="$L[23]" caption="Telefax"
        field FKonstSteuerNrOld text[14] mask="$L[13]"
        field FKonstUStIDNr text[16] mask="$L[15]$SU" caption="USt-IdNr."
        field FKonstNotiz memo caption="Notiz"
        field FKonstAnfBuchJahr date caption="Beginn des ersten Buchungsjahres"
        field FKonstFinanzAnschrift text[42] mask="$L[41]" caption="Finanzamt"
        field FKonstFinanzAnschrift2 text[42] mask="$L[41]" caption="Finanzamt 2"
        field FKonstFinanzStrasse text[42] mask="$L[41]" caption="Straße"
        field FKonstFinanzPlz text[12] mask="$L[11]$SU" caption="PLZ"
        field FKonstFinanzOrt text[36] mask="$L[35]" caption="Ort"
        field FKonstFinanzTelefon text[24] mask="$L[23]" caption="Telefon"
        field FKonstFinanzTelefax text[24] mask="$L[23]" caption="Telefax"
        field FKonstFinanzWaehrung long caption="Währung"
        field FKonstSteuerName1 text[42] mask="$L[41]" caption="Steuerberater"
        field FKonstSteuerName2 text[42] mask="$L[41]" caption="Steuerberater 2"
        field FKonstSteuerStrasse text[42] mask="$L[41]" caption="Straße"
        field FKonstSteuerPlz text[12] mask="$L[11]$SU" caption="PLZ"
        field FKonstSteuerOrt text[36] mask="$L[35]" caption="Ort"
        field FKonstSteuerTelefon text[24] mask="$L[23]" caption="Telefon"
        field FKonstSteuerTelefax text[24] mask="$L[23]" caption="Telefax"
        field FKonstSteuerNr text[25] mask="$L[24]" caption="Steuernummer"
        field FKonstIstVersteuerung choice mask="$0$[(keine);nur USt;USt und VSt]" caption="Istversteuerung"
        field FKonstKontenrahmen text[62] mask="$L[61]" caption="Kontenrahmen"
        field FKonstBundeslandD choice caption="Bundesland" \
            mask="$0$[Baden-Württemberg;Bayern;Berlin;Brandenburg;Bremen;Hamburg;Hessen;Mecklenburg-Vorpommern;Niedersachsen;Nordrhein-Westfalen;Rheinland-Pfalz;Saarland;Sachsen;Sachsen-Anhalt;Schleswig-Holstein;Thüringen]"
        # 0 national currency, 1 euro.
        field FKonstFibuWaehrung long caption="Buchungswährung"
        field FKonstZVKHausbankNr long caption="Hausbank"
        field FKonstZVKVZKonst text[55] mask="$L[54]" caption="Verwendungszweck 1"
        field FKonstZVKVZVar text[55] mask="$L[54]" caption="Verwendungszweck 2"
        field FKonstZVKZahlArt long caption="Zahlungsart"
        field FKonstVersion long
        field FKonstReferatNr long mask="$L[2]$F%$W[0;99]" caption="Referat"
        field FKonstUpdate long
        field FKonstTabUpdMPlatz long
        field FKonstMahnZVKHausbankNr long caption="Hausbank"
        field FKonstMahnZVKVZKonst text[55] mask="$L[54]" caption="Verwendungszweck 1"
        field FKonstMahnZVKVZVar text[55] mask="$L[54]" caption="Verwendungszweck 2"
        field FKonstMahnZVKZahlArt long caption="Zahlungsart"
        field FKonstUUID text[51]
        field FKonstAMailText memo
        field FKonstBMailText memo
        field FKonstFMailText memo
    }

    # Postal codes, banks, countries, salutations (global database).
    table sPlz 66 {
        field PlzLandPlz text[12] key=0 keyflags=2 mask="$L[11]$C[#$-_]$SU" caption="Postleitzahl"
        field PlzOrt text[36] mask="$L[35]" caption="Ort"
        field PlzVorwahl text[12] mask="$L[11]" caption="Vorwahl"
        index PlzOrtPlz key=1 caption="Ort/PLZ" PlzOrt PlzLandPlz
    }

    table sBank 67 {
        field BankBankleitzahl text[16] key=0 keyflags=2 mask="$L[15]" caption="Bankleitzahl"
        field BankBezeichnung text[42] mask="$L[41]" caption="Bezeichnung"
        field BankPostgiroamt text[28] mask="$L[27]" caption="Niederlassung"
    }

    table sLand 68 {
        field LandCode long key=0 keyflags=2 mask="$L[4]$F%$W[-1;9999]" caption="Ländercode"
        field LandPlzPrefix text[6] mask="$L[5]$SU" caption="Postleitzahlen-Prefix"
        field LandVorwahl text[12] mask="$L[11]" caption="Vorwahl"
        field LandLand text[36] key=1 keyflags=1 mask="$L[35]" caption="Land"
        field LandSprache text[43] mask="$L[42]" caption="Sprache"
        field LandEGUstKz text[4] mask="$L[3]$SU" caption="EG-USt-Kz"
    }

    table sAnrede 69 {
        field AnredeNr long mask="$L[3]$F%$W[0;999]" caption="Nummer"
        field AnredeLaenderCode long edit=11 caption="Ländercode"
        # 1 salutation, 0 attention line ("zu Händen").
        field AnredeIsAnrede yesno caption="Anrede"
        field AnredeText text[82] mask="$L[81]" caption="Text"
        index AnredeMainIndex key=0 caption="Art/Land/Nummer" AnredeIsAnrede AnredeLaenderCode AnredeNr
        index AnredeSortIndex key=1 caption="Nummer/Land" AnredeNr AnredeLaenderCode
    }

    # One header per fiscal year.
    table *bFibuHd 90 {
        field FKopfBuchJahr long key=0 keyflags=2 mask="$L[4]$F%$W[1950;2050]" caption="Buchungsjahr"
        field FKopfAbgMonat long caption="Abgeschl. bis"
        field FKopfJournalGedrBis long caption="Journal gedr. bis"
        field FKopfJournalNr ulong[13]
        field FKopfJournalSeite ulong[13]
        field FKopfKontenblGedrBis long caption="Kontenblätter gedr. bis"
        field FKopfKontenRahmen long caption="Kontenrahmen"
        field FKopfIstVersteuerung choice mask="$0$[(keine);nur USt;USt und VSt]" caption="Istversteuerung"
        field FKopfIsDeleted yesno
        field FKopfEUR long caption="Einnahme-/Überschuß-Rechnung"
        field FKopfPrivatGebucht yesno
        field FKopfAfAGebucht yesno caption="AfA"
        field FKopfAbgrGebucht yesno
        field FKopfBuchWaehrung long caption="Währung"
        field FKopfSachKtoBlGedrBis long
        field FKopfDebKtoBlGedrBis long
        field FKopfKredKtoBlGedrBis long
    }

    # To-do entries of the host's task list.
    table *ToDo 94 {
        field ToDoNr long key=0 keyflags=2
        field ToDoName text[62] mask="$L[61]" caption="Bezeichnung"
        field ToDoMemo memo
        field ToDoNextDate date caption="Datum"
        field ToDoNextTime time caption="Uhrzeit"
        field ToDoHaeufigkeit long mask="$L[6]$F%$SS$W[1;99]"
        field ToDoIntervall choice mask="$0$[Tage;Wochen;Monate]"
        field ToDoWieOft choice mask="$0$[&Einmal;&Regelmäßig;&deaktiviert;&programmgesteuert]"
        field ToDoPersKto text[9] mask="$L[8]$SU$FK$L[7]$C[DKAM#]$PK$SB"
        field ToDoPersKtoKurzBez text[42] mask="$L[41]"
        field ToDoAktiv yesno
        field ToDoProgramm long
        field ToDoModule long
        field ToDoFunktion text[129] mask="$L[128]"
        field ToDoFunktionNr ulong
        field ToDoAutomatisch yesno
        field ToDoShowFlag ulong
        field ToDoPrior choice mask="$0$[hoch;normal;niedrig]"
        field ToDoPriorAktiv yesno caption="Priorität"
        index ToDoDatumKey key=1 ToDoAktiv ToDoNextDate ToDoNextTime ToDoName
        index ToDoProgKey key=2 ToDoAutomatisch ToDoFunktion
        index ToDoFunktionKey key=3 ToDoModule ToDoFunktion
    }

    # Favourites of the host's task list, per participant.
    table *Favoriten 95 {
        field FavID serial key=0 keyflags=2
        field FavLNr long
        field FavItem text[129]
        field FavParent long
        field FavTln text[41]
        index FavTlnLNr key=1 FavTln FavLNr
    }

    # Tips of the day (global database).
    table Tips 96 {
        field TipNr long key=0 keyflags=2
        field TipTitel text[41] mask="$L[40]" caption="Titel"
        field TipInhalt memo caption="Tip"
        field TipIsPrg yesno
        field TipQuelle text[81] mask="$L[80]" caption="Quelle"
        field TipModul text[11] mask="$L[10]"
        # Audience bits; this installation's audience is 2.
        field TipShowFlag long
    }

    # Installation date of the company.
    table *DOB 99 {
        field DOBNr long key=0 keyflags=2
        field DOB date
    }

    # Dialog records of the applications: print currency, fiscal year,
    # period range and posting order.
    record TDLGWAEHRUNG 101 {
        field tDlgWaehrung long edit=11 caption="Währung"
    }
    record TDLGBUCHJAHR 102 {
        field tDlgBuchJahr long mask="$L[6]$F%$SS$SI$W[1980;2080]" caption="Buchungsjahr"
    }
    record TDLGMONAT 103 {
        field tDlgMonatVon long seq=46 mask="$L[6]$F%$SS$SI" caption="von Periode"
        field tDlgMonatBis long mask="$L[6]$F%$SS$SI" caption="bis Periode"
    }
    record TDLGBUCHSORTIERUNG 104 {
        field tDlgBuchSortierung choice mask="$0$[(FiBu-)Buchungsnummer;Belegdatum]" caption="Sortierung"
    }
}
