// Creating and loading a project: the case folders and the 26 case-file objects.

#include "ProcessProject.h"

#include "FileAlphaWater.h"
#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileDynamicMeshDict.h"
#include "FileEpsilon.h"
#include "FileExtrudeMeshDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileG.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityDict.h"
#include "FilePorosityIndex.h"
#include "FileSampleDict.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "FileSurfaceFeatureExtractDict.h"
#include "FileTransportProperties.h"
#include "FileTurbulenceProperties.h"
#include "FileU.h"
#include "FileWaveProperties.h"
#include "SharedConstants.h"
#include "StepContract.h"
#include "StepOutput.h"
#include "StlImport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString PolyMeshFolder = NameFolder.constant + SeparatorFile + NameFolder.polyMesh;
const QString TriSurfaceFolder = NameFolder.constant + SeparatorFile + NameFolder.triSurface;

} // namespace

bool ProcessProject::makeFolder(const QString &relativePath) const
{
    return QDir(m_pathGlobalProject).mkdir(relativePath);
}

template <class T>
int ProcessProject::loadObject(T *&object, QString &failedName)
{
    Q_UNUSED(failedName)
    object = new T(m_pathGlobalProject, this);
    const int result = object->load();
    const QString shown = QDir(m_pathGlobalProject).relativeFilePath(object->path());
    const bool refused = !object->syntax().reads;
    // No case file stops the project from opening: the rest of it works.
    if (result < 0 || refused) {
        const QString why = object->readEmpty()            ? QStringLiteral("it is empty")
                            : refused                        ? object->readOnlyReason()
                            : !object->loadFault().isEmpty() ? object->loadFault()
                                                             : QStringLiteral("in ") + object->path()
                                                                   + QStringLiteral(", an entry this application "
                                                                                    "reads is missing or malformed");
        // A file OpenFOAM reads in another place is no file a write here repairs.
        const bool repairable = object->openFoamReads() == object->path();
        if (repairable && object->readEmpty()) {
            // Nothing in it to lose: its page writes it anew.
            delete object;
            object = new T(m_pathGlobalProject, this);
            object->takeDefaultsFor(why);
        } else if (!repairable) {
            // Read only already: it names the file OpenFOAM reads, and what it lacks.
            const QString lacks = object->readEmpty() || refused ? QString() : QStringLiteral("; ") + why;
            m_openingNotes.append(shown + QStringLiteral(" is shown read only: ") + object->readOnlyReason() + lacks);
        } else if (refused) {
            // Read only already, with where and why, as its page says. A page
            // that writes its whole file would otherwise be taken for one
            // that mends it: written anew from this application's values,
            // it would lose what the user wrote there.
            if (object->pageWritesWholeFile())
                m_openingNotes.append(shown + QStringLiteral(" is shown read only: ") + why
                                      + QStringLiteral(". Nothing in this window writes it: mend the file, or remove "
                                                       "it to have it written anew by its page or the next step "
                                                       "that needs it."));
        } else {
            object->keepReadOnly(why);
            m_openingNotes.append(shown + QStringLiteral(" is shown read only: ") + why);
        }
    }
    if (!object->defaultsReason().isEmpty())
        m_openingNotes.append(shown + QStringLiteral(" was not read (") + object->defaultsReason()
                              + QStringLiteral("): its page shows this application's values, and its Save writes "
                                               "the file anew with them."));
    return result < 0 ? 0 : result;
}

// --- creating --------------------------------------------------------------------

int ProcessProject::createProject()
{
    m_createError.clear();
    if (m_pathGlobalProject.isEmpty() || !QDir().mkdir(m_pathGlobalProject)) {
        m_createError = QStringLiteral("the folder ") + m_pathGlobalProject + QStringLiteral(" could not be made");
        return 0;
    }
    m_madeFolder = true;
    if (!createFolderOrg() || !createFolderConstant() || !createFolderSystem()) {
        m_createError = QStringLiteral("the case folders could not all be made in ") + m_pathGlobalProject
                        + QStringLiteral("; ") + StepOutput::diskNote(m_pathGlobalProject);
        return 0;
    }
    relayCaseFiles();
    // A project without its file is none: it could not be opened again.
    if (!createFileProject()) {
        m_createError = QStringLiteral("the project file ") + m_pathFileProject
                        + QStringLiteral(" could not be written: ") + m_projectFileError + QStringLiteral("; ")
                        + StepOutput::diskNote(m_pathGlobalProject);
        return 0;
    }
    return 1;
}

