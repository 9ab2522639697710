#pragma once

#include "TimeFolders.h"

#include <QString>

#include <optional>

/// Where a solver run starts and where it ends, as OpenFOAM takes them from
/// system/controlDict: startFrom (latestTime when it is not given;
/// startTime, firstTime or latestTime), startTime (any number form, 0.3 as
/// 3e-1), endTime, deltaT and adjustTimeStep. Every decision about a run
/// (where it starts, what stands beyond its start, whether it computes a
/// step, how far it has come) takes these, never a page's values, and none
/// is guessed: a controlDict OpenFOAM would not run from is refused, with
/// why.
///
/// The file is read as OpenFOAM reads it by DictionaryReading. Where that
/// reading cannot know what OpenFOAM reads (a text it refuses, a directive
/// it does not expand), OpenFOAM itself is asked (foamDictionary -expand),
/// unless the file holds code that reading it would run (#calc,
/// #codeStream): that is refused too, since no code runs unasked.
///
/// No state beyond the values; read() may start a program and wait for it
/// (a few seconds at most): call it on a worker thread where the window
/// must keep painting. Any thread.
class RunSpan
{
public:
    enum class From { LatestTime, StartTime, FirstTime };
    From from = From::LatestTime;
    /// With From::StartTime.
    double startTime = 0;
    /// None until read.
    std::optional<double> endTime;
    double deltaT = 0;
    bool adjustTimeStep = false;
    /// Why OpenFOAM would not run from this controlDict, or why its reading
    /// cannot be known, naming the file; empty when the values hold.
    QString refusal;

    bool isRead() const { return refusal.isEmpty(); }

    /// The time a program that takes its start from controlDict starts from
    /// in \a folder (the case, or a processor folder): the newest or the
    /// first of its time folders, or the one at startTime; none when there
    /// is no such folder (or none at all).
    std::optional<TimeFolder> startIn(const QString &folder) const;

    /// controlDict of \a caseFolder as OpenFOAM reads it; \a environmentScript
    /// (OpenFOAM's etc/bashrc) sets up OpenFOAM for foamDictionary where it
    /// is asked, none (empty) where it may not be.
    static RunSpan read(const QString &caseFolder, const QString &environmentScript);

    /// The values of the text \a bytes, a controlDict read from \a folder
    /// (its #include files are looked for there); \a unknown is set when
    /// the reading cannot know what OpenFOAM reads in it (the values are
    /// then not set), with why.
    static RunSpan fromText(const QByteArray &bytes, const QString &folder, QString &unknown);

    /// How long foamDictionary may take before it is ended and the reading refused.
    static constexpr int OpenFoamWaitMs = 20000;
};
