// The filling of RTF templates with runner and race data: the certificate, the overall-winner
// certificate, the finish-line certificate and the results list (head and rows).
//
// The input: one byte of switches (list kind, registration list, whole seconds, highlighted
// rows, which template the list is made from), then the template, then ten runner values
// (place, place by gender, overall place, course, age class, time, bib, name, club, year) and
// seven values of the list head (race, club, date, cup, web, e-mail, sort caption), the parts
// separated by the byte 0x1E. The template's bytes are used twice: as the template text itself, and as the
// choice of pieces of a well-formed template (balanced groups, complete control words), on
// which the filled documents must stay well-formed.
//
// Promises:
// - a value is written as plain ASCII text: it reads back as itself (control characters as
//   blanks) and brings no brace and no control word but its escapes;
// - every placeholder is replaced by exactly its escaped value, and no value is read as a
//   placeholder or changes how the rest of the template is filled;
// - a certificate whose data all exist leaves no placeholder in the document;
// - a well-formed template gives documents with balanced groups and no control word that
//   neither the template nor the list's own rows hold.
#include "support/FuzzUmgebung.h"
#include "support/RtfZerlegung.h"

#include "output/Ergebnisliste.h"
#include "output/RtfText.h"
#include "output/Urkunde.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <array>

namespace {

constexpr char Trenner = '\x1e';
constexpr int Läuferwerte = 10;
constexpr int Kopfwerte = 7;
constexpr int Listenarten[8] = {1, 2, 3, 4, 5, 7, 8, 0};

const char* const Platzhalter[] = {"PlatzAK#", "PlatzMW#", "PlatzTotal#", "Strecke#", "AK#",
                                   "Zeit#",    "StartNummer#", "NameVorname#", "Verein#", "Jahr#"};

// The pieces a well-formed template is put together from: groups, control words that end in
// their delimiter, control symbols, escaped characters, the placeholders and labels the filling
// looks for, the font and colour tables the list reads, and plain text.
const char* const Stücke[] = {
    "{", "}", "{", "}", "\\b ", "\\b0 ", "\\i ", "\\fs24 ", "\\f1 ", "\\qc ", "\\par ", "\\par\r\n",
    "\\pard\\plain ", "\\cf2 ", "\\sa120 ", "\\tab ", "\\line ", "\\\\", "\\{", "\\}", "\\~", "\\'e4", "\\'fc",
    "\\u8364?", "{\\*\\generator Zarvento;}", "{\\fonttbl{\\f0\\fswiss Arial;}{\\f39\\fswiss\\fcharset0 Arial Narrow;}}",
    "{\\colortbl;\\red0\\green0\\blue0;}", "{\\colortbl;\\red230\\green230\\blue230;}", "\\par }}",
    "PlatzAK#", "PlatzMW#", "PlatzTotal#", "Strecke#", "AK#", "Zeit#", "StartNummer#", "NameVorname#", "Verein#", "Jahr#",
    "RTFtxtNameLauf", "RTFtxtVerein", "RTFtxtLaufAm", "RTFtxtCup", "RTFtxtInternet", "RTFtxtEmail",
    "RTFtxtSortiertnach", "Ergebnisliste vom ", ". Platz", "km / AK ", "Startnummer ", " km /", "Gesamtwertung",
    "URKUNDE ", "Walker", "(Walker)", "\xc3\xa4", "\xe2\x82\xac", "\xc4\x8d", " ", ",", ";", "#", "\r\n", "\n", "\r", "x",
    "1", "-"};
constexpr int StückAnzahl = int(sizeof(Stücke) / sizeof(Stücke[0]));

// A well-formed template from the bytes: each byte picks a piece; a "}" or the head end only
// closes groups that are open (the document's own group stays open), and every group still
// open is closed at the end.
QString VorlageAufbauen(const QByteArray& bytes) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    int offen = 1;
    for (const char b : bytes) {
        const QByteArray stück = Stücke[static_cast<unsigned char>(b) % StückAnzahl];
        const int schließt = stück == "}" ? 1 : stück == "\\par }}" ? 2 : 0;
        if (offen - schließt < 1)
            continue;
        offen += (stück == "{" ? 1 : 0) - schließt;
        rtf += stück;
    }
    while (offen-- > 0)
        rtf += '}';
    return QString::fromUtf8(rtf);
}

