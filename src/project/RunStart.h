#pragma once

#include "TimeFolders.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// Where a solver run starts, and what in the case folder would make it run
/// other than the pages show or mix its results with another run's. The
/// window asks the question() it reports, adds the answer to
/// Settings::answers and asks again until none is left; only then does it
/// carry the answers out, so that a Cancel at any question leaves the case
/// as it was:
/// - parallel: processor folders missing, of another count, or made before
///   the mesh or the start fields changed: decomposePar (again) first;
/// - a start time that the folder the run reads its times from does not
///   hold (the pieces split another time: decomposePar again), or a start
///   at endTime, past it or less than half a time step before it, where
///   OpenFOAM would compute no step: the run does not start;
/// - a run that continues from a later time than the first: a time whose
///   fields diverged (numbers that are not finite, velocities or a Courant
///   number beyond any flume's) is not started from; the last sound time is
///   offered;
/// - the same, where the pages wrote a field's boundary conditions after
///   that time was written and the time holds others, where the settings
///   need a field the time lacks (a new turbulence model), or where the mesh
///   was made again since: the run from the first time is offered, and, for
///   fields the time lacks only, carrying them into it;
/// - a run from a time behind which time folders of an earlier run stand
///   (the processors' too) or results in postProcessing (a run from the
///   first time: every result there): they are removed first, or the run
///   does not start;
/// - a run from 0 whose fields setFields made before the pages wrote 0.orig
///   or setFieldsDict anew, or before the mesh was made again: setFields
///   (and decomposePar) run again first, or the run takes 0 as it is (not
///   offered when 0's fields do not fit the mesh: the solver would stop at
///   once).
///
/// Reads the folder when asked; any thread.
class RunStart
{
public:
    enum class Action {
        RunFrom, ///< the results later than the choice's time removed
        Carry,   ///< the fields the start time lacks copied into it from the first time
        StepsFirst, ///< the steps of Choice::stepsFirst run, then the run (the window runs them)
        AsItIs,     ///< the run starts from its start as it stands
    };
    struct Choice
    {
        QString label;
        Action action = Action::RunFrom;
        TimeFolder time;
        /// With Action::StepsFirst: the steps' codes, in order.
        QStringList stepsFirst;
        /// Taking it removes what an earlier run left (its times, its
        /// results, the pieces): the question keeps them by default.
        bool removes = false;
    };
    /// A question to the user before the run; with no choice it is a refusal.
    struct Question
    {
        QString text;
        QList<Choice> choices;
        /// The choice Enter takes: -1 (Cancel) when a choice removes anything.
        int defaultChoice() const;
    };

    struct Settings
    {
        QString caseFolder;
        /// controlDict's startFrom: the time the run starts from.
        enum class From { LatestTime, StartTime, FirstTime };
        From from = From::LatestTime;
        /// With From::StartTime.
        double startTime = 0;
        /// controlDict's endTime; none when it is not known.
        std::optional<double> endTime;
        /// controlDict's deltaT, and whether the time step adjusts (a run
        /// continued then takes the step its start time was written with).
        double deltaT = 0;
        bool adjustTimeStep = false;
        bool parallel = false;
        int subdomains = 1;
        /// The field files the run reads, as the pages write them in 0.orig.
        QStringList fields;
        /// Those of them the start time must hold (the solver fails without).
        QStringList needed;
        /// The run log, where the Courant numbers of earlier runs stand.
        QString runLog;
        /// The fields setFieldsDict names: setFields writes their internal
        /// values and the patch values beside them.
        QStringList setByDict;
        /// Those of them it sets in every cell (defaultFieldValues): their
        /// internal values in 0.orig do not matter.
        QStringList setEverywhere;
        /// Those of them a region of faces sets: every patch value there is setFields' own.
        QStringList setOnFaces;
        /// The run takes 0 as it stands, whatever the pages wrote since (the
        /// user said so, or setFields has just made it).
        bool zeroAsItIs = false;
        /// The answers given to this run's earlier questions, in order. The
        /// next question looks at the case as they will leave it, though
        /// nothing is done before the last answer (carryOut).
        QList<Choice> answers;
    };

    explicit RunStart(const Settings &settings);

    /// What stands in the way of the run now; none when it may start.
    std::optional<Question> question() const;
    /// Does what \a choice says. True when done; \a report holds what was
    /// done, a line each, for the log, or why it could not be done.
    bool carryOut(const Choice &choice, QString &report) const;
    /// Does what Settings::answers say, in order, once the last question
    /// is answered. The same, all the reports joined; stops at the first
    /// that cannot be done.
    bool carryOutAnswers(QString &report) const;

