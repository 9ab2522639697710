#pragma once

#include "RunningStep.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct ShellCommand;

/// What one step does to a case folder, as one row of a table: what it
/// reads, which time it is made to read and write, what it makes anew (set
/// aside before it runs, removed once it ended well, put back when it failed,
/// was stopped or was cut off by a window that died), what it removes before
/// it runs and what its output check verifies.
///
/// The runner applies a row before and after the step (applyTo), and the next
/// opening of a case applies the same row to a step cut off (settleCutOff):
/// a new step is a new row. Plain values; any thread.
struct StepContract
{
    /// What the step reads of the case.
    enum Read {
        NoCase = 0,
        ConstantMesh = 1, ///< the mesh of constant/polyMesh
        Zero = 2,         ///< the fields of 0
        Times = 4,        ///< the time folders, from the time controlDict starts at
        Pieces = 8,       ///< the processor folders
    };

    /// How the step is kept on the mesh of constant whatever controlDict's
    /// startFrom says (a run to 7.5 s with startFrom latestTime makes an
    /// OpenFOAM utility read, and write, the mesh of 7.5).
    enum class Time {
        Own,              ///< it reads no time (or writes constant by itself)
        Option,           ///< its arguments choose constant
        LaterTimesKeptOut, ///< it has no such option: the time folders but 0 are renamed while it runs
        ControlDict,      ///< it works on the time the run starts from, as OpenFOAM has it
    };

    /// What the step must leave, checked once its programs ended well.
    enum class Output {
        Report,         ///< its exit status and output alone
        MeshInConstant, ///< a whole mesh in constant/polyMesh, and none written into a time folder
        SetsInConstant, ///< the files of constant/polyMesh/sets whole
        ZeroFields,     ///< the files of 0 whole (those cut in 0.orig left out)
        WholePieces,    ///< every processor folder holds a whole mesh and whole files
        NewTimes,       ///< the newest time folder it wrote, in the case and each processor folder, whole
    };

    QString code;
    int reads = NoCase;
    /// Given to the program after its name.
    QStringList arguments;
    /// Of those, the ones the reports name ("-overwrite").
    QStringList shownArguments;
    Time time = Time::Own;
    /// Entries the step makes anew, relative to the case.
    QStringList replaced;
    /// Of replaced, those the step reads before it writes them anew: set
    /// aside as the others, and a copy of each given to the step in place.
    QStringList readBack;
    /// What else the step may write when it ends well, relative to the case
    /// (its time folders aside, which NewTimes tells): a folder with what it
    /// holds, or files matching a wildcard name ("constant/triSurface/*.eMesh").
    QStringList writes;
    /// Names (wildcards) of the files of writes that OpenFOAM may leave empty
    /// as an answer (a sampled line wholly outside the mesh): judged only
    /// when cut.
    QStringList mayBeEmpty;
    /// How the user reads them in a report ("constant/polyMesh", "0").
    QString replacedTitle;
    /// The processor folders are made anew, as replaced entries are.
    bool removesProcessorFolders = false;
    /// A folder copied before the program runs, into a replaced entry.
    QString copyFrom;
    QString copyTo;
    Output output = Output::Report;
    /// It works on the fields of the time controlDict starts from and has
    /// no option to choose it (setFields): while it runs, controlDict is kept
    /// out and a copy of it that starts from 0 stands in its place, so that
    /// with the later times out of sight it reads and writes 0 whatever
    /// startFrom and startTime say. The user's is given back however it ends.
    bool startsFromZero = false;
    /// Entries that may be kept out while it runs (Clean keeps a linked
    /// "constant" or mesh out of cleanCase's reach).
    QStringList mayKeepOut;
    /// The dictionaries its program reads, besides the mesh and the fields,
    /// relative to the case: "system/*" stands for every file directly in
    /// system, "a|b" for the first of a and b that is there (as OpenFOAM
    /// reads constant/polyMesh/blockMeshDict in place of system's).
    QStringList dictionaries;
    /// It runs the function objects of controlDict (the solver; no utility does).
    bool functionObjects = false;
    /// The fields its program may write at every write (a run's, as its
    /// record names them: those of ProcessProject::runFields). A record
    /// naming another proves nothing of this step.
    QStringList fieldsWritten;

    bool isNull() const { return code.isEmpty(); }
    /// The row of Clean, which the main window runs, not a panel.
    bool cleanCase() const;

    /// Every row: the steps of the panels and Clean.
    static const QList<StepContract> &rows();
    /// The row of step code \a code; a null one when there is none.
    static StepContract of(const QString &code);
    /// What a mesh step replaces in constant/polyMesh, relative to the case:
    /// the files OpenFOAM's mesh writers remove before they write a mesh,
    /// plain or compressed, the sets of the mesh that goes and its refinement
    /// history (refinementHistory); the rest there is the user's.
    static QStringList meshEntries();
    /// The refinement history snappyHexMesh keeps beside the mesh it made
    /// (cellLevel, pointLevel, level0Edge, surfaceIndex, plain or
    /// compressed), relative to the case: it reads it again, and it fits
    /// that mesh only.
    static QStringList refinementHistory();

