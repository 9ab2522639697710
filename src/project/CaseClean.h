#pragma once

#include <QString>
#include <QStringList>

/// What Clean removes from a case folder, kind by kind: the one list that
/// its question names and that its removal follows, so the two cannot drift.
/// OpenFOAM's cleanCase runs first and removes what it removes; what it left
/// of a kind named here is removed after it (removeLeft), so the question
/// holds whatever cleanCase the OpenFOAM folder brings.
///
/// Kinds, in the question's order: the time folders ("0" among them,
/// "0.orig" is none), the processor folders (ProcessorFolders), postProcessing,
/// the log files ("log", "log.*" and "*.log", as cleanCase matches them) and
/// the mesh (everything in constant/polyMesh but blockMeshDict).
///
/// Plain functions of the files; safe on any thread.
class CaseClean
{
public:
    /// The question asked before a clean; \a runLogName is the project's run
    /// log, named among the log files.
    static QString question(const QString &runLogName);
    /// The entries of \a caseFolder that are of a kind Clean removes, as
    /// paths relative to it, sorted. Below \a keptOut (relative entries that
    /// lead out of the project) nothing is listed.
    static QStringList entries(const QString &caseFolder, const QStringList &keptOut = {});
    /// For each link among entries(), the line that says it goes as a link
    /// (CaseEntry::linkRemovedLine): asked before the clean removes it.
    static QStringList linksAmong(const QString &caseFolder, const QStringList &keptOut = {});
    /// Removes every entry entries() lists, links as links (never what they
    /// point to). The relative paths that could not be removed.
    static QStringList removeLeft(const QString &caseFolder, const QStringList &keptOut = {});
    /// Before the clean: the run log \a runLog (which Clean removes) when it
    /// is a link that no write goes through (out of the project, to a
    /// folder), removed as the link alone, so that cleanCase has a log to
    /// write to. The line that says so (CaseEntry::linkRemovedLine), or why
    /// it could not be removed; empty when the log is no such link.
    static QString removeUnwritableLogLink(const QString &caseFolder, const QString &runLog);
};