QStringList ProcessProject::discardCreated()
{
    // The lock is a file of the folder: it goes first.
    m_lock.reset();
    if (!m_madeFolder)
        return {};
    // The folder was new: a project file in it is the one made here.
    QFile::remove(m_pathFileProject);
    const QDir folder(m_pathGlobalProject);
    // Only empty folders go: anything put in them meanwhile stays, and is named.
    for (const QString &made : {PolyMeshFolder, TriSurfaceFolder, NameFolder.constant, NameFolder.zeroOrig,
                                NameFolder.system})
        folder.rmdir(made);
    QDir().rmdir(m_pathGlobalProject);
    QStringList left;
    if (QFileInfo::exists(m_pathGlobalProject))
        left.append(m_pathGlobalProject);
    QDirIterator it(m_pathGlobalProject, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        left.append(it.next());
    left.sort();
    return left;
}

void ProcessProject::relayCaseFiles()
{
    for (ClassFileText *caseFile : findChildren<ClassFileText *>(QString(), Qt::FindDirectChildrenOnly))
        connect(caseFile, &ClassFileText::readAgainFromDisk, this, &ProcessProject::caseFileReadAgain,
                Qt::UniqueConnection);
}

bool ProcessProject::createFolderOrg()
{
    if (!makeFolder(NameFolder.zeroOrig))
        return false;
    const QString folder = m_pathGlobalProject;
    alphaWater = new FileAlphaWater(folder, this);
    porosityIndex = new FilePorosityIndex(folder, this);
    p_rgh = new FileP_rgh(folder, this);
    U = new FileU(folder, this);
    k = new FileK(folder, this);
    epsilon = new FileEpsilon(folder, this);
    omega = new FileOmega(folder, this);
    nut = new FileNut(folder, this);
    extrudeMeshDict = new FileExtrudeMeshDict(folder, this);
    pointDisplacement = new FilePointDisplacement(folder, this);
    return true;
}

bool ProcessProject::createFolderConstant()
{
    if (!makeFolder(NameFolder.constant) || !makeFolder(PolyMeshFolder) || !makeFolder(TriSurfaceFolder))
        return false;
    const QString folder = m_pathGlobalProject;
    g = new FileG(folder, this);
    transportProperties = new FileTransportProperties(folder, this);
    turbulenceProperties = new FileTurbulenceProperties(folder, this);
    waveProperties = new FileWaveProperties(folder, this);
    porosityDict = new FilePorosityDict(folder, this);
    boundary = new FileBoundary(folder, this);
    dynamicMeshDict = new FileDynamicMeshDict(folder, this);
    return true;
}

bool ProcessProject::createFolderSystem()
{
    if (!makeFolder(NameFolder.system))
        return false;
    const QString folder = m_pathGlobalProject;
    blockMeshDict = new FileBlockMeshDict(folder, this);
    controlDict = new FileControlDict(folder, this);
    decomposeParDict = new FileDecomposeParDict(folder, this);
    fvSchemes = new FileFvSchemes(folder, this);
    fvSolution = new FileFvSolution(folder, this);
    sampleDict = new FileSampleDict(folder, this);
    setFieldsDict = new FileSetFieldsDict(folder, this);
    snappyHexMeshDict = new FileSnappyHexMeshDict(folder, this);
    surfaceFeatureExtractDict = new FileSurfaceFeatureExtractDict(folder, this);
    return true;
}

// --- loading ---------------------------------------------------------------------

int ProcessProject::loadProject(QString &failedName)
{
    failedName.clear();
    m_loadError.clear();
    m_openingNotes.clear();
    const QDir folder(m_pathGlobalProject);
    if (m_pathGlobalProject.isEmpty() || !folder.exists()) {
        m_loadError = QStringLiteral("The folder ") + m_pathGlobalProject + QStringLiteral(" does not exist.");
        return -1;
    }
    if (!folder.exists(NameFolder.zeroOrig)) {
        m_loadError = QStringLiteral("The folder ") + m_pathGlobalProject + QStringLiteral(" holds no ")
                      + NameFolder.zeroOrig + QStringLiteral(" folder.");
        return -1;
    }
    // A step or clean cut off by a window that died is undone as a stopped
    // one, before anything is read: the case is read as it was before it.
    if (!m_readOnly) {
        QStringList undone;
        m_openingNotes += StepContract::settleCutOff(m_pathGlobalProject, undone, m_recordAnswer);
        if (!undone.isEmpty() && !execLog().append(QStringLiteral("\n") + undone.join(QStringLiteral("\n")) + QStringLiteral("\n")))
            m_openingNotes += undone;
    }
    forgetEtcFolders();
    // Nothing is written before the whole case has loaded: a refused folder
    // is left as it was found.
    if (loadProjectOrg(failedName) < 0 || loadProjectConstant(failedName) < 0 || loadProjectSystem(failedName) < 0)
        return -1;
    // A case whose paddle alone sets its wave shows that wave on the wave page.
    waveProperties->takePaddleWave(*pointDisplacement);
    // A wave maker written from now on makes the wave the wave page set.
    pointDisplacement->setPaddleWave(paddleWave());
    const bool meshRead = blockMeshDict->existsForOpenFoam();
    const QString space = meshRead ? blockMeshDict->getSpaceMesh_LstBoundaryMesh() : QString();
    // The mesh moves when dynamicMeshDict says so, however many blocks it has.
    const QString type = meshRead || QFileInfo::exists(dynamicMeshDict->path())
                             ? (dynamicMeshDict->movesMesh() ? TypeMeshValues.dynamicMesh : TypeMeshValues.staticMesh)
                             : QString();
    if (!finishLoad(space, type, failedName))
        return -1;
    // An STL import cut short left its copies under temporary names; a
    // read-only window leaves them to the window that writes the project.
    if (!m_readOnly) {
        QStringList settled;
        m_openingNotes += StlImport::settleInterrupted(QDir(m_pathGlobalProject).filePath(TriSurfaceFolder),
                                                      listedSurfaces(), &settled);
        if (!settled.isEmpty()
            && !execLog().append(QStringLiteral("\n") + settled.join(QStringLiteral("\n")) + QStringLiteral("\n")))
            m_openingNotes += settled;
    }
    relayCaseFiles();
    return 0;
}

QString ProcessProject::recordedStepQuestion() const
{
    return m_readOnly ? QString() : StepContract::recordQuestion(m_pathGlobalProject);
}

QStringList ProcessProject::listedSurfaces() const
{
    QStringList names;
    if (snappyHexMeshDict) {
        for (const Geometry &geometry : snappyHexMeshDict->LstGeometry()) {
            if (geometry.type == LstTypeGeometry.triSurfaceMesh)
                names.append(geometry.name);
        }
    }
    if (setFieldsDict) {
        for (const SurfaceToCell &region : setFieldsDict->regions().surfaces)
            names.append(QFileInfo(region.file).fileName());
    }
    return names;
}

bool ProcessProject::finishLoad(const QString &spaceMesh, const QString &typeMesh, QString &failedName)
{
    const QDir folder(m_pathGlobalProject);
    // Read only, the project is shown as it is found.
    if (m_readOnly) {
        loadFileProject();
        if (!projectFileDamage().isEmpty())
            m_openingNotes.append(projectFileDamage());
        loadSpaceMesh(spaceMesh, false);
        loadTypeMesh(typeMesh, false);
        return true;
    }
    for (const QString &needed : {NameFolder.constant, PolyMeshFolder, TriSurfaceFolder, NameFolder.system}) {
        if (!folder.exists(needed) && !makeFolder(needed)) {
            failedName = needed;
            m_loadError = QStringLiteral("The folder ") + folder.filePath(needed)
                          + QStringLiteral(" cannot be made.");
            return false;
        }
    }
    // The mesh settings follow the case, whatever the project file says. A
    // damaged file is not written at opening: the user is told first, and
    // the next save writes it whole.
    const bool existed = QFileInfo::exists(m_pathFileProject);
    if (existed)
        loadFileProject();
    const QString damage = projectFileDamage();
    if (!damage.isEmpty())
        m_openingNotes.append(damage);
    loadSpaceMesh(spaceMesh, existed && damage.isEmpty());
    loadTypeMesh(typeMesh, existed && damage.isEmpty());
    if (!existed && !createFileProject()) {
        m_loadError = QStringLiteral("The project file ") + m_pathFileProject + QStringLiteral(" cannot be written.");
        return false;
    }
    return true;
}

int ProcessProject::loadProjectOrg(QString &failedName)
{
    if (loadObject(alphaWater, failedName) < 0 || loadObject(k, failedName) < 0
        || loadObject(epsilon, failedName) < 0 || loadObject(omega, failedName) < 0
        || loadObject(nut, failedName) < 0 || loadObject(extrudeMeshDict, failedName) < 0
        || loadObject(porosityIndex, failedName) < 0 || loadObject(p_rgh, failedName) < 0
        || loadObject(U, failedName) < 0 || loadObject(pointDisplacement, failedName) < 0)
        return -1;
    return 0;
}

int ProcessProject::loadProjectConstant(QString &failedName)
{
    if (loadObject(g, failedName) < 0 || loadObject(transportProperties, failedName) < 0
        || loadObject(turbulenceProperties, failedName) < 0 || loadObject(waveProperties, failedName) < 0
        || loadObject(porosityDict, failedName) < 0)
        return -1;

    const int mesh = loadObject(boundary, failedName);
    if (mesh < 0)
        return -1;
    if (mesh == 0) {
        // Each field adapts its patch entries to the mesh's patches.
        const QList<Boundary> patches = boundary->LstBoundary();
        alphaWater->checkPatchBoundary(patches);
        U->checkPatchBoundary(patches);
        p_rgh->checkPatchBoundary(patches);
        pointDisplacement->checkPatchBoundary(patches);
        k->checkPatchBoundary(patches);
        epsilon->checkPatchBoundary(patches);
        omega->checkPatchBoundary(patches);
        nut->checkPatchBoundary(patches);
    }
    return loadObject(dynamicMeshDict, failedName) < 0 ? -1 : 0;
}

int ProcessProject::loadProjectSystem(QString &failedName)
{
    if (loadObject(blockMeshDict, failedName) < 0 || loadObject(controlDict, failedName) < 0
        || loadObject(decomposeParDict, failedName) < 0 || loadObject(fvSchemes, failedName) < 0
        || loadObject(fvSolution, failedName) < 0 || loadObject(sampleDict, failedName) < 0
        || loadObject(setFieldsDict, failedName) < 0 || loadObject(snappyHexMeshDict, failedName) < 0
        || loadObject(surfaceFeatureExtractDict, failedName) < 0)
        return -1;
    if (!controlDict->applicationNote().isEmpty())
        m_openingNotes.append(controlDict->applicationNote());
    return 0;
}
