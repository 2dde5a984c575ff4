#include "platform/DocumentPrinter.h"

#include "platform/Printers.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

DocumentPrinter* installed = nullptr;
// How long the queue waits for further jobs before it starts a batch.
constexpr int gatherMs = 150;
// How long a kept-warm LibreOffice may take to become ready.
constexpr int warmStartLimitMs = 180000;
// A warm LibreOffice that ends by itself is started again, unless so many in a row ended within
// this time after their start that it would only start and end over and over.
constexpr int warmYoungMs = 60000;
constexpr int warmYoungLimit = 3;

// Every process of the queue runs in a process group of its own (LibreOffice's starter runs the
// office as a child, and ending the group ends both), so that a time-out or the end of the
// program ends all of it. Runs in the child between fork and exec.
void ownGroup() { ::setpgid(0, 0); }

// A process without the guard (lp, or LibreOffice when the guard is missing) gets SIGTERM when
// the program dies, even by SIGKILL, and ends at once if the program is already gone.
void childProcessSetup(pid_t parent) {
    ownGroup();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The program died before the signal was asked for.
    if (::getppid() != parent)
        ::_exit(1);
}

void setupChildProcess(QProcess& process) {
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] { childProcessSetup(parent); });
}

// LibreOffice is started through a small guard (zarvento-officeguard) that kills its process
// group when the program is gone, however the program ended. A parent-death signal does not
// do for it: it reaches only LibreOffice's starter, which runs the office as a child of its
// own, and a program with several threads sends it once for every thread that dies after the
// one that started the child; the starter's SIGTERM handler can then deadlock on the second
// one and stay for ever. The guard learns of the end from its standard input, a pipe whose
// other end only the program holds: it closes once, when the program is gone.
QString officeGuard() {
    static const QString found = [] {
        const QString name = QStringLiteral("zarvento-officeguard");
        const QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/") + name,
                                     QStringLiteral(ZARVENTO_OFFICEGUARD_INSTALLED),
                                     QStringLiteral(ZARVENTO_OFFICEGUARD_BUILT)};
        for (const QString& candidate : candidates) {
            const QFileInfo info(candidate);
            if (info.isFile() && info.isExecutable())
                return info.absoluteFilePath();
        }
        qWarning("%s fehlt: LibreOffice kann einen Abbruch des Programms überleben", qPrintable(name));
        return QString();
    }();
    return found;
}

// The program's file when it can be run, else empty (it is named as the user set it).
QString executableOf(const QString& program) {
    const QFileInfo info(program);
    if (info.isAbsolute())
        return info.isFile() && info.isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

// Sets up a process that runs LibreOffice (office: its file) with the arguments.
void setupOffice(QProcess& process, const QString& office, const QStringList& arguments) {
    const QString guard = officeGuard();
    if (guard.isEmpty()) {
        process.setProgram(office);
        process.setArguments(arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        setupChildProcess(process);
        return;
    }
    // Standard input stays the pipe to the program: the guard's lifeline.
    process.setProgram(guard);
    process.setArguments(QStringList{office} + arguments);
    process.setChildProcessModifier(ownGroup);
}

void killGroup(QProcess& process) {
    if (process.processId() > 0)
        ::kill(-pid_t(process.processId()), SIGKILL);
}

// Ends a process group of the queue: asked first, then killed; waits for it.
void endGroup(QProcess& process) {
    const qint64 pid = process.processId();
    if (pid <= 0)
        return;
    ::kill(-pid_t(pid), SIGTERM);
    if (!process.waitForFinished(5000)) {
        ::kill(-pid_t(pid), SIGKILL);
        process.waitForFinished(2000);
    }
}

// The German reason of a process that could not run.
QString prozessFehler(QProcess::ProcessError e, const QString& programm) {
    switch (e) {
    case QProcess::FailedToStart:
        return QStringLiteral("»%1« ließ sich nicht starten (nicht installiert?)").arg(programm);
    case QProcess::Crashed: return QStringLiteral("»%1« ist abgestürzt").arg(programm);
    case QProcess::Timedout: return QStringLiteral("»%1« antwortet nicht").arg(programm);
    default: return QStringLiteral("»%1« meldet einen Fehler").arg(programm);
    }
}

} // namespace

DocumentPrinter::DocumentPrinter(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    gather_ = new QTimer(this);
    gather_->setSingleShot(true);
    gather_->setInterval(gatherMs);
    connect(gather_, &QTimer::timeout, this, [this] {
        scheduled_ = false;
        startBatch();
    });
    warmPoll_ = new QTimer(this);
    warmPoll_->setInterval(100);
    connect(warmPoll_, &QTimer::timeout, this, [this] { warmCheck(); });
}

DocumentPrinter::~DocumentPrinter() {
    endOffices();
    // Jobs that never ended leave no copies behind either.
    for (const Job& job : batch_)
        cleanUp(job);
    for (const Job& job : queue_)
        cleanUp(job);
}

DocumentPrinter& DocumentPrinter::instance() {
    if (installed)
        return *installed;
    // Lives as long as the application; never destroyed after it.
    static DocumentPrinter* system = [] {
        auto* p = new DocumentPrinter(QCoreApplication::instance());
        p->setKeepWarm(true);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, p, [p] { p->coolDown(); });
        return p;
    }();
    return *system;
}