// The value as text a reader shows: control characters as blanks.
QString AlsText(const QString& wert) {
    QString t = wert;
    for (QChar& c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return t;
}

void MaskierungPrüfen(const QString& wert) {
    const QString m = RtfMaskiert(wert);
    for (const QChar c : m)
        fuzz::Prüfen(c.unicode() >= 0x20 && c.unicode() < 0x7F, "ein Wert wird reines ASCII");
    const fuzz::RtfZerlegung z = fuzz::RtfZerlegen(m.toLatin1());
    fuzz::Prüfen(z.ausgeglichen && z.vollständig, "ein Wert öffnet und schließt keine Gruppe");
    fuzz::Prüfen(fuzz::NurTextSteuerwörter(z), "ein Wert bringt kein Steuerwort mit");
    fuzz::Prüfen(z.text == AlsText(wert), "ein Wert liest sich als er selbst");
}

// Stand-ins for the values: characters of the private use area, escaped as "\u-8192?" and on.
QString Stellvertreter(int k) { return QString(QChar(char16_t(0xE000 + k))); }

QByteArray Maskiert(const QString& wert) { return RtfMaskiert(wert).toLatin1(); }

QByteArrayView Ansicht(const QByteArray& text) { return text; }
QStringView Ansicht(const QString& text) { return text; }

// Replaces each stand-in's escape by the escaped value, in one pass from the left: what a value
// brings is never looked at again.
template <typename Text>
Text Einsetzen(const Text& mitVertretern, const QList<std::pair<Text, Text>>& paare) {
    Text out;
    qsizetype i = 0;
    while (i < mitVertretern.size()) {
        bool ersetzt = false;
        for (const auto& [vertreter, wert] : paare) {
            if (Ansicht(mitVertretern).sliced(i).startsWith(Ansicht(vertreter))) {
                out += wert;
                i += vertreter.size();
                ersetzt = true;
                break;
            }
        }
        if (!ersetzt) {
            out += mitVertretern.at(i);
            ++i;
        }
    }
    return out;
}

Urkundendaten DatenAus(const std::array<QString, Läuferwerte>& w) {
    return {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]};
}

std::array<QString, Läuferwerte> Eingesetzt(const Urkundendaten& d) {
    return {d.platz, d.platzmw, d.platztotal, UrkundenStrecke(d.strecke), d.ak,
            d.zeit,  d.startnummer, VornameName(d.namevorname), d.verein, d.jahr};
}

// The same template filled with stand-ins, each stand-in then replaced by the escaped value,
// is the certificate itself. The stand-in of the name is a walker's when the runner is one.
void UrkundePrüfen(const QString& vorlage, const std::array<QString, Läuferwerte>& werte, bool gesamtsieger,
                   bool vergleichbar) {
    const Urkundendaten d = DatenAus(werte);
    const QByteArray urkunde = UrkundeFüllen(vorlage, d, gesamtsieger);
    std::array<QString, Läuferwerte> stellvertreter;
    for (int k = 0; k < Läuferwerte; ++k)
        stellvertreter[size_t(k)] = Stellvertreter(k);
    if (IstWalker(d.namevorname))
        stellvertreter[7] += QStringLiteral(" (Walker)");
    const Urkundendaten s = DatenAus(stellvertreter);
    QByteArray erwartet = UrkundeFüllen(vorlage, s, gesamtsieger);
    for (const char* p : Platzhalter)
        fuzz::Prüfen(!erwartet.contains(p), "kein Platzhalter bleibt stehen, wo seine Daten da sind");
    if (!vergleichbar)
        return;
    const auto echt = Eingesetzt(d);
    const auto vertreten = Eingesetzt(s);
    QList<std::pair<QByteArray, QByteArray>> paare;
    for (int k = 0; k < Läuferwerte; ++k)
        paare.append({Maskiert(vertreten[size_t(k)]), Maskiert(echt[size_t(k)])});
    fuzz::Prüfen(urkunde == Einsetzen(erwartet, paare), "jeder Platzhalter wird genau durch seinen Wert ersetzt");
}

