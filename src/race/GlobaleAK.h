// The global age classes: the definition text the users keep on the settings tab, the table
// of one row per age built from it (shown in sevGridGlobalAK), and the look-up of an age's
// class label in that table.
#pragma once

#include "frame/Vorgabendatei.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class FormZarvento;

// One row of the age-class table: an age and the label of its class, written as in the
// definition ("06/09" stays "06/09").
struct GlobaleAKZeile {
    qint32 alter = 0;
    QString text;
    bool operator==(const GlobaleAKZeile&) const = default;
};

// The rows in the order of the definition's entries and, within an entry, by ascending age.
// Overlapping entries give an age more than one row; the first one counts.
using GlobaleAKTabelle = std::vector<GlobaleAKZeile>;

// Ages are bounded: a range reaching beyond this age is cut there, so no definition can make
// the table grow without limit.
inline constexpr qint32 HöchstesAlterGlobaleAK = 150;
// A definition that would give more rows than this stops adding entries there.
inline constexpr std::size_t HöchsteZeilenGlobaleAK = 10000;
// Entries after this many (entries that add no rows count too; empty ones do not) are not read.
inline constexpr std::size_t HöchsteEinträgeGlobaleAK = 10000;

// The label of an age that has no class.
inline const QString& KeineGlobaleAK() {
    static const QString t = QStringLiteral("-1");
    return t;
}

// The definition on one line is GlobaleAKDefinitionEinzeilig (frame/Vorgabendatei.h).

// Reads the definition: entries separated by ";" (a line break counts as ";"), each trimmed,
// empty entries skipped. An entry "first-last_label" gives one row per age from first to last:
// the label is the text after the first "_" (an entry without "_" is its own label), the ages
// are the leading numbers of the text before and after the "-" (rounded half to even; 0 when
// there is none; without "-" a single age). A range whose first age is above its last adds
// nothing; ages are bounded to 0 .. HöchstesAlterGlobaleAK. Reading stops after
// HöchsteEinträgeGlobaleAK entries or HöchsteZeilenGlobaleAK rows; *gekürzt (when given) tells
// whether it stopped there with entries left over, and *gelesen (when given) receives the part
// of the definition that was read (line breaks as ";", trimmed; the whole text when not cut).
GlobaleAKTabelle tabelleAusDefinition(const QString& definition, bool* gekürzt = nullptr,
                                      QString* gelesen = nullptr);

// The warning shown when the table was built from a definition cut at one of the bounds.
QString AKDefinitionZuGroßText();

// The label of the first row for the age, or "-1" when there is none.
QString GlobaleAKAusTabelle(const GlobaleAKTabelle& tabelle, qint32 alter);

// Creates the table's two columns in sevGridGlobalAK: "AK" (caption "Alter") and "Text"
// (caption "AK"), both 600 twips wide, centred, plain text. Building them again changes nothing.
void GlobaleAKSpaltenAnlegen(FormZarvento& f);

// Rebuilds sevGridGlobalAK from the text of txtDefGlobalAK and puts the text back into the box
// on one line. Expects the columns to exist (GlobaleAKSpaltenAnlegen). A definition cut at
// the bounds is warned about (AKDefinitionZuGroßText, exclamation, title "AK-Definition") and
// the box keeps only the part that was read.
void GlobaleAKTabelleAufbauen(FormZarvento& f);

// The label of the first row of sevGridGlobalAK whose "AK" cell is the age as decimal text,
// or "-1" when there is none.
QString GlobaleAKErmitteln(const FormZarvento& f, qint32 alter);
