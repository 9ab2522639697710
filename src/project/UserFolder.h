#pragma once

#include <QString>

/// Where the lists that belong to the user, not to a project nor to the
/// program, are kept: the recent projects and the programs the user
/// confirmed (ProgramConsent). Each user has them in the configuration
/// folder (QStandardPaths: $XDG_CONFIG_HOME, else ~/.config), in "tidlox",
/// so several users of one installed program never share them.
class UserFolder
{
public:
    /// <configuration folder>/tidlox; not made here.
    static QString path();
    /// path() made when missing; false when it cannot be (the lists then last
    /// as long as the process, or are not kept).
    static bool make();
    static QString recentProjectsFile();
    static QString consentFile();

    /// Earlier builds kept the recent list beside the program. A list there
    /// that belongs to this user (a single-user build) is carried into the
    /// user's own list, read once, while the user has none yet; another
    /// user's list is neither read nor written. True when a list was carried.
    static bool adoptRecentListBeside(const QString &applicationFolder);
};
