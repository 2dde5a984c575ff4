#include "timing/Zeitdatei.h"

#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "timing/Zeitregeln.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemFehler(int nummer) { return SystemfehlerText(nummer); }

QString schreibfehlerText(const QString& pfad, const QString& grund) {
    return QStringLiteral("Die Zeitdatei \"%1\" konnte nicht geschrieben werden: %2").arg(pfad, grund);
}

void setzen(QString* ziel, const QString& text) {
    if (ziel) *ziel = text;
}

// Writes all bytes, also when the system takes them in parts.
bool alleSchreiben(int fd, const char* daten, qint64 länge) {
    while (länge > 0) {
        const ssize_t n = ::write(fd, daten, size_t(länge));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        daten += n;
        länge -= n;
    }
    return true;
}

// Flushes the folder, so that a renamed or created entry is on disk too.
bool ordnerSichern(const QString& ordner) {
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

namespace {

// Files are read and written in pieces of this size: large enough for few system calls, small
// beside the grid of a long race, whose arrivals are what a read-back has to hold.
constexpr qint64 Stückgröße = ZeitdateiStückgröße;
constexpr int HöchstensHinweise = 20;
// Of a line too long to be read, this much of its beginning is kept to show it.
constexpr qsizetype ZitatBytes = 240;

// How the file's bytes are decoded: as UTF-8 when they begin with its byte-order mark or are
// valid UTF-8 holding a multi-byte sequence, else as Windows-1252 (the rule of every reader of
// the program, textfile::decode), decided over the whole file piece by piece.
enum class Kodierung { Cp1252, Utf8 };

Kodierung kodierungErmitteln(QFile& datei, bool& mitMarke, const Lesefortschritt& fortschritt, qint64 gesamt,
                             qint64 stückgröße) {
    mitMarke = datei.peek(3) == QByteArrayLiteral("\xEF\xBB\xBF");
    if (mitMarke) return Kodierung::Utf8;
    // The check carries a sequence cut between two pieces over to the next: every byte is
    // judged once, so a file without line ends (a NUL tail) costs no more than any other.
    textfile::Utf8Check prüfung;
    QByteArray stück(qsizetype(stückgröße), Qt::Uninitialized);
    for (;;) {
        const qint64 gelesen = datei.read(stück.data(), stückgröße);
        if (gelesen <= 0) break;
        prüfung.add(stück.constData(), qsizetype(gelesen));
        if (prüfung.invalid()) return Kodierung::Cp1252;
        // Nothing is taken yet: the progress stays at the start, but the window answers.
        if (fortschritt) fortschritt(0, gesamt);
    }
    return prüfung.multiByteUtf8() ? Kodierung::Utf8 : Kodierung::Cp1252;
}

bool istSteuerzeichen(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// The text as a cell can hold it: control characters (a NUL block after a crash) become blanks.
bool steuerzeichenErsetzen(QString& text) {
    bool ersetzt = false;
    for (QChar& c : text)
        if (istSteuerzeichen(c)) {
            c = QLatin1Char(' ');
            ersetzt = true;
        }
    return ersetzt;
}

// True when the text holds nothing but blanks and control characters (control characters
// count as blanks); `steuer` then tells whether it holds a control character.
bool ohneInhalt(const QString& text, bool& steuer) {
    steuer = false;
    for (QChar c : text) {
        if (istSteuerzeichen(c))
            steuer = true;
        else if (!c.isSpace())
            return false;
    }
    return true;
}

QString zitat(const QString& zeile) {
    const QString kurz = zeile.size() > 60 ? zeile.left(57) + QStringLiteral("...") : zeile;
    return QLatin1Char('"') + kurz + QLatin1Char('"');
}

// A time of day as the start fields are written: "hh:mm:ss".
bool vollständigeStartzeit(QStringView feld) {
    const QList<QStringView> teile = feld.split(QLatin1Char(':'));
    if (teile.size() != 3 || teile[0].isEmpty() || teile[0].size() > 2 || teile[1].size() != 2 || teile[2].size() != 2)
        return false;
    for (QStringView t : teile)
        for (QChar c : t)
            if (!c.isDigit()) return false;
    return true;
}

class Zeilenleser {
public:
    Zeilenleser(ZeitdateiInhalt& inhalt, const EinlaufEmpfänger& einlauf) : inhalt_(inhalt), einlauf_(einlauf) {}

    // One line, without its line end. `steuerDavor`: control characters that began the line
    // were dropped before it (a NUL block a crash left, of any size).
    void zeile(QString text, bool mitZeilenende, bool steuerDavor = false) {
        ++nummer_;
        const bool erste = nummer_ == 1;
        // A line of nothing but blanks and control characters is told in one pass, without a copy.
        bool mitSteuerzeichen = false;
        if (ohneInhalt(text, mitSteuerzeichen)) {
            if (mitSteuerzeichen || steuerDavor) {
                inhalt_.übersprungen << text;
                hinweis(QStringLiteral("Zeile %1 enthält nur Steuerzeichen und wurde übergangen.").arg(nummer_));
            }
            return;
        }
        const QString roh = text;
        const bool steuer = steuerzeichenErsetzen(text) || steuerDavor;
        // The header's captions are never an arrival, wherever they stand: after a blank line,
        // a NUL block or a line passed over they are the header; after an arrival they are a
        // second header (two files joined), passed over and said.
        if (IstKopfzeile(text)) {
            if (inhalt_.anzahl == 0 && !kopfGefunden_) {
                inhalt_.kopfzeile = roh;
                kopfGefunden_ = true;
            } else {
                inhalt_.übersprungen << roh;
                hinweis(QStringLiteral("Zeile %1 ist eine weitere Kopfzeile und wurde übergangen.").arg(nummer_));
            }
            return;
        }
        if (erste && !IstEinlaufzeile(text)) {
            inhalt_.kopfzeile = roh;
            if (!text.contains(QStringLiteral("Einlauf"), Qt::CaseInsensitive)) {
                inhalt_.übersprungen << roh;
                hinweis(QStringLiteral("Zeile 1 wurde als Kopfzeile übergangen: %1").arg(zitat(text)));
            }
            return;
        }
        Einlaufzeile z = EinlaufzeileAusText(text);
        if (!mitZeilenende && !vollständig(text, z)) {
            inhalt_.übersprungen << roh;
            vergebenInZeile(text, true);
            hinweis(QStringLiteral("Die letzte Zeile ist unvollständig (das Schreiben wurde abgebrochen) und wurde "
                                   "nicht übernommen: %1")
                        .arg(zitat(text)));
            return;
        }
        // An arrival is named by its place, the row the operator finds it in; the file's line
        // number would count the header too.
        const qsizetype platz = inhalt_.anzahl + 1;
        if (!IstEinlaufzeile(text)) {
            // The number after every one named before it: no arrival number is given twice,
            // also where a line passed over held one.
            const QString neu = EinlaufNummerText(inhalt_.höchsteEinlaufnummer + 1);
            hinweis(QStringLiteral("Einlauf %1: Einlaufnummer %2 nicht lesbar, als %3 übernommen.")
                        .arg(platz)
                        .arg(zitat(z.Einlauf), neu));
            z.Einlauf = neu;
        } else if (steuer) {
            hinweis(QStringLiteral("Einlauf %1: Steuerzeichen durch Leerzeichen ersetzt.").arg(platz));
        }
        // The writer ends every arrival after its fifth field (the start time); what follows a
        // fifth ";" would be lost when the file is written again. A lone ";" at the end (an
        // export that ends each record with its separator) loses nothing and is no odd line.
        if (const qsizetype rest = felderNachDemFünften(text); rest >= 0 && rest != text.size() - 1) {
            const qsizetype felder = text.count(ZeitdateiTrenner) + 1;
            hinweis(QStringLiteral("Einlauf %1: %2 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: %3")
                        .arg(platz)
                        .arg(felder)
                        .arg(zitat(text.mid(rest, 61))));
        }
        vergeben(z.Einlauf, z.StartNr);
        inhalt_.anzahl = platz;
        if (einlauf_)
            einlauf_(std::move(z));
        else
            inhalt_.zeilen.append(std::move(z));
    }

    // A line longer than textfile::MaxLineBytes: no line the program writes comes near it, and
    // holding it could take all memory. It is passed over, named by its line number (it is no
    // arrival), with the beginning `anfang` (at most ZitatBytes of it, decoded) and its length.
    void zuLang(QString anfang, qint64 bytes) {
        ++nummer_;
        bool steuer = false;
        const bool leer = ohneInhalt(anfang, steuer);
        steuerzeichenErsetzen(anfang);
        inhalt_.übersprungen << anfang;
        vergebenInZeile(anfang, false);
        const QLocale deutsch(QLocale::German, QLocale::Germany);
        QString text = QStringLiteral("Zeile %1 ist zu lang (%2 Bytes, höchstens %3) und wurde übergangen")
                           .arg(nummer_)
                           .arg(deutsch.toString(bytes), deutsch.toString(textfile::MaxLineBytes));
        hinweis(leer ? text + QLatin1Char('.') : text + QStringLiteral(": ") + zitat(anfang + QStringLiteral("...")));
    }

    void abschließen() {
        if (weitere_ > 0)
            inhalt_.hinweise << QStringLiteral("... und %1 weitere Auffälligkeiten.").arg(weitere_);
    }

private:
    // Where the text after the fifth field begins (at its ";"), or -1 for five fields or fewer.
    static qsizetype felderNachDemFünften(const QString& text) {
        qsizetype i = -1;
        for (int n = 0; n < 5; ++n) {
            i = text.indexOf(ZeitdateiTrenner, i + 1);
            if (i < 0) return -1;
        }
        return i;
    }
    // A line without its line end is whole when its start time is: the writer ends every line,
    // so anything shorter is what an interrupted write left.
    static bool vollständig(const QString& text, const Einlaufzeile& z) {
        const qsizetype trenner = text.count(ZeitdateiTrenner);
        if (trenner > 4) return true;
        return trenner == 4 && vollständigeStartzeit(z.StartZeit);
    }
    // The arrival number and the bib of a line count as given, also of a line passed over, so
    // that no new arrival and no provisional bib repeats them. Of a line known only by its
    // beginning (`ganz` false), a field cut off at its end is not read.
    void vergeben(QStringView nummer, const QString& startNr) {
        inhalt_.höchsteEinlaufnummer = std::max(inhalt_.höchsteEinlaufnummer, EinlaufNummerWert(nummer));
        inhalt_.letzteVorläufigeStartnummer = VorläufigeStartnummerNach(inhalt_.letzteVorläufigeStartnummer, startNr);
    }
    void vergebenInZeile(const QString& text, bool ganz) {
        const QList<QStringView> felder = QStringView(text).split(ZeitdateiTrenner);
        const auto feld = [&](qsizetype i) { return ganz || i + 1 < felder.size() ? felder.value(i) : QStringView(); };
        vergeben(feld(0), feld(1).toString());
    }
    void hinweis(const QString& text) {
        if (inhalt_.hinweise.size() < HöchstensHinweise)
            inhalt_.hinweise << text;
        else
            ++weitere_;
    }

    ZeitdateiInhalt& inhalt_;
    const EinlaufEmpfänger& einlauf_;
    qsizetype nummer_ = 0;
    qsizetype weitere_ = 0;
    bool kopfGefunden_ = false;  // a line with the header's captions was taken as the header
};

}  // namespace

ZeitdateiInhalt ZeitdateiLesen(const QString& pfad) { return ZeitdateiLesen(pfad, EinlaufEmpfänger()); }

ZeitdateiInhalt ZeitdateiLesen(const QString& pfad, const EinlaufEmpfänger& einlauf, const Lesefortschritt& fortschritt,
                               qint64 stückgröße) {
    stückgröße = std::max<qint64>(1, stückgröße);
    ZeitdateiInhalt inhalt;
    QFile datei(pfad);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly)) {
        inhalt.fehler = QStringLiteral("Die Zeitdatei \"%1\" kann nicht gelesen werden.").arg(pfad);
        return inhalt;
    }
    const auto lesefehler = [&] {
        inhalt.fehler =
            QStringLiteral("Die Zeitdatei \"%1\" kann nicht gelesen werden: %2").arg(pfad, datei.errorString());
        return inhalt;
    };
    bool mitMarke = false;
    const qint64 gesamt = datei.size();
    const Kodierung kodierung = kodierungErmitteln(datei, mitMarke, fortschritt, gesamt, stückgröße);
    if (datei.error() != QFileDevice::NoError || !datei.seek(mitMarke ? 3 : 0)) return lesefehler();

    Zeilenleser leser(inhalt, einlauf);
    const auto dekodieren = [kodierung](const char* p, qsizetype n) {
        return kodierung == Kodierung::Utf8 ? QString::fromUtf8(p, n) : cp1252::decode(p, n);
    };
    // A line is decoded straight from the piece it lies in; only one that runs on into the next
    // piece is gathered in `zeile`, and only up to the limit of a line: the rest of a longer one
    // is passed over, counted but never held, however long it runs (a NUL tail after a power
    // loss, a damaged or foreign file).
    QByteArray stück(qsizetype(stückgröße), Qt::Uninitialized);
    QByteArray zeile;
    qint64 zeilenlänge = 0;  // bytes of the line begun in an earlier piece, also beyond the limit
    // Control characters that begin a line (a NUL block a crash left, however long) are dropped
    // as they come: they never count toward the line's length, and an arrival after them is read
    // as after a short block. The reader is told that they were there.
    bool begonnen = false;     // the line has a byte after its leading control characters
    bool steuerDavor = false;  // leading control characters of the line were dropped
    const auto anfangKürzen = [&](const char*& p, qsizetype& n) {
        if (begonnen) return;
        qsizetype i = 0;
        while (i < n && (static_cast<unsigned char>(p[i]) < 0x20 || p[i] == 0x7F)) ++i;
        if (i > 0) steuerDavor = true;
        p += i;
        n -= i;
        begonnen = n > 0;
    };
    const auto anhängen = [&](const char* p, qsizetype n) {
        if (n == 0) return;
        if (zeilenlänge <= textfile::MaxLineBytes) {
            if (zeilenlänge + n <= textfile::MaxLineBytes)
                zeile.append(p, n);
            else  // too long: only its beginning is kept, to show it
                zeile = zeile.append(p, std::min<qsizetype>(n, ZitatBytes)).left(ZitatBytes);
        }
        zeilenlänge += n;
    };
    const auto weiter = [&](const char* p, qsizetype n) {
        anfangKürzen(p, n);
        anhängen(p, n);
    };
    const auto fertig = [&](const char* p, qsizetype n, bool mitZeilenende) {
        anfangKürzen(p, n);
        const bool davor = steuerDavor;
        begonnen = steuerDavor = false;
        if (zeilenlänge == 0 && n <= textfile::MaxLineBytes) {
            leser.zeile(n > 0 ? dekodieren(p, n) : QString(), mitZeilenende, davor);
            return;
        }
        anhängen(p, n);
        if (zeilenlänge > textfile::MaxLineBytes)
            leser.zuLang(dekodieren(zeile.constData(), std::min<qsizetype>(zeile.size(), ZitatBytes)), zeilenlänge);
        else
            leser.zeile(dekodieren(zeile.constData(), zeile.size()), mitZeilenende, davor);
        zeile.clear();
        zeilenlänge = 0;
    };
    bool crDavor = false;  // the piece before ended in CR: a LF at the start of this one belongs to it
    for (;;) {
        const qint64 gelesen = datei.read(stück.data(), stückgröße);
        if (gelesen < 0 || datei.error() != QFileDevice::NoError) return lesefehler();
        if (gelesen == 0) break;
        const char* p = stück.constData();
        const qsizetype n = qsizetype(gelesen);
        qsizetype anfang = crDavor && p[0] == '\n' ? 1 : 0;
        crDavor = false;
        for (qsizetype i = anfang; i < n; ++i) {
            if (p[i] != '\n' && p[i] != '\r') continue;
            fertig(p + anfang, i - anfang, true);
            if (p[i] == '\r') {
                if (i + 1 < n) {
                    if (p[i + 1] == '\n') ++i;
                } else {
                    crDavor = true;
                }
            }
            anfang = i + 1;
        }
        if (anfang < n) weiter(p + anfang, n - anfang);
        if (fortschritt) fortschritt(datei.pos(), gesamt);
    }
    if (zeilenlänge > 0 || steuerDavor) fertig(nullptr, 0, false);
    leser.abschließen();
    inhalt.gelesen = true;
    if (inhalt.anzahl == 0)
        inhalt.fehler = QStringLiteral("Die Zeitdatei \"%1\" enthält keinen Einlauf.").arg(pfad);
    return inhalt;
}

