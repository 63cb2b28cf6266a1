# The statutory depreciation tables (global database): per country the kinds
# of assets with their usual useful life, linear rate and asset group, filed
# in a tree by a search code whose last element is the chapter.

dictionary part=1 {

    table AfATabel 70 {
        field AfATabelleCode searchcode key=1 keyflags=1 mask="$FE$FE" caption="Suchschlüssel"
        field AfATabelleLand long mask="$L[6]$F%" caption="Land"
        field AfATabelleName text[61] mask="$L[60]" caption="Bezeichnung"
        field AfATabelleND long mask="$L[6]$F%$FZ%" caption="Nutzungsdauer"
        field AfATabelleP currency mask="$FC$FZC" caption="lin. AfA-Satz"
        field AfATabelleGr long mask="$L[6]$F%$FZ%" caption="Anlagengruppe"
        field AfATabelleHandle ulong mask="$L[11]$FU%" caption="TreeView-Handle"
        index AfATabelleLandCode key=0 keyflags=2 AfATabelleLand AfATabelleCode
    }
}
