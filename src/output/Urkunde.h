// A certificate as a document: the template copied line by line with its placeholders replaced
// by one runner's data, every value escaped for RTF. Plain functions; the commands are in
// UrkundeBefehle and UrkundeSofort.
#pragma once

#include <QByteArray>
#include <QString>

class DataGrid;

// One runner's data for a certificate, as the cells hold them.
struct Urkundendaten {
    QString platz, platzmw, platztotal, strecke, ak, zeit, startnummer, namevorname, verein, jahr;
};
Urkundendaten UrkundendatenAus(const DataGrid& grid, int r);

// "(Walker)" in the name.
bool IstWalker(const QString& namevorname);

// The name with first names first: "Muster, Max" gives "Max Muster"; a walker's
// "Muster, Max (Walker)" gives "Max Muster" too. A name without "," stays as it stands.
QString VornameName(const QString& namevorname);

// The course for the certificate: the text before the first "/" ("10/m" gives "10"), or the
// whole text when it holds none.
QString UrkundenStrecke(const QString& strecke);

// The certificate: each template line with the placeholders PlatzAK#, PlatzMW#, PlatzTotal#,
// Strecke#, AK#, Zeit#, StartNummer#, NameVorname#, Verein#, Jahr# replaced. On a walker's
// certificate a line holding Strecke# also turns " km /" into " km Walker /", and on the
// overall-winner form "Gesamtwertung" into "Walker Gesamtwertung". Lines end in CR LF;
// Windows-1252 bytes.
QByteArray UrkundeFüllen(const QString& vorlage, const Urkundendaten& d, bool gesamtsieger);

// The finish-line certificate: only the time; the labels ". Platz", "km / AK " and
// "Startnummer " and every other placeholder are removed.
QByteArray ZieleinlaufUrkundeFüllen(const QString& vorlage, const QString& zeit);