void ZieleinlaufPrüfen(const QString& vorlage, const QString& zeit, bool vergleichbar) {
    const QByteArray urkunde = ZieleinlaufUrkundeFüllen(vorlage, zeit);
    if (!vergleichbar)
        return;
    const QByteArray erwartet = ZieleinlaufUrkundeFüllen(vorlage, Stellvertreter(5));
    fuzz::Prüfen(urkunde == Einsetzen(erwartet, {{Maskiert(Stellvertreter(5)), Maskiert(zeit)}}),
                 "die Zeit ersetzt genau ihren Platzhalter");
}

Listenkopf KopfAus(const std::array<QString, Kopfwerte>& w) { return {w[0], w[1], w[2], w[3], w[4], w[5], w[6]}; }

void KopfPrüfen(const QString& vorlage, const std::array<QString, Kopfwerte>& werte, const QString& heute, int art,
                bool anmeldeliste, bool vergleichbar) {
    const QString kopf = ListenkopfEinsetzen(vorlage, KopfAus(werte), art, anmeldeliste, heute);
    if (!vergleichbar)
        return;
    std::array<QString, Kopfwerte> stellvertreter;
    for (int k = 0; k < Kopfwerte; ++k)
        stellvertreter[size_t(k)] = Stellvertreter(16 + k);
    const QString heuteVertreten = Stellvertreter(16 + Kopfwerte);
    const QString erwartet = ListenkopfEinsetzen(vorlage, KopfAus(stellvertreter), art, anmeldeliste, heuteVertreten);
    for (const QString& p : {QStringLiteral("RTFtxtNameLauf"), QStringLiteral("RTFtxtVerein"), QStringLiteral("RTFtxtLaufAm"),
                             QStringLiteral("RTFtxtCup"), QStringLiteral("RTFtxtInternet"), QStringLiteral("RTFtxtEmail"),
                             QStringLiteral("RTFtxtSortiertnach")})
        fuzz::Prüfen(!erwartet.contains(p), "kein Platzhalter des Listenkopfs bleibt stehen");
    QList<std::pair<QString, QString>> paare;
    for (int k = 0; k < Kopfwerte; ++k)
        paare.append({RtfMaskiert(stellvertreter[size_t(k)]), RtfMaskiert(werte[size_t(k)])});
    paare.append({RtfMaskiert(heuteVertreten), RtfMaskiert(heute)});
    fuzz::Prüfen(kopf == Einsetzen(erwartet, paare),
                 "jeder Platzhalter des Listenkopfs wird genau durch seinen Wert ersetzt");
}

// What the rows of the list write themselves, with every cell empty, and with a long time and a
// full date of birth (written smaller): both row forms.
QSet<QByteArray> ZeilenSteuerwörter(const QString& vorlage) {
    QString v = vorlage;
    const QString schrift = RtfSchriftCodeAus(v);
    const QString farbe = RtfZellfarbeCodeAus(v);
    const RtfListenschreiber schreiber(schrift, farbe);
    QByteArray zeilen;
    Listenzeile leer;
    Listenzeile lang;
    lang.zeit = QStringLiteral("10:00:00,0");
    lang.jahr = QStringLiteral("01.01.2000");
    for (Listenzeile* z : {&leer, &lang}) {
        schreiber.zeile(zeilen, *z);
        z->hervorgehoben = true;
        schreiber.zeile(zeilen, *z);
    }
    return fuzz::RtfZerlegen(zeilen).steuerwörter;
}

