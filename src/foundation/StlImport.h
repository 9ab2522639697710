#pragma once

#include "Model.h"

#include <QString>
#include <QStringList>

#include <functional>

/// Brings an STL file the user chose into a case's triSurface folder with
/// its OBJ twin, so that an import cut short anywhere (a crash, a kill, a
/// full disk) leaves either the surface listed in its dictionary with its
/// twin, or no copied file. The copy and the twin are written under
/// temporary names (the final name + TemporarySuffix) and get their own
/// names only after the caller has listed the surface: the copy last.
/// settleInterrupted() deals with temporary files left behind at the
/// project's next opening.
///
/// Steps: read() and stage() hold no widget and may run on a helper thread;
/// between them the caller may ask whether to replace a different file of
/// that name (targetState()); it then lists the surface and calls
/// complete(), or abandon() when listing failed. An import dropped before
/// complete() removes what it wrote.
class StlImport
{
public:
    /// What triSurface holds under the surface's name when read() is done.
    enum class Target { Absent, InPlace, Same, Different };
    /// What happens to an existing twin of a surface whose file stays as it is.
    enum class Twin { Remade, KeptWhenUnchanged };

    static const QString TemporarySuffix;
    /// The record of the temporary files being written, in the triSurface folder.
    static const QString RecordName;

    StlImport(const QString &chosen, const QString &triSurfaceFolder, Twin twin = Twin::Remade);
    ~StlImport();
    StlImport(const StlImport &) = delete;
    StlImport &operator=(const StlImport &) = delete;

    /// The chosen file's name, which the surface keeps in triSurface.
    QString fileName() const;
    /// triSurface/fileName() and triSurface/<base>.obj.
    QString target() const;
    QString twin() const;

    /// Reads the chosen file as OpenFOAM's surface tools would: false, with
    /// error() naming the file and the reason, when they would refuse it.
    /// Also compares it with a file of its name already in triSurface.
    bool read();
    Target targetState() const { return m_target; }
    /// Whether stage() will replace a file that is at twin() now: only a
    /// twin this program wrote is (SurfaceTwin::mayReplace), so a question
    /// before it names the OBJ file only then.
    bool replacesTwin() const;
    /// The surface read(); usable when read() returned true.
    const Model &model() const { return m_model; }

    /// Writes the copy (unless the file in triSurface is the same already)
    /// and the twin under their temporary names; \a progress hears of every
    /// piece copied. False when the copy failed: error() says why and nothing
    /// is left behind. A twin that cannot be written is no failure (the 3D
    /// view makes it when it draws the surface); twinError() says why. An
    /// OBJ of the twin's name that another program wrote is left alone
    /// (SurfaceTwin::mayReplace).
    bool stage(const std::function<void(qint64 copied, qint64 total)> &progress = {});
    /// Gives the twin, then the copy, their own names, replacing files of
    /// those names. False with error() when a rename failed.
    bool complete();
    /// Removes the temporary files stage() wrote.
    void abandon();

    QString error() const { return m_error; }
    QString twinError() const { return m_twinError; }

    /// At a project's opening: the temporary files an import cut short left
    /// in \a folder, as its record names them. A copy whose surface
    /// \a listedFiles (the STL file names the dictionaries list) holds and
    /// whose own file is missing was listed before the import stopped: it
    /// gets its name, and so does its twin. Any other recorded temporary file
    /// is removed; one the record does not name stays. \a done receives what
    /// was done, a line each, for the log. Returns what could not be done,
    /// one text per file.
    static QStringList settleInterrupted(const QString &folder, const QStringList &listedFiles,
                                         QStringList *done = nullptr);

private:
    /// Whether stage() writes the twin anew.
    bool writesTwin() const;
    bool copyToTemporary(const std::function<void(qint64, qint64)> &progress);
    void writeTwin();
    /// Records the temporary file \a name before it is written; false, with
    /// m_error, when it cannot be (nothing is written then) or when a file of
    /// that name that no import recorded is in the way.
    bool recordTemporary(const QString &name);
    /// Takes \a name off the record once it was named or removed.
    void forgetTemporary(const QString &name) const;

    QString m_chosen;
    QString m_folder;
    Twin m_twinRule;
    Target m_target = Target::Absent;
    Model m_model;
    bool m_copyStaged = false;
    bool m_twinStaged = false;
    bool m_completed = false;
    QString m_error;
    QString m_twinError;
};
