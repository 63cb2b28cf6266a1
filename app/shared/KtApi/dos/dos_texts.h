/*
 * Format strings for the messages of the DOS readers. The inserts are numbered: %1 takes a text
 * and a form such as %2!d! an integer, so the arguments of a call must match them in order and
 * type.
 */
#pragma once
// The protocol lines of the DOS data import.
namespace ktapi::dos {

inline constexpr char kImportiere[] = "importiere %1";
inline constexpr char kDateiFehlt[] = "Die Datei %1 (%2) existiert nicht - Import nicht möglich";
inline constexpr char kNichtGeoeffnet[] = "Die Datei %1 kann nicht geöffnet werden";
inline constexpr char kTabelleFehlt[] = "Die Tabelle %1 kann nicht geöffnet werden - Import nicht möglich";
inline constexpr char kKopfUnvollstaendig[] =
    "Die Datei %1 ist beschädigt: der Kopfsatz ist unvollständig - Import nicht möglich";
inline constexpr char kSatzUnvollstaendig[] =
    "Die Datei %1 endet mit einem unvollständigen Datensatz (%2!d! Bytes); er wird nicht übernommen";
inline constexpr char kGruppeFehlt[] =
    "Personenkonto %1: die Gruppe %2!d! gibt es im Mandanten nicht, es erhält die Gruppe %3!d!";
inline constexpr char kSteuerKurz[] =
    "Die Datei DVSTEUER.DAT ist unvollständig - die DATEV-Schlüssel der Steuerschlüssel werden nicht übernommen";
// Takes the type letter, the key number and the DATEV key: "V", 3 and 9 begin the line with
// "Steuerschlüssel V 3".
inline constexpr char kSteuerFehlt[] =
    "Steuerschlüssel %1 %2!d! gibt es im Mandanten nicht - DATEV-Schlüssel %3!d! nicht übernommen";
inline constexpr char kTbsZusammen[] = "Textbausteine werden zusammengestellt...";
inline constexpr char kTbsUebernommen[] = "Textbausteine werden übernommen";

}  // namespace ktapi::dos