void WohlgeformtPrüfen(const QByteArray& dokument, const QSet<QByteArray>& erlaubt, const char* was) {
    const fuzz::RtfZerlegung z = fuzz::RtfZerlegen(dokument);
    if (!z.ausgeglichen || !z.vollständig)
        std::fprintf(stderr, "Dokument:\n%s\n", dokument.left(4000).constData());
    fuzz::Prüfen(z.ausgeglichen, was);
    fuzz::Prüfen(z.vollständig, was);
    for (const QByteArray& w : z.steuerwörter)
        if (!erlaubt.contains(w) && w != "'" && w != "u" && w != "\\" && w != "{" && w != "}") {
            std::fprintf(stderr, "Steuerwort \\%s\n", w.constData());
            fuzz::Prüfen(false, "kein Wert wird zum Steuerwort");
        }
}

struct Eingabe {
    int art = 0;
    bool anmeldeliste = false;
    bool ganzeSekunden = false;
    bool ersteHervorgehoben = false;
    bool zweiteHervorgehoben = false;
    bool listeAusGebauterVorlage = false;  // the list from the well-formed template, else from the template as read
    QString vorlage;
    QByteArray vorlageBytes;
    std::array<QString, Läuferwerte> läufer;
    std::array<QString, Kopfwerte> kopf;
};

// Three runners: the values as given, the values turned by three places, a plain runner.
void GridFüllen(DataGrid& g, const Eingabe& e) {
    constexpr int spalten[Läuferwerte] = {Sp::platz, Sp::platzmw,     Sp::platztotal,  Sp::strecke,   Sp::ak,
                                          Sp::zeit,  Sp::startnummer, Sp::namevorname, Sp::vereinort, Sp::jahr};
    static const std::array<QString, Läuferwerte> normal = {"1", "1", "3", "10/m", "M45", "0:41:00,0", "12",
                                                            "Adler, Anton", "SV Nord", "1980"};
    for (int zeile = 0; zeile < 3; ++zeile) {
        const int r = g.AddRow();
        for (int k = 0; k < Läuferwerte; ++k) {
            const QString& w = zeile == 0 ? e.läufer[size_t(k)]
                             : zeile == 1 ? e.läufer[size_t((k + 3) % Läuferwerte)]
                                          : normal[size_t(k)];
            g.setCell(r, spalten[k], w);
        }
        g.setCell(r, Sp::nurstrecke, NurStreckeAus(g.Cell(r, Sp::strecke)));
        // Marked for printing: the highlighted rows and the plain runner.
        const bool hervor = (zeile == 0 && e.ersteHervorgehoben) || (zeile == 1 && e.zweiteHervorgehoben);
        g.setCell(r, Sp::checkdruck, BoolText(hervor || zeile == 2));
        g.setBackColor(r, hervor ? FarbeHervorgehoben : FarbeKeine);
    }
}

QByteArray ListeErzeugen(const QString& vorlage, const Eingabe& e, const DataGrid& g) {
    Listenauftrag auftrag;
    auftrag.art = e.art;
    auftrag.anmeldeliste = e.anmeldeliste;
    auftrag.ganzeSekunden = e.ganzeSekunden;
    auftrag.heute = QStringLiteral("15.03.2031");
    int zeilen = -1;
    const QByteArray liste = ErgebnislisteErzeugen(vorlage, KopfAus(e.kopf), g, auftrag, &zeilen);
    fuzz::Prüfen(zeilen >= 0 && zeilen <= g.Rows(), "höchstens eine Listenzeile je Läufer");
    return liste;
}