DocumentPrinter* DocumentPrinter::install(DocumentPrinter* p) {
    DocumentPrinter* previous = installed;
    installed = p;
    return previous;
}

QString DocumentPrinter::converterProgram() const {
    if (!converter_.isEmpty())
        return converter_;
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QStringLiteral("soffice");
}

QString DocumentPrinter::spoolFolder() const {
    if (!spool_.isEmpty())
        return spool_;
    return ProgramFolders::Arbeitsordner() + QStringLiteral("druck");
}

void DocumentPrinter::setTimeouts(int convertBaseMs, int convertPerDocumentMs, int submitMs) {
    convertBaseMs_ = convertBaseMs;
    convertPerDocumentMs_ = convertPerDocumentMs;
    submitMs_ = submitMs;
}

int DocumentPrinter::pendingJobs() const { return int(queue_.size() + batch_.size()); }

quint64 DocumentPrinter::print(const QString& rtfPath, const QString& printer, const QString& title, Done done) {
    Job job;
    job.id = nextId_++;
    job.printer = printer;
    job.title = title;
    job.done = std::move(done);
    const QString ordner = spoolFolder();
    QDir().mkpath(ordner + QStringLiteral("/auftrag"));
    // Plain names: no "#" or blanks reach the converter's or lp's arguments.
    job.rtf = ordner + QStringLiteral("/auftrag/auftrag-%1-%2.rtf")
                           .arg(QCoreApplication::applicationPid())
                           .arg(job.id);
    job.pdf = QFileInfo(job.rtf).path() + QLatin1Char('/') + QFileInfo(job.rtf).completeBaseName()
            + QStringLiteral(".pdf");
    QFile::remove(job.rtf);
    QFile::remove(job.pdf);
    if (!QFile::copy(rtfPath, job.rtf)) {
        job.failed = true;
        job.error = QStringLiteral("Das Dokument »%1« konnte nicht gelesen werden").arg(rtfPath);
    }
    queue_.push_back(std::move(job));
    schedule();
    return queue_.back().id;
}

void DocumentPrinter::schedule() {
    // Jobs queued in quick succession (a run of certificates, which lets the event loop run
    // between them) wait until none has come for a moment and go to one start of LibreOffice.
    if (busy_)
        return;
    scheduled_ = true;
    gather_->start();
}

bool DocumentPrinter::waitForIdle(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (pendingJobs() > 0 && !deadline.hasExpired()) {
        // Sleeps in the event loop until something happens (at most 50 ms), never spins.
        QEventLoop schleife;
        QTimer::singleShot(50, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return pendingJobs() == 0;
}

void DocumentPrinter::startBatch() {
    if (busy_)
        return;
    // The warm LibreOffice is started outside a conversion and waited for until ready.
    warmUp();
    if (queue_.empty()) {
        emit idle();
        return;
    }
    if (waitingForWarm())
        return;
    busy_ = true;
    batch_.clear();
    const QStringList installiert = Printers::instance().names();
    while (!queue_.empty() && int(batch_.size()) < batchLimit_) {
        batch_.push_back(std::move(queue_.front()));
        queue_.pop_front();
        Job& job = batch_.back();
        if (job.failed)
            continue;
        if (job.printer.isEmpty()) {
            job.failed = true;
            job.error = QStringLiteral("Kein Drucker gewählt");
        } else if (!installiert.contains(job.printer)) {
            job.failed = true;
            job.error = QStringLiteral("Der Drucker »%1« ist nicht eingerichtet").arg(job.printer);
        }
    }
    QStringList dateien;
    for (const Job& job : batch_)
        if (!job.failed)
            dateien << job.rtf;
    if (dateien.isEmpty()) {
        submitIndex_ = 0;
        submitNext();
        return;
    }

    QStringList args = officeArguments();
    args << QStringLiteral("--convert-to") << QStringLiteral("pdf") << QStringLiteral("--outdir")
         << QFileInfo(dateien.first()).path();
    args << dateien;

    const QString programm = converterProgram();
    const QString office = executableOf(programm);
    if (office.isEmpty()) {
        conversionEnded(false, -1, false, false, prozessFehler(QProcess::FailedToStart, programm));
        return;
    }
    process_ = new QProcess(this);
    setupOffice(*process_, office, args);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    timedOut_ = false;
    connect(process_, &QProcess::errorOccurred, this, [this, programm](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            conversionEnded(false, -1, false, false, prozessFehler(e, programm));
    });
    connect(process_, &QProcess::finished, this, [this, programm](int code, QProcess::ExitStatus status) {
        conversionEnded(true, code, status == QProcess::CrashExit, timedOut_,
                        status == QProcess::CrashExit ? prozessFehler(QProcess::Crashed, programm) : QString());
    });
    timer_->disconnect();
    connect(timer_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        if (process_)
            killGroup(*process_);
    });
    timer_->start(convertBaseMs_ + convertPerDocumentMs_ * int(dateien.size()));
    process_->start();
}

QStringList DocumentPrinter::officeArguments() const {
    const QString profil = profileFolder();
    QDir().mkpath(profil);
    return {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
            QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil).toString(QUrl::FullyEncoded)};
}

