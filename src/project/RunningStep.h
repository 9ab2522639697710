#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

struct TimeFolder;

/// The step running in a project, recorded beside the project's lock
/// (ProjectLock) while its program runs: its process group, the window
/// process that started it, the host and boot, the command and when it
/// started. One project has one running step; a window that opens the
/// project while a recorded step still runs (its window died, or another
/// window holds the project) learns of it here and starts no second one.
///
/// A step that sets entries aside is recorded from before the first is moved
/// until the last is back, with no group while no program runs: the entries,
/// and whether it ended well, tell the next opening which of them are the
/// step's and which the case's when the window died meanwhile.
///
/// A record is acted on (StepContract::settleCutOff) only on the machine
/// that wrote it: it names the host and the machine's own id
/// (/etc/machine-id), which tells machines apart better than a host name. A
/// record without that id, or with another's, was received with the project.
/// It closes with a line of its own, so that one cut short, or with a line
/// this program never writes, is told from a whole one (damage()).
///
/// While a record stands that no opening settled, no step starts
/// (standing()): a step would write over it, and what it names would be no
/// one's.
///
/// Any thread: every function reads or writes the file at once.
class RunningStep
{
public:
    /// What a run found as it started, so that only what it began is judged
    /// after it: the newest time folder in the case and in each of its
    /// processor folders, and the fields its solver writes at every write.
    struct Run
    {
        /// Per folder that holds times ("" the case, "processor0"), the name
        /// of the newest time folder there at the start ("" when none).
        QMap<QString, QString> newestAtStart;
        /// The fields the solver writes at every write ("U", "p_rgh").
        QStringList fields;

        /// No run was recorded.
        bool isNull() const { return newestAtStart.isEmpty(); }
        /// \a time of \a holder ("" the case, "processor0") is later than
        /// every time folder there at the start: the run began it. A folder
        /// that held no record at the start holds nothing the run began.
        bool began(const QString &holder, const TimeFolder &time) const;
    };

    /// Records \a group, the process group of \a command, started now by
    /// this process in \a caseFolder for the step of code \a step (a row
    /// of StepContract), with the entries it sets aside (\a aside, relative
    /// to the case) and whether it ended well and keeps what it made (\a
    /// kept). False when the record could not be written.
    /// \a run, for a solver run: what it found as it started. \a why, when
    /// given, receives why the record could not be written.
    static bool record(const QString &caseFolder, qint64 group, const QString &command,
                       const QString &step = QString(), const QStringList &aside = QStringList(),
                       bool kept = false, const Run &run = Run(), QString *why = nullptr);
    /// Removes the record of \a caseFolder when it names \a group (the step
    /// of another group recorded meanwhile stays).
    static void clear(const QString &caseFolder, qint64 group);
    /// Removes the record of \a caseFolder when this process wrote it.
    static void clearOwn(const QString &caseFolder);
    /// The recorded step of \a caseFolder; a null one (isNull()) when none is
    /// recorded or the record cannot be read.
    static RunningStep read(const QString &caseFolder);

    /// Why no step may start in \a caseFolder as its record stands, naming
    /// the record and how to settle it; empty when none stands. A step
    /// still running (in another window, or left running by one that died),
    /// the record of a step that did not end and that no opening settled
    /// (the user left it as it is), or anything else at the record's name:
    /// every step asks here before it moves or writes anything, so that
    /// only the user's answer at the opening removes such a record.
    static QString standing(const QString &caseFolder);

    /// The temporary files a write of the record of \a caseFolder left (a
    /// window killed while it wrote one): removed when it holds a record
    /// this machine wrote whose window is gone or is this one; the others
    /// (an empty one among them, which proves nothing)
    /// are left as they are, named in \a left. The names removed.
    static QStringList removeLeftWrites(const QString &caseFolder, QStringList *left = nullptr);

    /// The record file's name in the project folder.
    static QString fileName();
    /// This machine's own id (/etc/machine-id; without one, this boot's).
    static QString machineId();

    bool isNull() const { return group <= 0 && commandLine.isEmpty() && stepCode.isEmpty(); }
    /// A process of the recorded group still runs in the project folder on
    /// this computer since its last start.
    bool isAlive() const;
    /// The recorded step was started by this process (this window).
    bool isOwn() const;
    /// The record was written on this machine: the same host and machine id
    /// (a record lacking the id is no record of this machine's).
    bool isThisMachine() const;
    /// The host the record names.
    QString hostName() const { return host; }
    /// The command, the group and when it started, in the user's words.
    QString description() const;
    /// Ends the recorded group: SIGTERM, then SIGKILL for what is left after
    /// \a graceMs. True when no process of it is left.
    bool stop(int graceMs) const;

    qint64 processGroup() const { return group; }
    QString command() const { return commandLine; }
    /// The step's code; its command's first word for a record that names none.
    QString step() const;
    /// When the step started; invalid when the record does not say.
    QDateTime startedAt() const { return started; }
    /// The entries the step set aside, or was setting aside, when recorded.
    QStringList asideEntries() const { return aside; }
    /// The step had ended well: what it made is kept, what it set aside goes.
    bool keptOutput() const { return kept; }
    /// What the run found as it started; null for another step.
    Run run() const { return runStart; }
    /// Why the record is not whole as this program writes it (cut short, a
    /// line of another kind, a value out of its form, its closing line
    /// missing); empty when it is.
    QString damage() const { return damaged; }

private:
    /// The record held by \a bytes.
    static RunningStep parse(const QByteArray &bytes);

    QString folder;
    qint64 group = 0;
    qint64 window = 0;
    QString host;
    QString machine;
    QString boot;
    QString commandLine;
    QString stepCode;
    QDateTime started;
    QStringList aside;
    bool kept = false;
    Run runStart;
    QString damaged;
};
