# The communication rows of person accounts (*sperskom, table 82): further
# phones, fax numbers, e-mail addresses, data and EDI connections of an
# account, keyed by the account number and a running number.
# Field numbers follow the company files' layout (table x 128 + field).

dictionary part=1 {
    table *sperskom 82 {
        field PersKommNummer text[9] mask="$L[8]$SU" caption="Konto"
        field PersKommLfdNr serial caption="Lfd. Nr."
        field PersKommName text[31] mask="$L[30]" caption="Art"
        field PersKommNr text[41] mask="$L[40]" caption="Nummer"
        field PersKommAnsprech text[41] mask="$L[40]" caption="Ansprechpartner"
        field PersKommTyp choice mask="$0$[Sprache;FAX;EMail;Data;EDI;MailDruck]" caption="Typ"
        index PersKommKey key=0 keyflags=2 caption="Konto/Lfd. Nr." PersKommNummer PersKommLfdNr
        index PersKommTypKey key=1 keyflags=1 caption="Typ/Konto" PersKommTyp PersKommNummer PersKommLfdNr
        index PersKommMailKey key=2 keyflags=1 caption="Typ/Konto" PersKommTyp PersKommNummer
        index PersKommDoublette key=3 keyflags=1 caption="Dublette" PersKommNummer PersKommTyp PersKommNr
    }
}