QByteArray ZeitdateiBytes(const QList<Einlaufzeile>& zeilen) {
    QByteArray bytes;
    bytes.reserve((zeilen.size() + 1) * 48);
    cp1252::encodeAppend(ZeitdateiKopfzeileText(), bytes);
    bytes += "\r\n";
    for (const Einlaufzeile& z : zeilen) {
        cp1252::encodeAppend(EinlaufzeileText(z), bytes);
        bytes += "\r\n";
    }
    return bytes;
}

namespace {

// Writes what `erzeugen` hands to its writer into a temporary file beside `pfad`, flushes it
// and renames it over `pfad`; the folder is flushed too.
bool sicherErsetzen(const QString& pfad, const std::function<bool(const std::function<bool(const QByteArray&)>&)>& erzeugen,
                    QString* fehler) {
    if (pfad.isEmpty()) {
        setzen(fehler, schreibfehlerText(pfad, QStringLiteral("kein Dateiname")));
        return false;
    }
    const QFileInfo info(pfad);
    const QString ordner = info.absolutePath();
    QByteArray vorlage = QFile::encodeName(ordner + QLatin1Char('/') + QLatin1Char('.') + info.fileName() +
                                           QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) {
        setzen(fehler, schreibfehlerText(pfad, systemFehler(errno)));
        return false;
    }
    const auto abbrechen = [&](int nummer) {
        ::close(fd);
        ::unlink(vorlage.constData());
        setzen(fehler, schreibfehlerText(pfad, systemFehler(nummer)));
        return false;
    };
    int schreibfehler = 0;
    const bool geschrieben = erzeugen([&](const QByteArray& stück) {
        if (alleSchreiben(fd, stück.constData(), stück.size())) return true;
        schreibfehler = errno;
        return false;
    });
    if (!geschrieben) return abbrechen(schreibfehler ? schreibfehler : EIO);
    // A test stands in for a full disk here.
    if (textfile::writeFailureInjected(pfad)) return abbrechen(ENOSPC);
    if (::fsync(fd) != 0) return abbrechen(errno);
    ::fchmod(fd, 0644);
    if (::close(fd) != 0) {
        const int nummer = errno;
        ::unlink(vorlage.constData());
        setzen(fehler, schreibfehlerText(pfad, systemFehler(nummer)));
        return false;
    }
    if (::rename(vorlage.constData(), QFile::encodeName(pfad).constData()) != 0) {
        const int nummer = errno;
        ::unlink(vorlage.constData());
        setzen(fehler, schreibfehlerText(pfad, systemFehler(nummer)));
        return false;
    }
    if (!ordnerSichern(ordner)) {
        setzen(fehler, schreibfehlerText(pfad, systemFehler(errno)));
        return false;
    }
    return true;
}

}  // namespace

