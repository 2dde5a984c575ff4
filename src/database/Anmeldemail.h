// Reading a registration e-mail: lines "Key: value" with nine known keys. Plain functions the
// registration window calls; no widget.
#pragma once

#include <QString>
#include <optional>

struct Anmeldedaten {
    QString laufveranstaltung;
    QString name;
    QString vorname;
    QString geburtsdatum;
    QString geschlecht;
    QString verein;
    QString walker;   // "Wahr" when the mail says exactly "ja", else "Falsch"
    QString strecke;  // the course value: distance and "/m" or "/w"
    QString email;
    int schlüssel = 0;  // lines whose key was recognised
};

// The text is read only when it holds a CR LF and a ":"; otherwise nothing (the window keeps
// its values). Bare LF line ends count once a CR LF is there. A key is the text before the first
// ":" of its line and matched exactly; the value is the trimmed text between the first and the
// second ":". A key given twice: the later line wins.
std::optional<Anmeldedaten> AnmeldemailLesen(const QString& text);

// The gender ending of the course: "/m" when the first character is a lower-case "m", else "/w".
QString GeschlechtsEndung(const QString& geschlecht);
// The course value of a course text: before "km" when it holds "km", else before "m"; trimmed,
// followed by the ending ("10 km" → "10/m", "400 m" → "400/m").
QString StreckeAusAnmeldung(const QString& strecke, const QString& endung);
// Name and first name of a row's namevorname; the first name without "(Walker)".
struct NameTeile {
    QString name;
    QString vorname;
};
NameTeile NameTeileAus(const QString& namevorname);
// namevorname of a registration: "Name, Vorname", with " (Walker)" when walker is "Wahr".
QString NamevornameAus(const QString& name, const QString& vorname, const QString& walker);
