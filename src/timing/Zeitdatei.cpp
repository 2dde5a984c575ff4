#include "timing/Zeitdatei.h"

#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemFehler(int nummer) { return QString::fromLocal8Bit(std::strerror(nummer)); }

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

ZeitdateiInhalt ZeitdateiLesen(const QString& pfad) {
    ZeitdateiInhalt inhalt;
    QFile datei(pfad);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly)) {
        inhalt.fehler = QStringLiteral("Die Zeitdatei \"%1\" kann nicht gelesen werden.").arg(pfad);
        return inhalt;
    }
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError) {
        inhalt.fehler =
            QStringLiteral("Die Zeitdatei \"%1\" kann nicht gelesen werden: %2").arg(pfad, datei.errorString());
        return inhalt;
    }
    inhalt.gelesen = true;
    const QString text = textfile::decode(bytes);
    textfile::LineReader leser(text);
    QStringView ansicht;
    bool ersteZeile = true;
    while (leser.next(ansicht)) {
        // A last line without its line end may have been cut off while it was written.
        const bool mitZeilenende = (ansicht.data() - text.constData()) + ansicht.size() < text.size();
        const QString zeile = ansicht.toString();
        const bool erste = ersteZeile;
        ersteZeile = false;
        if (zeile.trimmed().isEmpty()) continue;
        if (!IstEinlaufzeile(zeile)) {
            if (erste)
                inhalt.kopfzeile = zeile;
            else
                inhalt.übersprungen << zeile;
            continue;
        }
        if (!mitZeilenende && zeile.count(ZeitdateiTrenner) < 4) {
            inhalt.übersprungen << zeile;
            continue;
        }
        inhalt.zeilen.append(EinlaufzeileAusText(zeile));
    }
    if (inhalt.zeilen.isEmpty())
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

bool DateiSicherErsetzen(const QString& pfad, const QByteArray& bytes, QString* fehler) {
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
    if (!alleSchreiben(fd, bytes.constData(), bytes.size())) return abbrechen(errno);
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

bool ZeitdateiSchreiber::GanzSchreiben(const QString& pfad, const QList<Einlaufzeile>& alle, QString* fehler) {
    Vergessen();
    const QByteArray bytes = ZeitdateiBytes(alle);
    if (!DateiSicherErsetzen(pfad, bytes, fehler)) return false;
    öffnenNach(pfad, int(alle.size()), bytes.size());
    return true;
}

bool ZeitdateiSchreiber::Anhängen(const QString& pfad, const Einlaufzeile& neu, int anzahlVorher,
                                  const std::function<QList<Einlaufzeile>()>& alle, QString* fehler) {
    if (!fortsetzbar(pfad, anzahlVorher)) return GanzSchreiben(pfad, alle(), fehler);
    QByteArray zeile;
    cp1252::encodeAppend(EinlaufzeileText(neu), zeile);
    zeile += "\r\n";
    if (!alleSchreiben(fd_, zeile.constData(), zeile.size()) || ::fdatasync(fd_) != 0) {
        // The file may hold part of the line now: the next arrival writes it whole.
        const int nummer = errno;
        Vergessen();
        if (GanzSchreiben(pfad, alle(), fehler)) return true;
        if (fehler && fehler->isEmpty()) *fehler = schreibfehlerText(pfad, systemFehler(nummer));
        return false;
    }
    anzahl_ += 1;
    größe_ += zeile.size();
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