void DocumentPrinter::warmUp() {
    if (!keepWarm_ || warm_ || warmFailed_)
        return;
    // A listener of its own name: LibreOffice opens its socket only when it is ready, and until
    // then no conversion may start (a second start with the same profile would end the first).
    static int zähler = 0;
    const QString name = QStringLiteral("zarvento_%1_%2").arg(QCoreApplication::applicationPid()).arg(++zähler);
    warmPipe_ = QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(name);
    warmReady_ = false;
    const QString office = executableOf(converterProgram());
    if (office.isEmpty()) {
        warmFailed_ = true;
        return;
    }
    // It holds a small document open, unseen: an office with no document ends after the next
    // conversion handed to it, and the document also has the text module loaded in advance.
    const QString dokument = spoolFolder() + QStringLiteral("/bereit.rtf");
    QFile bereit(dokument);
    if (bereit.open(QIODevice::WriteOnly | QIODevice::Truncate))
        bereit.write("{\\rtf1\\ansi Zarvento\\par }\r\n");
    bereit.close();
    warm_ = new QProcess(this);
    setupOffice(*warm_, office, officeArguments() << QStringLiteral("--accept=pipe,name=%1;urp;").arg(name) << dokument);
    warm_->setStandardOutputFile(QProcess::nullDevice());
    warm_->setStandardErrorFile(QProcess::nullDevice());
    auto weg = [this] {
        if (!warm_)
            return;
        warm_->deleteLater();
        warm_ = nullptr;
        warmReady_ = false;
        warmPoll_->stop();
        // It ended by itself (crashed, or quit after a conversion): the next arrival at the
        // finish line must not wait for a whole start, so another one starts now, or after
        // the running conversion, which uses the same profile.
        if (!warmFailed_) {
            warmEndedYoung_ = warmSince_.elapsed() < warmYoungMs ? warmEndedYoung_ + 1 : 0;
            if (warmEndedYoung_ >= warmYoungLimit)
                warmFailed_ = true;
            else if (!busy_)
                warmUp();
        }
        schedule();
    };
    connect(warm_, &QProcess::finished, this, weg);
    connect(warm_, &QProcess::errorOccurred, this, [this, weg](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            warmFailed_ = true;
            weg();
        }
    });
    warmSince_.start();
    warm_->start();
    warmPoll_->start();
}

void DocumentPrinter::warmCheck() {
    if (!warm_) {
        warmPoll_->stop();
        return;
    }
    if (QFileInfo::exists(warmPipe_)) {
        warmReady_ = true;
        warmPoll_->stop();
        schedule();
    } else if (warmSince_.elapsed() > warmStartLimitMs) {
        // It never became ready: convert without it from now on.
        warmFailed_ = true;
        warmPoll_->stop();
        coolDown();
        schedule();
    }
}

bool DocumentPrinter::waitingForWarm() const { return keepWarm_ && warm_ && !warmReady_; }

qint64 DocumentPrinter::warmProcessId() const { return warm_ ? warm_->processId() : 0; }

void DocumentPrinter::coolDown() {
    if (!warm_)
        return;
    QProcess* p = warm_;
    warm_ = nullptr;
    warmReady_ = false;
    warmPoll_->stop();
    p->disconnect(this);
    endGroup(*p);
    delete p;
}

void DocumentPrinter::endOffices() {
    coolDown();
    if (process_) {
        QProcess* p = process_;
        process_ = nullptr;
        p->disconnect(this);
        endGroup(*p);
        delete p;
    }
}