bool DateiSicherErsetzen(const QString& pfad, const QByteArray& bytes, QString* fehler) {
    return sicherErsetzen(pfad, [&bytes](const auto& schreiben) { return schreiben(bytes); }, fehler);
}

bool ZeitdateiSicherErsetzen(const QString& pfad, qsizetype anzahl, const std::function<Einlaufzeile(qsizetype)>& zeile,
                             QString* fehler, const QString& kopfzeile) {
    return sicherErsetzen(
        pfad,
        [&](const std::function<bool(const QByteArray&)>& schreiben) {
            QByteArray stück;
            stück.reserve(Stückgröße + 4096);
            cp1252::encodeAppend(kopfzeile.isEmpty() ? ZeitdateiKopfzeileText() : kopfzeile, stück);
            stück += "\r\n";
            for (qsizetype i = 0; i < anzahl; ++i) {
                cp1252::encodeAppend(EinlaufzeileText(zeile(i)), stück);
                stück += "\r\n";
                if (stück.size() >= Stückgröße) {
                    if (!schreiben(stück)) return false;
                    stück.clear();
                }
            }
            return stück.isEmpty() || schreiben(stück);
        },
        fehler);
}

bool DateiSicherKopieren(const QString& von, const QString& nach, QString* fehler) {
    QFile quelle(von);
    if (!quelle.open(QIODevice::ReadOnly)) {
        setzen(fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(von));
        return false;
    }
    return sicherErsetzen(
        nach,
        [&quelle](const std::function<bool(const QByteArray&)>& schreiben) {
            for (;;) {
                const QByteArray stück = quelle.read(Stückgröße);
                if (quelle.error() != QFileDevice::NoError) return false;
                if (stück.isEmpty()) return true;
                if (!schreiben(stück)) return false;
            }
        },
        fehler);
}

