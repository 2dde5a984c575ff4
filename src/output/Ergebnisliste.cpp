#include "output/Ergebnisliste.h"

#include "frame/Numbers.h"
#include "frame/TextUtil.h"
#include "output/RtfText.h"
#include "platform/Cp1252.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

const QString grau = QStringLiteral("\\red230\\green230\\blue230");

// Widths and right edges of the ten cells, in twips.
struct Zelle {
    int breite;
    int rechts;
    bool keinUmbruch;
};
constexpr Zelle zellen[10] = {{540, 532, false},  {720, 1252, false}, {540, 1792, false}, {720, 2512, false},
                              {540, 3052, false}, {540, 3592, false}, {2340, 5932, true}, {720, 6652, true},
                              {3060, 9712, true}, {540, 10252, false}};

// The row definition. LibreOffice pads table cells by default, and a time in the 720-twip cell
// then breaks onto a second line; the row sets the left and right padding to zero.
QByteArray zeilendefinition(const QByteArray& schattierung) {
    QByteArray d = "\\trowd \\trrh255\\trleft-8\\trftsWidth3\\trwWidth10260\\trpaddl0\\trpaddr0"
                   "\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3 ";
    for (const Zelle& z : zellen) {
        d += "\\clvertalc\\clbrdrt\\brdrnone \\clbrdrl\\brdrnone \\clbrdrb\\brdrnone \\clbrdrr\\brdrnone ";
        d += schattierung;
        d += "\\cltxlrtb";
        if (z.keinUmbruch)
            d += "\\clNoWrap";
        d += "\\clftsWidth3\\clwWidth" + QByteArray::number(z.breite) + " \\cellx" + QByteArray::number(z.rechts);
    }
    return d;
}

void wert(QByteArray& out, const QString& text) { RtfMaskiertAnhängen(out, text); }

// Appends the pieces one after the other, without the temporaries that + would build for
// every row of a long list.
template <typename... Teile>
void anhängen(QByteArray& out, const Teile&... teile) {
    (out.append(teile), ...);
}

// A value that directly follows a control word's number must not begin with a digit or a
// minus, or it would become part of that number.
void wertNachSteuerwort(QByteArray& out, const QString& text) {
    if (!text.isEmpty() && (text.at(0).isDigit() || text.at(0) == QLatin1Char('-')))
        out += ' ';
    wert(out, text);
}

const QByteArray zeilenende = "\r\n";

// A time of ten characters or more ("10:12:34,5") does not fit its cell at the list's size and
// would break inside it: it is written smaller, as a full date of birth is in its cell.
QByteArray zeitGröße(const QString& zeit) { return zeit.size() >= 10 ? "\\fs16" : "\\fs20"; }

} // namespace

QString RtfSchriftCodeAus(const QString& vorlage) {
    const QString a = Feld(vorlage, 1, QStringLiteral("Arial Narrow"));
    // Only the number: whatever else follows "{\f" (a word like "{\field", a name, braces) would
    // be copied into every cell of every row.
    const qsizetype eintrag = a.lastIndexOf(QStringLiteral("{\\f"));
    if (eintrag < 0)
        return QString();
    const qsizetype anfang = eintrag + 3;
    qsizetype ende = anfang;
    while (ende < a.size() && a.at(ende) >= QLatin1Char('0') && a.at(ende) <= QLatin1Char('9'))
        ++ende;
    if (ende == anfang)
        return QString();
    return QStringLiteral("\\f") + a.mid(anfang, ende - anfang);
}