void DocumentPrinter::conversionEnded(bool started, int exitCode, bool crashed, bool timedOut,
                                      const QString& processError) {
    timer_->stop();
    if (process_) {
        process_->disconnect(this);
        process_->deleteLater();
        process_ = nullptr;
    }
    QString fehler;
    if (!started)
        fehler = processError;
    else if (timedOut)
        fehler = QStringLiteral("Die Umwandlung in PDF dauerte zu lange und wurde abgebrochen");
    else if (crashed)
        fehler = processError;
    else if (exitCode != 0)
        fehler = QStringLiteral("Die Umwandlung in PDF endete mit dem Fehlercode %1").arg(exitCode);
    for (Job& job : batch_) {
        if (job.failed)
            continue;
        if (!fehler.isEmpty()) {
            job.failed = true;
            job.error = fehler;
        } else if (QFileInfo(job.pdf).size() <= 0) {
            job.failed = true;
            job.error = QStringLiteral("Die Textverarbeitung hat kein PDF erzeugt");
        }
    }
    submitIndex_ = 0;
    submitNext();
}

void DocumentPrinter::submitNext() {
    while (submitIndex_ < batch_.size() && batch_[submitIndex_].failed) {
        finishJob(batch_[submitIndex_], false, batch_[submitIndex_].error);
        ++submitIndex_;
    }
    if (submitIndex_ >= batch_.size()) {
        batch_.clear();
        busy_ = false;
        // A warm LibreOffice that ended during the conversion was not started again then (the
        // conversion used its profile): it is now, before the next arrival needs it.
        warmUp();
        if (queue_.empty())
            emit idle();
        else
            schedule();
        return;
    }
    // Documents that follow one another for the same printer go as one print job (a run of
    // certificates comes out in one piece and costs the printer's queue one job).
    Job& job = batch_[submitIndex_];
    size_t bis = submitIndex_ + 1;
    while (bis < batch_.size() && !batch_[bis].failed && batch_[bis].printer == job.printer)
        ++bis;
    submitEnd_ = bis;
    process_ = new QProcess(this);
    process_->setProgram(QStringLiteral("lp"));
    QStringList args{QStringLiteral("-d"), job.printer};
    const QString titel = bis - submitIndex_ == 1 ? job.title
                                                  : QStringLiteral("Zarvento: %1 Dokumente").arg(bis - submitIndex_);
    if (!titel.isEmpty())
        args << QStringLiteral("-t") << titel;
    args << QStringLiteral("--");
    for (size_t i = submitIndex_; i < bis; ++i)
        args << batch_[i].pdf;
    process_->setArguments(args);
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setProcessChannelMode(QProcess::MergedChannels);
    setupChildProcess(*process_);
    timedOut_ = false;
    auto ende = [this](bool ok, const QString& fehler) {
        timer_->stop();
        if (process_) {
            process_->disconnect(this);
            process_->deleteLater();
            process_ = nullptr;
        }
        for (; submitIndex_ < submitEnd_; ++submitIndex_)
            finishJob(batch_[submitIndex_], ok, fehler);
        submitNext();
    };
    connect(process_, &QProcess::errorOccurred, this, [ende](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            ende(false, prozessFehler(e, QStringLiteral("lp")));
    });
    connect(process_, &QProcess::finished, this, [this, ende](int code, QProcess::ExitStatus status) {
        if (timedOut_)
            ende(false, QStringLiteral("Der Druckauftrag wurde nicht rechtzeitig angenommen"));
        else if (status == QProcess::CrashExit)
            ende(false, prozessFehler(QProcess::Crashed, QStringLiteral("lp")));
        else if (code != 0) {
            QString meldung = QString::fromLocal8Bit(process_->readAll()).trimmed();
            ende(false, QStringLiteral("Der Drucker hat den Auftrag abgelehnt (lp: %1)")
                            .arg(meldung.isEmpty() ? QString::number(code) : meldung));
        } else
            ende(true, QString());
    });
    timer_->disconnect();
    connect(timer_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        if (process_)
            killGroup(*process_);
    });
    timer_->start(submitMs_);
    process_->start();
}

void DocumentPrinter::finishJob(Job& job, bool ok, const QString& error) {
    Result r;
    r.ok = ok;
    r.error = error;
    r.printer = job.printer;
    r.title = job.title;
    // Its copies served the job alone: printed or failed, none is left behind (the user's
    // document stays where it was written).
    cleanUp(job);
    Done done = std::move(job.done);
    const quint64 id = job.id;
    if (done)
        done(r);
    emit jobFinished(id, ok);
}

void DocumentPrinter::cleanUp(const Job& job) {
    QFile::remove(job.rtf);
    QFile::remove(job.pdf);
}