int ZeitdateiResteEntfernen(const QString& pfad) {
    const QFileInfo info(pfad);
    const QString name = pfad.endsWith(QLatin1Char('/')) ? QString() : info.fileName();
    const QDir ordner = name.isEmpty() ? QDir(pfad) : info.absoluteDir();
    // "." + name, for a dated copy "_" + date and time (a "_2" when that name was taken) + its
    // ending, then "." and the six characters of mkstemp. A copy without a file name is always dated.
    const QString datiert = QStringLiteral("_\\d\\d\\.\\d\\d\\.\\d{4}_\\d\\d\\.\\d\\d\\.\\d\\d(_\\d+)?\\.[^.]*");
    const QRegularExpression muster(QStringLiteral("^\\.") + QRegularExpression::escape(name) + QLatin1Char('(') + datiert +
                                    (name.isEmpty() ? QStringLiteral(")") : QStringLiteral(")?")) +
                                    QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    int entfernt = 0;
    for (const QString& datei : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (muster.match(datei).hasMatch() && QFile::remove(ordner.filePath(datei))) ++entfernt;
    return entfernt;
}

QString SystemfehlerText(int nummer) {
    switch (nummer) {
    case ENOSPC: return QStringLiteral("Kein Platz mehr auf dem Datenträger");
    case EDQUOT: return QStringLiteral("Der Speicherplatz des Benutzers ist erschöpft");
    case EACCES:
    case EPERM: return QStringLiteral("Keine Berechtigung");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case ENOENT: return QStringLiteral("Datei oder Ordner nicht vorhanden");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EISDIR: return QStringLiteral("Das Ziel ist ein Ordner");
    case EEXIST: return QStringLiteral("Die Datei ist schon vorhanden");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case EMFILE:
    case ENFILE: return QStringLiteral("Zu viele offene Dateien");
    case EBUSY: return QStringLiteral("Die Datei ist belegt");
    case EXDEV: return QStringLiteral("Ziel auf einem anderen Datenträger");
    case ENOTEMPTY: return QStringLiteral("Der Ordner ist nicht leer");
    default: return QStringLiteral("Systemfehler %1").arg(nummer);
    }
}

// ---- the writer of a running capture ---------------------------------------------------------

ZeitdateiSchreiber::~ZeitdateiSchreiber() { Vergessen(); }

void ZeitdateiSchreiber::Vergessen() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pfad_.clear();
    anzahl_ = 0;
    größe_ = 0;
    inode_ = 0;
}

bool ZeitdateiSchreiber::fortsetzbar(const QString& pfad, int anzahlVorher) const {
    if (fd_ < 0 || pfad != pfad_ || anzahlVorher != anzahl_) return false;
    // The name must still name the file we write, at the size we left it.
    struct stat offen {};
    struct stat benannt {};
    if (::fstat(fd_, &offen) != 0 || ::stat(QFile::encodeName(pfad).constData(), &benannt) != 0) return false;
    return offen.st_ino == benannt.st_ino && offen.st_dev == benannt.st_dev && quint64(offen.st_ino) == inode_ &&
           offen.st_size == größe_;
}

void ZeitdateiSchreiber::öffnenNach(const QString& pfad, int anzahl, qint64 größe) {
    Vergessen();
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size != größe) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    pfad_ = pfad;
    anzahl_ = anzahl;
    größe_ = größe;
    inode_ = quint64(st.st_ino);
}

