#pragma once

#include <QString>
#include <QStringList>

/// The component lists of irregular waves (wavePeriods, waveHeights,
/// wavePhases, waveDirs) as OpenFOAM reads them: the list's name, the number
/// of components (which may be left out), then "(", one entry per component
/// and ")". OpenFOAM's irregularMultiDirectional model reads each entry as a
/// list of its own, one value per direction ("(1.5)" or "(1.5 1.5 1.5)"); an
/// entry given as a bare number is read here as one direction.
///
/// Entries are kept as text: a bare number as written, a list as "(", its
/// values separated by single blanks, and ")". Only finite numbers are taken,
/// so no other text (a directive, a ";" ending the entry early) can reach the
/// dictionary through a list.
class WaveList
{
public:
    /// What a reading found: the entries, or why there are none.
    struct Read {
        QStringList entries;
        /// Empty when read; else the line (counted from 1) and why, as in
        /// "line 4: \"1,5\" is not a number".
        QString error;
        /// The index in the lines read of the line of the list's closing ")".
        int lastLine = -1;
    };

    /// Reads the list named \a key from \a lines, starting at \a first, whose
    /// first word must be \a key. Error lines count \a lines from 1, so a
    /// caller hands every line of a file, empty ones included. With \a whole
    /// the list must end the text (a ".dat" file); otherwise the reading
    /// stops after its ")" and an optional ";".
    static Read read(const QStringList &lines, int first, const QString &key, bool whole);

    /// \a entry as OpenFOAM's list of directions: a bare number in brackets.
    static QString asDirections(const QString &entry);
    /// True when every entry of \a lists is a list of directions (none is a bare number).
    static bool inDirections(const QList<QStringList> &lists);
    /// The number of directions of \a entry.
    static int directionCount(const QString &entry);
    /// True when the lists have as many entries as each other, and entry i as
    /// many directions in each; false for none or empty lists.
    static bool sameShape(const QList<QStringList> &lists);
};