Eingabe Zerlegen(const uint8_t* data, size_t size) {
    Eingabe e;
    const uint8_t schalter = data[0];
    e.art = Listenarten[schalter & 7];
    e.anmeldeliste = schalter & 8;
    e.ganzeSekunden = schalter & 16;
    e.ersteHervorgehoben = schalter & 32;
    e.zweiteHervorgehoben = schalter & 64;
    e.listeAusGebauterVorlage = schalter & 128;
    const QList<QByteArray> teile = fuzz::Bytes(data + 1, size - 1).split(Trenner);
    e.vorlageBytes = teile.value(0);
    e.vorlage = textfile::decode(e.vorlageBytes);
    for (int k = 0; k < Läuferwerte; ++k)
        e.läufer[size_t(k)] = textfile::decode(teile.value(1 + k));
    for (int k = 0; k < Kopfwerte; ++k)
        e.kopf[size_t(k)] = textfile::decode(teile.value(1 + Läuferwerte + k));
    return e;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    if (size == 0)
        return 0;
    const Eingabe e = Zerlegen(data, size);
    const QString heute = QStringLiteral("15.03.2031");

    for (const QString& w : e.läufer)
        MaskierungPrüfen(w);
    for (const QString& w : e.kopf)
        MaskierungPrüfen(w);

    DataGrid grid;
    SpaltenAnlegen(grid);
    GridFüllen(grid, e);

    // The template as read: any text.
    {
        // Unless the template itself holds text like the stand-ins' escapes.
        const bool vergleichbar = !e.vorlage.contains(QLatin1String("\\u-81"));
        UrkundePrüfen(e.vorlage, e.läufer, false, vergleichbar);
        UrkundePrüfen(e.vorlage, e.läufer, true, vergleichbar);
        ZieleinlaufPrüfen(e.vorlage, e.läufer[5], vergleichbar);
        KopfPrüfen(e.vorlage, e.kopf, heute, e.art, e.anmeldeliste, vergleichbar);
        // A list costs most (it reserves room for a big race): one per input.
        if (!e.listeAusGebauterVorlage)
            ListeErzeugen(e.vorlage, e, grid);
    }

    // A well-formed template from the same bytes.
    {
        const QString vorlage = VorlageAufbauen(e.vorlageBytes);
        QSet<QByteArray> erlaubt = fuzz::RtfZerlegen(vorlage.toLatin1()).steuerwörter;
        const QByteArray urkunde = UrkundeFüllen(vorlage, DatenAus(e.läufer), false);
        WohlgeformtPrüfen(urkunde, erlaubt, "die Urkunde einer wohlgeformten Vorlage ist wohlgeformt");
        const QByteArray sieger = UrkundeFüllen(vorlage, DatenAus(e.läufer), true);
        WohlgeformtPrüfen(sieger, erlaubt, "die Gesamtsieger-Urkunde einer wohlgeformten Vorlage ist wohlgeformt");
        const QByteArray zieleinlauf = ZieleinlaufUrkundeFüllen(vorlage, e.läufer[5]);
        WohlgeformtPrüfen(zieleinlauf, erlaubt, "die Zieleinlauf-Urkunde einer wohlgeformten Vorlage ist wohlgeformt");

        if (e.listeAusGebauterVorlage) {
            erlaubt += ZeilenSteuerwörter(vorlage);
            erlaubt += {"colortbl", "red230", "green230", "blue230"};
            const QByteArray liste = ListeErzeugen(vorlage, e, grid);
            if (ListenzeilenStelle(vorlage) < 0) {
                fuzz::Prüfen(liste.isEmpty(), "eine Vorlage ohne Stelle für die Zeilen ergibt keine Liste");
            } else {
                fuzz::Prüfen(liste.startsWith("{\\rtf1"), "die Zeilen stehen nie vor dem Dokument");
                WohlgeformtPrüfen(liste, erlaubt, "die Ergebnisliste einer wohlgeformten Vorlage ist wohlgeformt");
            }
        }
    }
    return 0;
}