QString RtfZellfarbeCodeAus(QString& vorlage) {
    const QString öffnung = QStringLiteral("{\\colortbl;");
    const qsizetype anfang = vorlage.indexOf(öffnung);
    if (anfang < 0) {
        // No colour table: the template gets one holding the grey, after its font table or
        // right after the document's "{\rtf1" (never before it: a group there would end the
        // document for a reader).
        qsizetype nachRtf = vorlage.indexOf(QLatin1Char('{')) >= 0 ? vorlage.indexOf(QLatin1Char('{')) + 1 : 0;
        if (vorlage.mid(nachRtf, 4) == QLatin1String("\\rtf")) {
            nachRtf += 4;
            while (nachRtf < vorlage.size() && vorlage.at(nachRtf).isDigit())
                ++nachRtf;
            if (nachRtf < vorlage.size() && vorlage.at(nachRtf) == QLatin1Char(' '))
                ++nachRtf;
        }
        const qsizetype fonttbl = vorlage.indexOf(QStringLiteral("{\\fonttbl"));
        qsizetype stelle = nachRtf;
        if (fonttbl >= 0) {
            // After the matching closing brace of the font table.
            int tiefe = 0;
            for (qsizetype i = fonttbl; i < vorlage.size(); ++i) {
                if (vorlage.at(i) == QLatin1Char('\\')) {
                    ++i;
                    continue;
                }
                if (vorlage.at(i) == QLatin1Char('{'))
                    ++tiefe;
                else if (vorlage.at(i) == QLatin1Char('}') && --tiefe == 0) {
                    stelle = i + 1;
                    break;
                }
            }
        }
        vorlage.insert(stelle, QStringLiteral("{\\colortbl;") + grau + QStringLiteral(";}"));
        return QStringLiteral("\\clcbpat1");
    }
    const qsizetype inhalt = anfang + öffnung.size();
    const qsizetype ende = vorlage.indexOf(QStringLiteral(";}"), inhalt);
    if (ende < 0)
        return QStringLiteral("\\clcbpat1");
    const QString c = vorlage.mid(inhalt, ende - inhalt).trimmed();
    const QStringList einträge = c.split(QLatin1Char(';'));
    for (qsizetype k = 0; k < einträge.size(); ++k)
        if (einträge.at(k).trimmed() == grau)
            return QStringLiteral("\\clcbpat") + QString::number(k + 1);
    // The grey becomes the table's last entry, inside the table: the first occurrence of the
    // last entry elsewhere in the template stays untouched.
    vorlage.insert(ende, QLatin1Char(';') + grau);
    return QStringLiteral("\\clcbpat") + QString::number(einträge.size() + 1);
}

qsizetype ListenzeilenStelle(const QString& vorlage) {
    // Groups whose first control word names one of these hold no body text.
    static const QStringList ziele{QStringLiteral("header"),   QStringLiteral("headerl"),  QStringLiteral("headerr"),
                                   QStringLiteral("headerf"),  QStringLiteral("footer"),   QStringLiteral("footerl"),
                                   QStringLiteral("footerr"),  QStringLiteral("footerf"),  QStringLiteral("fonttbl"),
                                   QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
                                   QStringLiteral("pict"),     QStringLiteral("pgdsctbl"), QStringLiteral("footnote"),
                                   QStringLiteral("listtable"), QStringLiteral("listoverridetable")};
    const qsizetype n = vorlage.size();
    std::vector<bool> ausgeblendet{false};  // per open group: outside the body
    bool gruppenanfang = false;
    qsizetype nachZeile = -1, nachAbsatz = -1;
    // The last place found, and whether only closing braces have followed it since.
    qsizetype* zuletzt = nullptr;
    bool nurSchließend = false;
    const auto merken = [&](qsizetype*& stelle, qsizetype& ziel, qsizetype wo) {
        ziel = wo;
        stelle = &ziel;
        nurSchließend = true;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = vorlage.at(i);
        if (c == QLatin1Char('{')) {
            ausgeblendet.push_back(ausgeblendet.back());
            gruppenanfang = true;
            nurSchließend = false;
            ++i;
        } else if (c == QLatin1Char('}')) {
            if (ausgeblendet.size() > 1)
                ausgeblendet.pop_back();
            ++i;
            // Groups that close right after the place close before the rows, the document not.
            if (nurSchließend && zuletzt && ausgeblendet.size() > 1)
                *zuletzt = i;
            else
                nurSchließend = false;
            gruppenanfang = false;
        } else if (c == QLatin1Char('\\') && i + 1 < n && vorlage.at(i + 1).isLetter() && vorlage.at(i + 1).unicode() < 128) {
            qsizetype j = i + 1;
            while (j < n && vorlage.at(j).unicode() < 128 && vorlage.at(j).isLetter())
                ++j;
            const QString wort = vorlage.mid(i + 1, j - i - 1);
            if (j < n && vorlage.at(j) == QLatin1Char('-'))
                ++j;
            while (j < n && vorlage.at(j).isDigit())
                ++j;
            if (j < n && vorlage.at(j) == QLatin1Char(' '))
                ++j;
            if (gruppenanfang && ziele.contains(wort))
                ausgeblendet.back() = true;
            gruppenanfang = false;
            nurSchließend = false;
            if (!ausgeblendet.back()) {
                if (wort == QLatin1String("row"))
                    merken(zuletzt, nachZeile, j);
                else if (wort == QLatin1String("par") && nachZeile < 0)
                    merken(zuletzt, nachAbsatz, j);
            }
            i = j;
        } else if (c == QLatin1Char('\\')) {
            // A control symbol: "\*" marks a destination readers may skip; "\'xx" a byte.
            if (i + 1 < n && vorlage.at(i + 1) == QLatin1Char('*') && gruppenanfang)
                ausgeblendet.back() = true;
            i += (i + 1 < n && vorlage.at(i + 1) == QLatin1Char('\'')) ? 4 : 2;
            gruppenanfang = false;
            nurSchließend = false;
        } else {
            if (!c.isSpace()) {
                gruppenanfang = false;
                nurSchließend = false;
            }
            ++i;
        }
    }
    // Only a place inside the document's own group: a template that is no RTF document, or one
    // whose groups never close, has none.
    if (ausgeblendet.size() != 1 || !vorlage.trimmed().startsWith(QLatin1String("{\\rtf")))
        return -1;
    return nachZeile >= 0 ? nachZeile : nachAbsatz;
}