    /// The folder whose time folders the run reads: the case, or processor0.
    QString timesFolder() const;
    /// The time the run starts from; none without such a time folder.
    std::optional<TimeFolder> start() const;
    /// The first time: the initial fields setFields made.
    std::optional<TimeFolder> first() const;
    /// What a run from \a from removes first: the time folders of the case
    /// and of its processor folders, and the postProcessing time folders,
    /// later than \a from (relative paths). Also the results postProcessing
    /// holds at \a from that an earlier run started there wrote (a series
    /// of its times, as solverInfo or probes write them), and, from the
    /// first time, every result at that time: the new run would write its
    /// own beside them ("solverInfo_0.dat"). A sample taken at \a from (a
    /// line's set) is the run's that reached that time, and stays.
    QStringList removedBefore(const TimeFolder &from) const;
    /// Why the fields of \a time are no sound start, in the user's words;
    /// empty when they are sound.
    QString divergedAt(const TimeFolder &time) const;
    /// What the pages wrote since \a time was written that it does not hold,
    /// a line each ("U: inlet (type)", "omega: ... lacks it").
    QStringList changedSince(const TimeFolder &time) const;
    /// The needed fields \a time lacks.
    QStringList missingAt(const TimeFolder &time) const;
    /// What the pages wrote since setFields made 0 that 0 does not hold, a
    /// line each: a field file of 0.orig that 0 lacks, or whose entries 0
    /// does not hold as OpenFOAM reads them (FieldComparison: "0.orig/k:
    /// internalField"); a field setFieldsDict sets in some cells only, whose
    /// file was written after its twin in 0 (its other cells keep 0.orig's
    /// values, which 0 no longer shows); a setFieldsDict written after the
    /// fields it sets; a mesh made after 0, and a field of 0 whose cell
    /// values are not as many as the mesh's cells. Empty without a 0.
    QStringList zeroBehindPages() const;
    /// The fields of 0 whose cell values are not as many as the cells of
    /// the mesh, a line each ("0/alpha.water: 1920 cell values, and the mesh
    /// has 600 cells"); empty when they fit or the count is not known.
    QStringList zeroOffMesh() const;
    /// Why the processor folders do not fit a parallel run; empty when they do
    /// (and for a serial run).
    QString decompositionProblem() const;

    /// The largest velocity a flume run holds together with, in m/s.
    static constexpr double SaneVelocity = 1e4;
    /// The largest Courant number a run holds together with.
    static constexpr double SaneCourant = 1e3;

private:
    QString timePath(const TimeFolder &time) const;
    /// The Courant number the run log gives for the fields written at \a time:
    /// the next Courant line after the last "Time = <time>"; negative when none.
    double courantAfter(const TimeFolder &time) const;
    /// The newest write into \a folder's own files.
    static QDateTime writtenAt(const QString &folder);
    std::optional<Question> divergedQuestion(const TimeFolder &from, const TimeFolder &firstTime) const;
    std::optional<Question> changedQuestion(const TimeFolder &from, const TimeFolder &firstTime) const;
    std::optional<Question> laterQuestion(const TimeFolder &from, const TimeFolder &firstTime) const;
    std::optional<Question> zeroQuestion(const TimeFolder &from) const;
    /// The refusal of a start time that the times folder does not hold.
    Question missingStartRefusal() const;
    /// The refusal of a run from \a from that would compute no step.
    std::optional<Question> noStepRefusal(const TimeFolder &from) const;
    /// The time step a run from \a from begins with, as OpenFOAM takes it:
    /// the one \a from was written with when the step adjusts, else
    /// controlDict's.
    double firstStep(const TimeFolder &from) const;
    /// zeroBehindPages()' line of \a field; empty when 0 holds what 0.orig does.
    QString fieldBehindPages(const QString &field) const;
    /// The time folders later than \a time, and the postProcessing ones at
    /// \a time that removedBefore() names: with \a resultsAtTime all of
    /// them, else the series a run started there wrote (relative paths,
    /// each folder's in order).
    QStringList timesAfter(double time, bool resultsAtTime) const;
    /// The last answer that moved the start (Action::RunFrom); null when none.
    const Choice *startAnswer() const;
    /// The needed fields \a time lacks that the settings need since it was
    /// written (a new turbulence model's): the pages wrote them, or the
    /// first time holds them, only after the solver wrote it.
    QStringList newlyNeededAt(const TimeFolder &time) const;
    /// The needed fields \a time lacks that no answer carries into it.
    QStringList stillMissingAt(const TimeFolder &time) const;
    /// The mesh files were written after the newest file of \a folder.
    bool meshNewerThan(const QString &folder) const;
    Choice runFrom(const TimeFolder &time, const TimeFolder &firstTime) const;
    /// The entries removedBefore() names, summed up for the user.
    QString summary(const QStringList &entries) const;

    Settings s;
};