void ZeitdateiSchreiber::KopfzeileSetzen(const QString& kopfzeile) {
    if (kopfzeile == kopfzeile_) return;
    // A file with another header is no file to append to.
    Vergessen();
    kopfzeile_ = kopfzeile;
}

bool ZeitdateiSchreiber::GanzSchreiben(const QString& pfad, qsizetype anzahl,
                                       const std::function<Einlaufzeile(qsizetype)>& zeile, QString* fehler) {
    Vergessen();
    if (!ZeitdateiSicherErsetzen(pfad, anzahl, zeile, fehler, kopfzeile_)) return false;
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) == 0) öffnenNach(pfad, int(anzahl), qint64(st.st_size));
    return true;
}

bool ZeitdateiSchreiber::Anhängen(const QString& pfad, const Einlaufzeile& neu, int anzahlVorher,
                                  const std::function<Einlaufzeile(qsizetype)>& zeile, QString* fehler) {
    if (!fortsetzbar(pfad, anzahlVorher)) return GanzSchreiben(pfad, anzahlVorher + 1, zeile, fehler);
    QByteArray bytes;
    cp1252::encodeAppend(EinlaufzeileText(neu), bytes);
    bytes += "\r\n";
    if (!alleSchreiben(fd_, bytes.constData(), bytes.size()) || ::fdatasync(fd_) != 0) {
        // The file may hold part of the line now: the next arrival writes it whole.
        const int nummer = errno;
        Vergessen();
        if (GanzSchreiben(pfad, anzahlVorher + 1, zeile, fehler)) return true;
        if (fehler && fehler->isEmpty()) *fehler = schreibfehlerText(pfad, systemFehler(nummer));
        return false;
    }
    anzahl_ += 1;
    größe_ += bytes.size();
    return true;
}