QString ListenkopfEinsetzen(const QString& vorlage, const Listenkopf& kopf, int art, bool anmeldeliste,
                            const QString& heute) {
    QString titel = QStringLiteral("Ergebnisliste vom ");
    if (anmeldeliste)
        titel = QStringLiteral("Online-Anmeldung Stand ");
    else if (art == 8)
        titel = QStringLiteral("Walker-Ergebnisliste vom ");
    // Tried in this order at each place of the template, and filled in one pass: a value (a
    // race named "Ergebnisliste vom ...", a cup text holding "RTFtxtEmail") is never read as a
    // placeholder or a title.
    const RtfErsetzung ersetzungen[] = {
        {QLatin1String("RTFtxtNameLauf"), RtfMaskiert(kopf.nameLauf)},
        {QLatin1String("RTFtxtVerein"), RtfMaskiert(kopf.verein)},
        {QLatin1String("Ergebnisliste vom "), titel},
        {QLatin1String("RTFtxtLaufAm"), RtfMaskiert(anmeldeliste ? heute : kopf.laufAm)},
        {QLatin1String("RTFtxtCup"), RtfMaskiert(kopf.cup)},
        {QLatin1String("RTFtxtInternet"), RtfMaskiert(kopf.internet)},
        {QLatin1String("RTFtxtEmail"), RtfMaskiert(kopf.email)},
        {QLatin1String("RTFtxtSortiertnach"), RtfMaskiert(kopf.sortiertNach)},
    };
    return PlatzhalterEinsetzen(vorlage, ersetzungen);
}

QString ZeitGanzeSekunden(const QString& zeit) {
    if (!zeit.contains(QLatin1Char(':')))
        return zeit;
    QString stunden = Feld(zeit, 1, QStringLiteral(":"));
    const QString minutenText = Feld(zeit, 2, QStringLiteral(":"));
    QString sekundenText = Feld(zeit, 3, QStringLiteral(":"));
    sekundenText.replace(QLatin1Char(','), QLatin1Char('.'));
    const double sekundenWert = std::floor(ZahlWert(sekundenText) + 0.5);
    const double minutenWert = ZahlWert(minutenText);
    // Fields too large for whole numbers are no time to round: the text stays as it is.
    constexpr double grenze = 1e15;
    if (std::fabs(sekundenWert) >= grenze || std::fabs(minutenWert) >= grenze || std::fabs(ZahlWert(stunden)) >= grenze)
        return zeit;
    qint64 sekunden = qint64(sekundenWert);
    qint64 minuten = qint64(minutenWert);
    QString minutenAus = minutenText;
    if (sekunden >= 60) {
        sekunden -= 60;
        ++minuten;
        minutenAus = QStringLiteral("%1").arg(minuten, 2, 10, QLatin1Char('0'));
        if (minuten >= 60) {
            minutenAus = QStringLiteral("00");
            const qint64 h = qint64(ZahlWert(stunden)) + 1;
            stunden = QStringLiteral("%1").arg(h, int(stunden.size()), 10, QLatin1Char('0'));
        }
    }
    return stunden + QLatin1Char(':') + minutenAus + QLatin1Char(':')
         + QStringLiteral("%1").arg(sekunden, 2, 10, QLatin1Char('0'));
}