    /// The files of \a caseFolder its program reads, relative to the case,
    /// each there (or its compressed twin's name): the dictionaries, every
    /// file of constant/polyMesh when it reads the mesh, and of the time
    /// \a time ("0", "2.5") its program starts at (as controlDict and the
    /// time folders make it): all of it, uniform/ too, when it reads the
    /// times, else its uniform/time (0's, with the later times kept out),
    /// which OpenFOAM reads as it starts; the fields of copyFrom (which it
    /// copies before it runs) and all else there. In each processor folder
    /// instead with \a parallel when it reads the pieces. What a received
    /// case makes a step run is found in these (CaseCode).
    QStringList filesRead(const QString &caseFolder, const QString &time, bool parallel) const;
    /// Of filesRead(), the fields.
    QStringList fieldsRead(const QString &caseFolder, const QString &time, bool parallel) const;

    /// The times this row's step would remove with the processor folders
    /// of \a caseFolder that the case folder does not hold (the results of
    /// a parallel run), sorted by value; empty when it removes none.
    QStringList resultsRemovedIn(const QString &caseFolder) const;
    /// The question before a step that removes \a times (resultsRemovedIn).
    QString resultsQuestion(const QStringList &times) const;

    /// Makes \a shell run this row: the program with its arguments, the
    /// entries set aside and removed, the copy, and the output check
    /// (combined with a verify \a shell already has, which runs after it).
    /// Before anything, a link that would take the step's writes out of the
    /// project stops it (LinkedOutFolders), ahead of a before \a shell has.
    void applyTo(ShellCommand &shell) const;
    /// The output check of this row in \a caseFolder, for a step started
    /// now: its output's own, then every file it wrote of what it replaces
    /// and writes whole; empty when the row checks nothing.
    std::function<QString()> outputCheck(const QString &caseFolder) const;

    /// What to do with a record of a step that is not acted on unasked
    /// (recordQuestion): leave everything as it is (the record too), do what
    /// it says, or remove the record alone.
    enum class RecordAnswer { Leave, Act, Forget };

    /// At a case's opening, after a window died during a step: the step the
    /// record of the running step (RunningStep) names is undone as a stopped
    /// step is (what it made removed, the entries the record lists as set
    /// aside put back, the time folders and links it kept out given their
    /// names; with the record's "kept", what it made stays and what it set
    /// aside goes); a run cut off leaves no time folder it began cut
    /// (CutTimeFolder). Only what the record lists is acted on: a hidden
    /// name no record lists is the user's. A record that is not acted on
    /// unasked (recordQuestion) is dealt with as \a doubtful says. \a done
    /// receives what was done, a line each, for the log; the result names
    /// what could not be.
    static QStringList settleCutOff(const QString &caseFolder, QStringList &done,
                                    RecordAnswer doubtful = RecordAnswer::Leave);
    /// The question a record of a step that did not end in \a caseFolder
    /// raises: one written on another machine, naming a step or entries
    /// that are none of this program's, or saying entries were set aside
    /// that are not there is not acted on unasked. Empty when there is none
    /// to ask (no record, one still running, or one of this machine's that
    /// fits the case).
    static QString recordQuestion(const QString &caseFolder);

    bool operator==(const StepContract &other) const { return code == other.code; }

private:
    /// The places it reads the mesh and the times from: the case (an empty
    /// name), or with \a parallel each processor folder when it reads the pieces.
    QStringList pieces(const QString &caseFolder, bool parallel) const;
    /// The check of output for a step started at \a since.
    std::function<QString()> ownCheck(const QString &caseFolder, const QDateTime &since) const;
    /// After a run whose window died, which found \a run as it started: the
    /// time folder it began and was writing removed (CutTimeFolder); what
    /// was done, for the log.
    static QString settleCutRun(const QString &caseFolder, const RunningStep::Run &run, QStringList &problems);
    /// Undoes the step of \a row whose record (of the command \a cutName)
    /// lists \a entries, as settleCutOff says.
    static void settleRow(const QString &caseFolder, const StepContract &row, const QStringList &entries,
                          const QString &cutName, bool kept, QStringList &done, QStringList &problems);
    /// Removes what writes of the record that did not end left in \a
    /// caseFolder (RunningStep::removeLeftWrites), once no record stands or
    /// it is settled; what was done, for the log.
    static void settleLeftWrites(const QString &caseFolder, QStringList &done);
    /// What doing what \a record of a step of \a row says does, in the user's words.
    static QString whatSettlingDoes(const StepContract &row, const RunningStep &record);
};
