#pragma once
// What the dialog-engine tests share of their fixture library: the library
// itself and the field ids of its records $tKunde and $tPos.
#include "win/module.h"
#include "win/types.h"

namespace dlgtest {

inline HINSTANCE fixture() { return ModuleFind("DlgFixture"); }

enum : WORD {
    KdNr = 20480, KdName, KdUmsatz, KdDatum, KdAktiv, KdArt, KdPlz, KdOrt, KdNotiz, KdGruppe,
    PosNr = 20608, PosText, PosBetrag,
};

}  // namespace dlgtest