Listenzeile ListenzeileAus(const DataGrid& grid, int r, int art, bool ganzeSekunden, const QString& sortiertNach) {
    Listenzeile z;
    z.strecke = NurStreckeAus(grid.Cell(r, int(Sp::strecke)));
    if (!z.strecke.startsWith(QLatin1Char(' ')))
        z.strecke.prepend(QLatin1Char(' '));
    z.ak = grid.Cell(r, int(Sp::ak));
    z.platz = grid.Cell(r, int(Sp::platz));
    z.zeit = grid.Cell(r, int(Sp::zeit));
    if (ganzeSekunden)
        z.zeit = ZeitGanzeSekunden(z.zeit);
    z.platzmw = grid.Cell(r, int(Sp::platzmw));
    z.platztotal = grid.Cell(r, int(Sp::platztotal));
    z.name = grid.Cell(r, int(Sp::namevorname));
    if (art == 8)
        z.name.remove(QStringLiteral("(Walker)"));
    z.jahr = grid.Cell(r, int(Sp::jahr));
    if (z.jahr.contains(QLatin1Char('.')))
        z.jahr = Feld(z.jahr, 3, QStringLiteral("."));
    z.verein = grid.Cell(r, int(Sp::vereinort));
    z.startnummer = grid.Cell(r, int(Sp::startnummer));
    z.hervorgehoben = grid.BackColor(r) == FarbeHervorgehoben;
    if (z.hervorgehoben) {
        z.strecke = z.strecke.trimmed();
    } else {
        if (sortiertNach == QLatin1String("Walker"))
            z.strecke.clear();
        if (Zellenzahl(z.platz) > 1) {
            z.strecke.clear();
            z.ak.clear();
        }
    }
    return z;
}

bool ZeileInListe(const DataGrid& grid, int r, int art) {
    switch (art) {
    case 1: {
        const QString zeit = grid.Cell(r, int(Sp::zeit));
        return !zeit.isEmpty() && zeit != QLatin1String("ohne");
    }
    case 2: return Zellenzahl(grid.Cell(r, int(Sp::startnummer))) > 0;
    case 3: return true;
    case 4:
    case 5: return grid.Cell(r, int(Sp::checkdruck)) == BoolText(true);
    case 7: return !grid.Cell(r, int(Sp::strecke)).isEmpty();
    case 8:
        return grid.Cell(r, int(Sp::namevorname)).contains(QLatin1String("(Walker)"))
            && !grid.Cell(r, int(Sp::strecke)).isEmpty();
    default: return false;
    }
}

RtfListenschreiber::RtfListenschreiber(const QString& schriftCode, const QString& zellfarbeCode)
    : f_(schriftCode.toLatin1()),
      zeileNormal_(zeilendefinition(QByteArray())),
      zeileMarkiert_(zeilendefinition(zellfarbeCode.toLatin1())) {}

void RtfListenschreiber::zeile(QByteArray& out, const Listenzeile& z) const {
    if (z.hervorgehoben)
        markierteZeile(out, z, true);
    else
        normaleZeile(out, z);
}

