#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// Which fields a sampling function object writes.
struct Fields
{
    bool p_rgh = false;
    bool U = false;
    bool k = false;
    bool p = false;
    bool epsilon = false;
    bool nut = false;
    bool alphaWater = false;
    bool omega = false;
    /// The names of the "fields" list as read, in order; the ones no switch
    /// above stands for (p_rgh of a line set, a field of another tool) are
    /// written back with them.
    QStringList names;
};

/// One point probe. Its id is its position in the probe list.
struct ProbeLocations
{
    int id = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

/// One straight sampling line of the line-probe block.
struct Sets
{
    QString name;
    QString type;
    QString axis;
    double start[3] = {0.0, 0.0, 0.0};
    double end[3] = {0.0, 0.0, 0.0};
    int nPoints = 0;
};

/// The head entries of one function-object block.
struct CabFunctions
{
    QString type;
    QString libs;
    QString writeControl; // "writeControl" (read also as its older name "outputControl")
    QString spareText;
    int interval = 0;
    bool fixedLocations = false;
    QString interpolationScheme;
};

/// One forces function object on a set of patches.
struct Forces
{
    QString name;
    QString patches; // patch names separated by one blank
    int rhoInf = 0;
    int outputInterval = 0; // written "writeInterval"
    double CofR[3] = {0.0, 0.0, 0.0};
    QString outputControl; // written "writeControl"
    bool pNameIsP_rgh = false;
    bool uNameIsU = false;
    bool log = false;
    bool writeFields = false;
};

/// One pressure sampling on a patch.
struct Press
{
    QString name;
    QString type;
    QString patches;
    QString outputControl; // written "writeControl"
    QString surfaceFormat;
    QString interpolationScheme;
    int outputInterval = 0; // written "writeInterval"
    bool triangulate = false;
};

/// Every function object of controlDict. The "On" flags say whether the
/// block is present in the file.
struct Functions
{
    bool probesOn = false;
    CabFunctions probes;
    QList<ProbeLocations> locations;
    Fields probeFields;

    bool linesOn = false;
    CabFunctions lines;
    QString setFormat;
    QList<Sets> sets;
    Fields lineFields;

    bool freeSurfaceOn = false;
    CabFunctions freeSurface;
    Fields freeSurfaceFields;
    QString surfaceFormat;
    QString surfaceType;
    QString isoField;
    double isoValue = 0.0;
    bool interpolate = false;

    bool forcesOn = false;
    CabFunctions forces;
    QList<Forces> forcesList;

    bool pressOn = false;
    CabFunctions press;
    QList<Press> pressList;

    bool residualsOn = false;
    CabFunctions residuals;
    Fields residualFields;
};
