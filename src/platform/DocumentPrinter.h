// Printing a document the way the results office needs it on race day: the word processor
// (LibreOffice, headless, in a profile of its own) turns the RTF file into a PDF, and the CUPS
// client `lp` sends the PDF to a named printer.
//
// Jobs queue and run in the background with asynchronous processes: queuing never waits for a
// printer or for LibreOffice, so the window stays responsive (the finish line goes on taking
// bibs while certificates print). Every job is bound to its printer and to a private copy of
// its file when it is queued; a later rewrite of the file or a change of the chosen printer
// does not reach it. Jobs waiting together are converted by one start of LibreOffice, and
// those for one printer go to it as one print job.
// Exit codes, time limits and the PDF file are checked; every job reports its outcome once.
// The copies of a job (in the spool folder's "auftrag") live only while it runs.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QProcess;
class QTimer;

class DocumentPrinter : public QObject {
    Q_OBJECT
public:
    struct Result {
        bool ok = false;
        QString error;      // German text for the user when not ok
        QString printer;
        QString title;
    };
    using Done = std::function<void(const Result&)>;

    explicit DocumentPrinter(QObject* parent = nullptr);
    ~DocumentPrinter() override;

    // The process-wide printer; tests install their own (nullptr restores the system one).
    static DocumentPrinter& instance();
    static DocumentPrinter* install(DocumentPrinter* p);

    // Queues the document for printer. The file is copied at once; done runs on the event loop
    // when the job has reached the printer's queue or failed. Returns the job's number.
    virtual quint64 print(const QString& rtfPath, const QString& printer, const QString& title, Done done = {});
    // Jobs queued or running.
    virtual int pendingJobs() const;
    // Runs the event loop until every job has ended or the time is up; true when idle.
    bool waitForIdle(int timeoutMs);

    // The converting program: "soffice" found on PATH unless set (tests set a missing one).
    void setConverterProgram(const QString& program) { converter_ = program; }
    QString converterProgram() const;
    // Where job copies, PDFs and the private LibreOffice profile live (default: the work
    // folder's "druck").
    void setSpoolFolder(const QString& folder) { spool_ = folder; }
    QString spoolFolder() const;
    // The LibreOffice profile of the queue.
    QString profileFolder() const { return spoolFolder() + QStringLiteral("/profil"); }
    // Time limits: conversion base and per document, and one lp call, in milliseconds.
    void setTimeouts(int convertBaseMs, int convertPerDocumentMs, int submitMs);
    // Most documents one LibreOffice start converts.
    void setBatchLimit(int n) { batchLimit_ = n > 0 ? n : 1; }
    // Keeps one LibreOffice of the private profile running between jobs: a conversion then
    // hands its documents to it instead of starting LibreOffice anew (a second instead of
    // several). Off by default; the program's own queue turns it on.
    void setKeepWarm(bool on) { keepWarm_ = on; }
    // Starts that LibreOffice now (the finish line calls it when its certificates are switched
    // on, so the first arrival does not wait for the start); nothing when it runs already.
    void warmUp();
    // Ends it (also when the queue is destroyed).
    void coolDown();
    // Ends every LibreOffice of the queue now, the one kept ready and a running conversion,
    // when the program ends at once (a signal of the system): the jobs are not reported.
    void endOffices();
    // The warm LibreOffice's process id, 0 when none runs.
    qint64 warmProcessId() const;

signals:
    void idle();
    void jobFinished(quint64 job, bool ok);

private:
    struct Job {
        quint64 id = 0;
        QString printer;
        QString title;
        QString rtf;   // private copy
        QString pdf;
        Done done;
        bool failed = false;
        QString error;
    };
    void schedule();
    void warmCheck();
    bool waitingForWarm() const;
    QStringList officeArguments() const;
    void startBatch();
    void conversionEnded(bool started, int exitCode, bool crashed, bool timedOut, const QString& processError);
    void submitNext();
    void finishJob(Job& job, bool ok, const QString& error);
    void cleanUp(const Job& job);

    std::deque<Job> queue_;
    std::vector<Job> batch_;
    size_t submitIndex_ = 0;
    size_t submitEnd_ = 0;  // end of the documents the running lp call sends
    QProcess* process_ = nullptr;
    QTimer* timer_ = nullptr;
    QTimer* gather_ = nullptr;
    QProcess* warm_ = nullptr;
    QTimer* warmPoll_ = nullptr;
    QString warmPipe_;        // the listener socket LibreOffice opens once it is ready
    QElapsedTimer warmSince_;
    bool keepWarm_ = false;
    bool warmReady_ = false;
    bool warmFailed_ = false; // LibreOffice cannot be kept warm: convert without it
    int warmEndedYoung_ = 0;  // warm LibreOffices in a row that ended soon after their start
    bool timedOut_ = false;
    bool scheduled_ = false;
    bool busy_ = false;
    quint64 nextId_ = 1;
    QString converter_;
    QString spool_;
    int convertBaseMs_ = 120000;
    int convertPerDocumentMs_ = 5000;
    int submitMs_ = 30000;
    int batchLimit_ = 200;
};