// No paragraph of a row is kept with the next one: a list longer than a page cannot be kept
// together, and LibreOffice then moves the whole table onto the next page, leaving the first
// one empty.
void RtfListenschreiber::normaleZeile(QByteArray& out, const Listenzeile& z) const {
    const QByteArray& f = f_;
    const QByteArray y = z.jahr.contains(QLatin1Char('.')) ? "\\fs16" : "\\fs20";
    out += zeileNormal_;
    anhängen(out, "\\pard\\plain ", zeilenende);
    // 1: course and age class
    out += "\\s4\\qc \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\outlinelevel3\\adjustright\\rin0\\lin0 "
           "\\f65\\fs8\\lang1031\\langfe1031\\cgrid\\langnp1031\\langfenp1031 {";
    anhängen(out, f, "\\fs20");
    wert(out, z.strecke);
    anhängen(out, " }{\\b0\\fs20\\dbch\\af28 \\cell }{", f, "\\fs20");
    wertNachSteuerwort(out, z.ak);
    anhängen(out, " }{\\b0\\fs20\\dbch\\af28 \\cell ", zeilenende);
    // 2: AK place and time
    anhängen(out,
             "}\\pard\\plain \\qc \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 "
             "\\fs24\\lang1031\\langfe1031\\cgrid\\langnp1031\\langfenp1031 {",
             f, "\\fs20 ");
    wert(out, z.platz);
    anhängen(out, " }{\\fs20\\loch\\af1\\hich\\af1\\dbch\\af28 \\cell }{", f, zeitGröße(z.zeit), " ");
    wert(out, z.zeit);
    anhängen(out, " }{\\fs20\\loch\\af1\\hich\\af1\\dbch\\af28 ", zeilenende);
    // 3: place by course and gender, overall place
    anhängen(out, "\\cell }{", f, "\\fs20\\lang2057\\langfe1031\\langnp2057 ");
    wert(out, z.platzmw);
    anhängen(out, " }{\\fs20\\lang2057\\langfe1031\\loch\\af1\\hich\\af1\\dbch\\af28\\langnp2057 \\cell }{", f,
             "\\fs20\\lang2057\\langfe1031\\langnp2057 ");
    wert(out, z.platztotal);
    anhängen(out, " }{\\fs20\\lang2057\\langfe1031\\loch\\af1\\hich\\af1\\dbch\\af28\\langnp2057 \\cell ", zeilenende);
    // 4: name
    anhängen(out, "}\\pard \\ql \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 {", f,
             "\\fs20\\lang2057\\langfe1031\\langnp2057  ");
    wert(out, z.name);
    anhängen(out,
             " }{\\fs20\\lang2057\\langfe1031\\loch\\af1\\hich\\af1\\dbch\\af28\\langnp2057 \\cell }\\pard\\plain ",
             zeilenende);
    // 5: birth year
    anhängen(
        out,
        "\\s2\\qc "
        "\\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\outlinelevel1\\adjustright\\rin0\\lin0 \\b",
        f, "\\fs20\\lang1031\\langfe1031\\cgrid\\langnp1031\\langfenp1031 {\\b0", f, y, " ");
    wert(out, z.jahr);
    anhängen(out, " }{\\b0\\fs20\\dbch\\af28 \\cell }\\pard\\plain ", zeilenende);
    // 6: club or town
    anhängen(out,
             "\\ql \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 "
             "\\fs24\\lang1031\\langfe1031\\cgrid\\langnp1031\\langfenp1031 {",
             f, "\\fs20  ");
    wert(out, z.verein);
    anhängen(out, " }{\\fs20\\loch\\af1\\hich\\af1\\dbch\\af28 \\cell }\\pard ", zeilenende);
    // 7: bib
    anhängen(out, "\\qc \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 {", f,
             "\\fs20 ");
    wert(out, z.startnummer);
    anhängen(out,
             " }{\\fs20\\loch\\af1\\hich\\af1\\dbch\\af28 \\cell }\\pard \\ql \\li0\\ri0\\widctlpar\\intbl\\aspalpha"
             "\\aspnum\\faauto\\adjustright\\rin0\\lin0 {",
             f, "\\fs20 ", zeilenende);
    anhängen(out, zeileNormal_, zeilenende);
    anhängen(out, "\\row }", zeilenende);
}