// ---- copies ----------------------------------------------------------------------------------

bool ZeitdateiBeiseiteLegen(const QString& pfad, QString* fehler) {
    const QString bak = ZeitdateiBakName(pfad);
    if (::rename(QFile::encodeName(pfad).constData(), QFile::encodeName(bak).constData()) != 0) {
        setzen(fehler, QStringLiteral("Die Zeitdatei \"%1\" konnte nicht in \"%2\" umbenannt werden: %3")
                           .arg(pfad, bak, systemFehler(errno)));
        return false;
    }
    ordnerSichern(QFileInfo(pfad).absolutePath());
    return true;
}

bool ZeitdateiSichernBytes(const QByteArray& bytes, const QString& pfad, const QString& ordner, QString* fehler) {
    const QFileInfo ordnerInfo(ordner);
    if (ordner.trimmed().isEmpty() || !ordnerInfo.isDir()) {
        setzen(fehler, QStringLiteral("Der Sicherungsordner \"%1\" ist nicht vorhanden.").arg(ordner));
        return false;
    }
    const QString ziel = QDir(ordnerInfo.absoluteFilePath()).filePath(QFileInfo(pfad).fileName());
    if (QFileInfo(ziel).absoluteFilePath() == QFileInfo(pfad).absoluteFilePath()) {
        setzen(fehler, QStringLiteral("Die Sicherung \"%1\" wäre die Zeitdatei selbst.").arg(ziel));
        return false;
    }
    QString grund;
    if (!DateiSicherErsetzen(ziel, bytes, &grund)) {
        setzen(fehler, QStringLiteral("Die Sicherung nach \"%1\" ist fehlgeschlagen: %2").arg(ziel, grund));
        return false;
    }
    QFile kopie(ziel);
    if (!kopie.open(QIODevice::ReadOnly) || kopie.readAll() != bytes) {
        setzen(fehler, QStringLiteral("Die Sicherung \"%1\" stimmt nicht mit der Zeitdatei überein.").arg(ziel));
        return false;
    }
    return true;
}

bool ZeitdateiSichern(const QString& pfad, const QString& ordner, QString* zielPfad, QString* fehler) {
    if (zielPfad) *zielPfad = QDir(QFileInfo(ordner).absoluteFilePath()).filePath(QFileInfo(pfad).fileName());
    QFile quelle(pfad);
    if (!quelle.open(QIODevice::ReadOnly)) {
        setzen(fehler, QStringLiteral("Die Zeitdatei \"%1\" kann nicht gelesen werden.").arg(pfad));
        return false;
    }
    return ZeitdateiSichernBytes(quelle.readAll(), pfad, ordner, fehler);
}