void RtfListenschreiber::markierteZeile(QByteArray& out, const Listenzeile& z, bool fett) const {
    const QByteArray b = fett ? "\\b" : "";
    const QByteArray h = "{" + b + f_ + "\\fs20";
    const QByteArray y = z.jahr.contains(QLatin1Char('.')) ? "\\fs16" : "\\fs20";
    const QByteArray sprache = "\\lang2057\\langfe1031\\langnp2057 ";
    const QByteArray zellende = b + "\\fs20\\lang2057\\langfe1031\\loch\\af1\\hich\\af1\\dbch\\af28\\langnp2057 \\cell }";
    out += zeileMarkiert_;
    anhängen(out,
             "\\pard\\plain \\qc \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\outlinelevel3"
             "\\adjustright\\rin0\\lin0 ",
             zeilenende);
    // 1: course and age class
    anhängen(out, "\\fs24\\lang1031\\langfe1031\\cgrid\\langnp1031\\langfenp1031 ", h, sprache);
    wert(out, z.strecke);
    anhängen(out, " }{", zellende, h, sprache);
    wert(out, z.ak);
    anhängen(out, " }{", zeilenende);
    // 2: AK place
    anhängen(out, zellende,
             "\\pard \\qc \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 ", h,
             sprache);
    wert(out, z.platz);
    anhängen(out, " }{", zeilenende);
    // 3: time, place by course and gender
    anhängen(out, zellende, "{", b, f_, zeitGröße(z.zeit), sprache);
    wert(out, z.zeit);
    anhängen(out, " }{", zellende, h, sprache);
    wert(out, z.platzmw);
    anhängen(out, " }{", zeilenende);
    // 4: overall place
    anhängen(out, zellende, h, sprache);
    wert(out, z.platztotal);
    anhängen(out, " }{", zellende, "\\pard ", zeilenende);
    // 5: name
    anhängen(out, "\\ql \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 ", h,
             "\\lang2057\\langfe1031\\langnp2057  ");
    wert(out, z.name);
    anhängen(out, " }{", zellende, "\\pard\\plain ", zeilenende);
    // 6: birth year
    anhängen(out,
             "\\s2\\qc "
             "\\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\outlinelevel1\\adjustright\\rin0\\lin0 ",
             b, b, f_, y, "\\lang1031\\langfe1031\\cgrid\\langnp1031\\langfenp1031 {", b, f_, y, sprache);
    wert(out, z.jahr);
    anhängen(out, " }{\\fs20\\lang2057\\langfe1031\\dbch\\af28\\langnp2057 ", zeilenende);
    // 7: club or town
    anhängen(
        out,
        "\\cell }\\pard\\plain \\ql \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 "
        "\\fs24\\lang1031\\langfe1031\\cgrid\\langnp1031\\langfenp1031 ",
        h, "\\lang2057\\langfe1031\\langnp2057  ");
    wert(out, z.verein);
    anhängen(out, " }{", zeilenende);
    // 8: bib
    anhängen(out, zellende,
             "\\pard \\qc \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 ", h,
             sprache);
    wert(out, z.startnummer);
    anhängen(out, " }{", b, "\\fs20\\loch\\af1\\hich\\af1\\dbch\\af28 ", zeilenende);
    // 9: end of the row
    anhängen(out,
             "\\cell }\\pard \\ql \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 ", h,
             " ", zeilenende);
    anhängen(out, zeileMarkiert_, zeilenende);
    anhängen(out, "\\row }", zeilenende);
}

bool ErgebnislisteSchreiben(QString vorlage, const Listenkopf& kopf, const DataGrid& grid, const Listenauftrag& auftrag,
                            const std::function<bool(const QByteArray&)>& schreiben, int* zeilen) {
    constexpr qsizetype stück = 1 << 20;
    if (zeilen)
        *zeilen = 0;
    const QString schrift = RtfSchriftCodeAus(vorlage);
    const QString farbe = RtfZellfarbeCodeAus(vorlage);
    const QString gefüllt = ListenkopfEinsetzen(vorlage, kopf, auftrag.art, auftrag.anmeldeliste, auftrag.heute);

    QByteArray out;
    out.reserve(stück + 64 * 1024);
    const qsizetype stelle = ListenzeilenStelle(gefüllt);
    if (stelle < 0)
        return false;
    cp1252::encodeAppend(gefüllt.left(stelle), out);
    out += zeilenende;
    const QString sortiertNach = auftrag.nachKopf ? auftrag.nachKopf() : kopf.sortiertNach;

    const RtfListenschreiber schreiber(schrift, farbe);
    int anzahl = 0;
    const int n = grid.Rows();
    for (int r = 1; r <= n; ++r) {
        if (auftrag.fortschritt)
            auftrag.fortschritt(r);
        if (!ZeileInListe(grid, r, auftrag.art))
            continue;
        schreiber.zeile(out, ListenzeileAus(grid, r, auftrag.art, auftrag.ganzeSekunden, sortiertNach));
        ++anzahl;
        if (out.size() >= stück) {
            if (!schreiben(out))
                return false;
            out.truncate(0);  // keeps the capacity
        }
    }
    cp1252::encodeAppend(gefüllt.mid(stelle), out);
    out += zeilenende;
    if (zeilen)
        *zeilen = anzahl;
    return schreiben(out);
}

QByteArray ErgebnislisteErzeugen(QString vorlage, const Listenkopf& kopf, const DataGrid& grid,
                                 const Listenauftrag& auftrag, int* zeilen) {
    QByteArray alles;
    ErgebnislisteSchreiben(std::move(vorlage), kopf, grid, auftrag,
                           [&alles](const QByteArray& stück) {
                               alles += stück;
                               return true;
                           },
                           zeilen);
    return alles;
}
