#include "ProcessProject.h"

#include "ClassFileText.h"
#include "IncludedFile.h"
#include "OpenFoamEtc.h"
#include "RunControl.h"
#include "RunningStep.h"
#include "SharedConstants.h"
#include "WorkAside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVariant>

#include <algorithm>

namespace {

const QStringList StaticRoles = {BoundaryName.inlet, BoundaryName.outlet, BoundaryName.front,
                                 BoundaryName.back,  BoundaryName.bottom, BoundaryName.top};
const QStringList DynamicRoles = {BoundaryName.inlet,
                                  BoundaryName.outlet,
                                  QStringLiteral("front1"),
                                  QStringLiteral("front2"),
                                  QStringLiteral("back1"),
                                  QStringLiteral("back2"),
                                  QStringLiteral("bottom1"),
                                  QStringLiteral("bottom2"),
                                  QStringLiteral("top1"),
                                  QStringLiteral("top2")};
// Every role key the project file may hold, in the order the reader matches them.
const QStringList RoleKeys = {BoundaryName.inlet, BoundaryName.outlet, BoundaryName.front, QStringLiteral("front1"),
                              QStringLiteral("front2"), BoundaryName.back, QStringLiteral("back1"),
                              QStringLiteral("back2"), BoundaryName.bottom, QStringLiteral("bottom1"),
                              QStringLiteral("bottom2"), BoundaryName.top, QStringLiteral("top1"),
                              QStringLiteral("top2")};
// Roles that share these words are all removed before a new assignment.
const QStringList RoleWords = {BoundaryName.front, BoundaryName.back, BoundaryName.bottom, BoundaryName.top};

const QString FileNameKey = QStringLiteral("filenameProject");
const QString TitleRule = QString(50, QLatin1Char('-'));
const QString PatchesRule = QString(16, QLatin1Char('-')) + QStringLiteral(" Patches ") + QString(24, QLatin1Char('-'));
const QString LogName = QStringLiteral("TIDlox.log");

// The project folder absolute and clean: "/cases/flume1/" is the project
// flume1, and "." (a project file named on the command line from inside its
// folder) the working folder. The root folder stays as it is.
QString absoluteFolder(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// A recent-projects entry as compared: the same project however its path was written.
QString recentKey(const QString &entry)
{
    return QDir::cleanPath(entry);
}

// A line the list can show and open: an absolute path to a project file, no
// longer than any path, without control characters or bytes that were no
// text (a damaged or foreign file's lines are no entries).
bool isRecentEntry(const QString &line)
{
    if (line.size() > ProcessProject::MaximumValueLength || !line.startsWith(QLatin1Char('/')) || !line.endsWith(Extension.foam))
        return false;
    return std::none_of(line.cbegin(), line.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter || c.isNonCharacter();
    });
}

bool holdsLineBreak(const QString &value)
{
    return value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
}

} // namespace

ProcessProject::ProcessProject(const QString &projectFolder, QObject *parent, const ProgramConsent &consent)
    : QObject(parent)
    , m_pathGlobalProject(absoluteFolder(projectFolder))
    , m_filenameProject(QFileInfo(m_pathGlobalProject).fileName())
    , m_spaceMesh(SpaceMeshValues.threeD)
    , m_typeMesh(TypeMeshValues.staticMesh)
    , m_executionType(ExecTypeValues.serial)
    , m_pathFileProject(m_pathGlobalProject + SeparatorFile + m_filenameProject + Extension.foam)
    , m_projectFile(m_pathFileProject)
    , m_pathPostProcessing(m_pathGlobalProject + SeparatorFile + NameFolder.postProcessing)
    , m_pathFileExecLog(m_pathGlobalProject + SeparatorFile + LogName)
    , m_consent(consent)
{
}

namespace {

// The project whose installation the etc folders are now: a project opened
// while another closes keeps its own.
const ProcessProject *etcFoldersOwner = nullptr;

} // namespace

ProcessProject::~ProcessProject()
{
    stopRunningCommands();
    // The next project reads its etc files from its own installation.
    if (etcFoldersOwner == this) {
        IncludedFile::setEtcFolders({});
        etcFoldersOwner = nullptr;
    }
}

QString ProcessProject::pathTriSurface() const
{
    return m_pathGlobalProject + SeparatorFile + NameFolder.constant + SeparatorFile + NameFolder.triSurface;
}

QString ProcessProject::bashrcPath() const
{
    if (m_pathOpenFoam.isEmpty())
        return QString();
    return m_pathOpenFoam + SeparatorFile + QStringLiteral("etc") + SeparatorFile + QStringLiteral("bashrc");
}

QString ProcessProject::cleanFunctionsPath() const
{
    if (m_pathOpenFoam.isEmpty())
        return QString();
    return m_pathOpenFoam + SeparatorFile + QStringLiteral("bin") + SeparatorFile + QStringLiteral("tools")
           + SeparatorFile + QStringLiteral("CleanFunctions");
}

// --- setters -----------------------------------------------------------------

// A value is one line of the project file: a line break in it would start a
// line the reader takes for another key.
QString ProcessProject::cleanedText(const QString &value) const
{
    return QString(value)
        .replace(QStringLiteral("\r\n"), Separator.blank)
        .replace(QLatin1Char('\n'), Separator.blank)
        .replace(QLatin1Char('\r'), Separator.blank);
}

bool ProcessProject::refusedPath(const QString &value) const
{
    if (!holdsLineBreak(value))
        return false;
    support.msgError(UserMsg.pathWithLineBreak);
    return true;
}

int ProcessProject::storeSetting(QString &member, const QString &value, const QString &key, bool save)
{
    const QString previous = member;
    member = value;
    if (!save)
        return 0;
    const ProjectFile::Outcome written = writeProjectFile({{key, value}});
    if (written == ProjectFile::Outcome::Written)
        return 0;
    // Read again, the member holds what the file says.
    if (written != ProjectFile::Outcome::Reloaded)
        member = previous;
    return 1;
}

int ProcessProject::loadAuthor(const QString &value, bool save)
{
    return storeSetting(m_author, cleanedText(value), keyAuthor, save);
}

int ProcessProject::loadEmail(const QString &value, bool save)
{
    return storeSetting(m_email, cleanedText(value), keyEmail, save);
}

int ProcessProject::loadDateCreated(const QString &value, bool save)
{
    return storeSetting(m_dateCreated, cleanedText(value), keyDateCreated, save);
}

int ProcessProject::loadDescription(const QString &value, bool save)
{
    return storeSetting(m_description, cleanedText(value), keyDescription, save);
}

int ProcessProject::loadSpaceMesh(const QString &value, bool save)
{
    if (value != SpaceMeshValues.twoD && value != SpaceMeshValues.threeD)
        return 0;
    return storeSetting(m_spaceMesh, value, keySpaceMesh, save);
}

int ProcessProject::loadTypeMesh(const QString &value, bool save)
{
    if (value != TypeMeshValues.staticMesh && value != TypeMeshValues.dynamicMesh)
        return 0;
    return storeSetting(m_typeMesh, value, keyTypeMesh, save);
}

int ProcessProject::loadExecutionType(const QString &value, bool save)
{
    if (value != ExecTypeValues.serial && value != ExecTypeValues.parallel)
        return 0;
    return storeSetting(m_executionType, value, keyExecutionType, save);
}

int ProcessProject::loadBinParaview(const QString &value, bool save)
{
    if (value.isEmpty())
        return 0;
    if (refusedPath(value))
        return 1;
    return storeSetting(m_binParaview, value, keyBinParaview, save);
}

bool ProcessProject::acceptsOpenFoamFolder(const QString &value) const
{
    if (refusedPath(value))
        return false;
    const QString bashrc =
        value + SeparatorFile + QStringLiteral("etc") + SeparatorFile + QStringLiteral("bashrc");
    if (!QFileInfo(bashrc).isFile()) {
        support.msgError(UserMsg.fileNotExist + Separator.newLine + QStringLiteral("(") + bashrc
                         + QStringLiteral(")"));
        return false;
    }
    return true;
}

int ProcessProject::loadPathOpenFoam(const QString &value, bool save)
{
    if (value.isEmpty())
        return 0;
    if (!acceptsOpenFoamFolder(value))
        return 1;
    // Its etc/bashrc runs before every utility: a folder named by a project
    // file from elsewhere is used only once the user has confirmed it here.
    if (!save && !m_consent.isConfirmed(ProgramConsent::OpenFoamFolder, value)) {
        m_openFoamAwaitingConsent = value;
        return 1;
    }
    if (storeSetting(m_pathOpenFoam, value, keyPathOpenFoam, save) != 0)
        return 1;
    m_openFoamAwaitingConsent.clear();
    if (save)
        m_consent.confirm(ProgramConsent::OpenFoamFolder, value);
    followOpenFoamEtc(value);
    return 0;
}

void ProcessProject::followOpenFoamEtc(const QString &openFoamFolder)
{
    QStringList folders;
    // The installation's script runs in a shell: aside, while the window paints.
    WorkAside::run(nullptr, QStringLiteral("Reading the OpenFOAM installation"),
                   [&folders, openFoamFolder] { folders = OpenFoamEtc::folders(openFoamFolder); });
    etcFoldersOwner = this;
    const QStringList before = IncludedFile::etcFolders();
    if (folders == before)
        return;
    IncludedFile::setEtcFolders(folders);
    // A file read while its etc file was unknown, or refused for one of
    // another installation, is checked again, as OpenFOAM reads it now.
    for (ClassFileText *caseFile : findChildren<ClassFileText *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QStringList unknown = caseFile->reading().unresolved();
        const bool namesEtc = std::any_of(unknown.cbegin(), unknown.cend(), [](const QString &directive) {
            return directive.startsWith(QLatin1String("#includeEtc")) || directive.startsWith(QLatin1String("#sincludeEtc"));
        });
        const QString refused = caseFile->readOnlyReason();
        const bool refusedByEtc = std::any_of(before.cbegin(), before.cend(),
                                              [&refused](const QString &etc) { return refused.contains(etc); });
        if (namesEtc || refusedByEtc)
            caseFile->load();
    }
}

bool ProcessProject::saveSettings(const QList<QPair<QString, QString>> &keyValues)
{
    const QStringList texts = {keyAuthor, keyEmail, keyDateCreated, keyDescription};
    QList<QPair<QString, QString>> accepted;
    bool all = true;
    for (const auto &keyValue : keyValues) {
        const bool path = keyValue.first == keyPathOpenFoam || keyValue.first == keyBinParaview;
        if (path && (keyValue.second.isEmpty() || refusedPath(keyValue.second))) {
            all = false;
            continue;
        }
        const QString value = texts.contains(keyValue.first) ? cleanedText(keyValue.second) : keyValue.second;
        // What the file held is not this window's change (the file may hold
        // another program's value by now).
        if (!m_projectFile.holds(keyValue.first, value))
            accepted.append({keyValue.first, value});
    }
    // One write, so one question at most when another program changed the file.
    if (writeProjectFile(accepted) != ProjectFile::Outcome::Written)
        return false;
    for (const auto &keyValue : qAsConst(accepted))
        storeWritten(keyValue.first, keyValue.second);
    return all;
}

void ProcessProject::storeWritten(const QString &key, const QString &value)
{
    if (key == keyPathOpenFoam) {
        // The user's own choice: confirmed, as loadPathOpenFoam with save.
        m_pathOpenFoam = value;
        m_openFoamAwaitingConsent.clear();
        m_consent.confirm(ProgramConsent::OpenFoamFolder, value);
        followOpenFoamEtc(value);
    } else if (key == keyBinParaview) {
        m_binParaview = value;
    } else if (key == keyAuthor) {
        m_author = value;
    } else if (key == keyEmail) {
        m_email = value;
    } else if (key == keyDateCreated) {
        m_dateCreated = value;
    } else if (key == keyDescription) {
        m_description = value;
    }
}

void ProcessProject::forgetEtcFolders()
{
    etcFoldersOwner = this;
    IncludedFile::setEtcFolders({});
}

QString ProcessProject::openFoamMissingReason() const
{
    if (!m_pathOpenFoam.isEmpty())
        return QString();
    if (!m_openFoamAwaitingConsent.isEmpty())
        return UserMsg.openFoamFolderDeclined.arg(m_openFoamAwaitingConsent);
    return UserMsg.openFoamPathNotFound;
}

int ProcessProject::acceptOpenFoamFolder()
{
    const QString folder = m_openFoamAwaitingConsent;
    if (folder.isEmpty())
        return 0;
    m_consent.confirm(ProgramConsent::OpenFoamFolder, folder);
    // The project file names it already.
    return loadPathOpenFoam(folder, false);
}

bool ProcessProject::loadMapBoundaryName(const QString &role, const QString &patch, bool save)
{
    if (patch.isEmpty() || holdsLineBreak(patch))
        return true;
    const bool known = role == BoundaryName.inlet || role == BoundaryName.outlet
                       || std::any_of(RoleWords.cbegin(), RoleWords.cend(),
                                      [&role](const QString &word) { return role.contains(word); });
    if (!known)
        return true;
    mapBoundaryName.insert(role, patch);
    return !save || saveVarFile(patch, role);
}

// --- the project file ----------------------------------------------------------

QStringList ProcessProject::rolesOfMesh() const
{
    return m_typeMesh == TypeMeshValues.dynamicMesh ? DynamicRoles : StaticRoles;
}

QByteArray ProcessProject::wholeProjectFile() const
{
    QStringList lines{NameProgram + Separator.blank + StringVersion, QString(), TitleRule,
                      FileNameKey + Separator.equal + m_filenameProject};
    const QList<QPair<QString, QString>> settings = {
        {keyAuthor, m_author},           {keyEmail, m_email},         {keyDateCreated, m_dateCreated},
        {keyDescription, m_description}, {keySpaceMesh, m_spaceMesh}, {keyTypeMesh, m_typeMesh},
        {keyExecutionType, m_executionType}, {keyPathOpenFoam, m_pathOpenFoam}, {keyBinParaview, m_binParaview}};
    for (const auto &setting : settings)
        lines.append(setting.first + Separator.equal + setting.second);
    lines << QString() << PatchesRule;
    for (const QString &role : rolesOfMesh())
        lines.append(role + Separator.equal + mapBoundaryName.value(role));
    return (lines.join(Separator.newLine) + Separator.newLine).toUtf8();
}

bool ProcessProject::createFileProject()
{
    // A file that reads so already is left as it is (and keeps its date).
    return writeProjectFile({}, {}, true) == ProjectFile::Outcome::Written;
}

ProjectFile::Outcome ProcessProject::writeProjectFile(const QList<QPair<QString, QString>> &keyValues,
                                                      const QStringList &removedWords, bool whole)
{
    m_projectFileError.clear();
    if (m_readOnly) {
        m_projectFileError = UserMsg.projectReadOnly;
        return ProjectFile::Outcome::Failed;
    }
    // Only what this window changes is written: a key whose value the file
    // held when read keeps the line another program may have changed since.
    // Lines removed first (the roles) are all set again.
    QList<QPair<QString, QString>> changed;
    for (const auto &keyValue : keyValues) {
        if (!removedWords.isEmpty() || !m_projectFile.holds(keyValue.first, keyValue.second))
            changed.append(keyValue);
    }
    if (changed.isEmpty() && removedWords.isEmpty() && !whole)
        return ProjectFile::Outcome::Written;
    const ProjectFile::Outcome outcome =
        m_projectFile.write(changed, removedWords, [this] { return wholeProjectFile(); }, &m_projectFileError, whole);
    if (outcome == ProjectFile::Outcome::Reloaded) {
        reloadProjectFile(true);
        m_projectFileError = UserMsg.changedOnDiskReloaded;
    }
    if (outcome != ProjectFile::Outcome::Overwritten)
        return outcome;
    // The other writer's lines stay in the file: the settings show them, so
    // that a later save does not take them for this window's changes.
    reloadProjectFile(false);
    return ProjectFile::Outcome::Written;
}

void ProcessProject::reloadProjectFile(bool editsDropped)
{
    // The case, not the file, says what mesh it is.
    const QString space = m_spaceMesh;
    const QString type = m_typeMesh;
    m_author.clear();
    m_email.clear();
    m_dateCreated.clear();
    m_description.clear();
    m_binParaview.clear();
    m_executionType = ExecTypeValues.serial;
    mapBoundaryName.clear();
    loadFileProject();
    m_spaceMesh = space;
    m_typeMesh = type;
    emit projectFileReadAgain(editsDropped);
}

void ProcessProject::loadFileProject()
{
    m_openFoamAwaitingConsent.clear();
    const QStringList settings = {keyAuthor,      keyEmail,         keyDateCreated,
                                  keyDescription, keySpaceMesh,     keyTypeMesh,
                                  keyExecutionType, keyPathOpenFoam, keyBinParaview};
    const QList<QPair<QString, QString>> entries =
        m_projectFile.read(NameProgram + Separator.blank + StringVersion, settings);
    QStringList cutKeys;
    for (const auto &entry : entries) {
        const QString &key = entry.first;
        QString value = entry.second;
        // No setting needs more; a longer one would hold the window up where it is shown.
        if (value.size() > MaximumValueLength) {
            // Never between the two halves of a character.
            value.truncate(value.at(MaximumValueLength - 1).isHighSurrogate() ? MaximumValueLength - 1
                                                                              : MaximumValueLength);
            // A line that is no setting is not read: nothing of it is lost.
            const QString quoted = QLatin1Char('"') + key + QLatin1Char('"');
            if ((settings.contains(key) || RoleKeys.contains(key)) && !cutKeys.contains(quoted))
                cutKeys.append(quoted);
        }
        if (key == keyAuthor)
            loadAuthor(value, false);
        else if (key == keyEmail)
            loadEmail(value, false);
        else if (key == keyDateCreated)
            loadDateCreated(value, false);
        else if (key == keyDescription)
            loadDescription(value, false);
        else if (key == keySpaceMesh)
            loadSpaceMesh(value, false);
        else if (key == keyTypeMesh)
            loadTypeMesh(value, false);
        else if (key == keyExecutionType)
            loadExecutionType(value, false);
        else if (key == keyPathOpenFoam)
            loadPathOpenFoam(value, false);
        else if (key == keyBinParaview)
            loadBinParaview(value, false);
        else if (RoleKeys.contains(key))
            loadMapBoundaryName(key, value, false);
    }
    // One box for the whole file, each key named once.
    if (cutKeys.size() == 1)
        support.msgWarning(UserMsg.projectValueCut.arg(cutKeys.first()).arg(MaximumValueLength));
    else if (!cutKeys.isEmpty())
        support.msgWarning(UserMsg.projectValuesCut.arg(cutKeys.join(QStringLiteral(", "))).arg(MaximumValueLength));
}

QString ProcessProject::projectFileDamage() const
{
    if (m_projectFile.damage().isEmpty())
        return QString();
    return QStringLiteral("The project file ") + m_pathFileProject + QStringLiteral(" was not read whole: ")
           + m_projectFile.damage()
           + QStringLiteral(". What it lacks has its default value here; nothing is written to the file until a "
                            "save, which writes it whole again.");
}

bool ProcessProject::saveVarFile(const QString &value, const QString &key)
{
    return writeProjectFile({{key, value}}) == ProjectFile::Outcome::Written;
}

QString ProcessProject::takeProjectFileReport()
{
    if (m_projectFileError.isEmpty())
        return QString();
    const QString line = UserMsg.fileNotSaved + Separator.blank + m_pathFileProject + QStringLiteral(": ")
                         + m_projectFileError + Separator.newLine;
    m_projectFileError.clear();
    return line;
}

void ProcessProject::saveVarFile(int number, const QString &key, bool asCheckState)
{
    if (!asCheckState) {
        saveVarFile(QString::number(number), key);
        return;
    }
    if (number == Qt::Checked)
        saveVarFile(QStringLiteral("1"), key);
    else if (number == Qt::Unchecked)
        saveVarFile(QStringLiteral("0"), key);
}

QString ProcessProject::readVarFileString(const QString &key) const
{
    return file.readVarFileString(m_pathFileProject, key);
}

Qt::CheckState ProcessProject::readVarFileCheckState(const QString &key) const
{
    return file.readVarFileCheckState(m_pathFileProject, key);
}

// --- patch roles ---------------------------------------------------------------

bool ProcessProject::setMapBoundaryName(const QStringList &roles, const QStringList &patches)
{
    mapBoundaryName.clear();
    QList<QPair<QString, QString>> lines;
    for (int i = 0; i < roles.size(); ++i) {
        loadMapBoundaryName(roles.at(i), patches.value(i), false);
        if (mapBoundaryName.contains(roles.at(i)))
            lines.append({roles.at(i), mapBoundaryName.value(roles.at(i))});
    }
    // The role lines go in one write: a failed one leaves the file as it was,
    // and the map holds the new roles for the caller to write again.
    return writeProjectFile(lines, RoleWords) == ProjectFile::Outcome::Written;
}

bool ProcessProject::setMapBoundaryName_static(const QString &inlet, const QString &outlet, const QString &front,
                                               const QString &back, const QString &bottom, const QString &top)
{
    return setMapBoundaryName(StaticRoles, {inlet, outlet, front, back, bottom, top});
}

bool ProcessProject::setMapBoundaryName_dynamic(const QString &inlet, const QString &outlet, const QString &front1,
                                                const QString &front2, const QString &back1, const QString &back2,
                                                const QString &bottom1, const QString &bottom2, const QString &top1,
                                                const QString &top2)
{
    return setMapBoundaryName(DynamicRoles,
                              {inlet, outlet, front1, front2, back1, back2, bottom1, bottom2, top1, top2});
}

QString ProcessProject::getValueFront() const
{
    if (m_typeMesh == TypeMeshValues.staticMesh)
        return mapBoundaryName.value(BoundaryName.front);
    const QString front1 = mapBoundaryName.value(QStringLiteral("front1"));
    return front1 == mapBoundaryName.value(QStringLiteral("front2")) ? front1 : QString();
}

QString ProcessProject::getValueBack() const
{
    if (m_typeMesh == TypeMeshValues.staticMesh)
        return mapBoundaryName.value(BoundaryName.back);
    const QString back1 = mapBoundaryName.value(QStringLiteral("back1"));
    return back1 == mapBoundaryName.value(QStringLiteral("back2")) ? back1 : QString();
}

bool ProcessProject::isEmptyMapBoundary() const
{
    if (mapBoundaryName.isEmpty())
        return true;
    const QStringList roles = rolesOfMesh();
    return std::any_of(roles.cbegin(), roles.cend(),
                       [this](const QString &role) { return mapBoundaryName.value(role).isEmpty(); });
}

QStringList ProcessProject::patchesOfRoles(const QString &word) const
{
    QStringList patches;
    for (const QString &role : rolesOfMesh()) {
        const QString patch = mapBoundaryName.value(role);
        if (role.startsWith(word) && !patch.isEmpty())
            patches.append(patch);
    }
    return patches;
}

QStringList ProcessProject::frontBackPatches() const
{
    return patchesOfRoles(BoundaryName.front) + patchesOfRoles(BoundaryName.back);
}

// --- one writer per project --------------------------------------------------------

ProjectLock::Claim ProcessProject::claimWriting()
{
    if (!m_lock)
        m_lock = std::make_unique<ProjectLock>(m_pathGlobalProject);
    return m_lock->claim();
}

ProjectLock::Claim ProcessProject::takeOverWriting()
{
    if (!m_lock)
        return claimWriting();
    return m_lock->takeOver();
}

QString ProcessProject::writingHolder() const
{
    return m_lock ? m_lock->holder() : QString();
}

QString ProcessProject::writingFound() const
{
    return m_lock ? m_lock->found() : QString();
}

QString ProcessProject::writingReason() const
{
    return m_lock ? m_lock->reason() : QString();
}

void ProcessProject::takeWritingFrom(ProcessProject &previous)
{
    if (previous.m_pathGlobalProject == m_pathGlobalProject && previous.holdsWriting())
        m_lock = std::move(previous.m_lock);
}

void ProcessProject::setReadOnly(bool readOnly, const QString &why, const QString &remedy)
{
    m_readOnly = readOnly;
    m_readOnlyWhy = readOnly ? why : QString();
    m_readOnlyRemedy = readOnly ? remedy : QString();
    // Every case file below the model refuses to write, also one made later.
    setProperty(ClassFileText::readOnlyProperty, QVariant(readOnly));
}

QString ProcessProject::readOnlyMessage() const
{
    QString text = UserMsg.readOnlyNothingWritten;
    if (!m_readOnlyWhy.isEmpty())
        text += QStringLiteral(": ") + m_readOnlyWhy;
    text += QStringLiteral(". ") + UserMsg.nothingWrittenHere;
    if (!m_readOnlyRemedy.isEmpty())
        text += QLatin1Char(' ') + m_readOnlyRemedy;
    return text;
}

bool ProcessProject::refusedReadOnly() const
{
    if (!m_readOnly)
        return false;
    support.msgError(readOnlyMessage());
    return true;
}

bool ProcessProject::refusedByRecord() const
{
    const QString standing = RunningStep::standing(m_pathGlobalProject);
    if (standing.isEmpty())
        return false;
    support.msgError(standing);
    return true;
}

// --- recent projects -------------------------------------------------------------

QStringList ProcessProject::loadRecentProject(const QString &path)
{
    // From the newest entry back, each project once, until the list is full.
    const QStringList lines = MyFile().readFile(path);
    QStringList newestFirst;
    QSet<QString> listed;
    for (auto line = lines.crbegin(); line != lines.crend() && newestFirst.size() < MaximumRecentProjects; ++line) {
        if (!isRecentEntry(*line))
            continue;
        const QString key = recentKey(*line);
        if (listed.contains(key))
            continue;
        listed.insert(key);
        newestFirst.append(*line);
    }
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

void ProcessProject::writeRecentProject(const QString &path) const
{
    // A list that exists but cannot be read is left alone rather than replaced.
    if (QFileInfo::exists(path) && !QFileInfo(path).isReadable())
        return;
    QStringList lines = loadRecentProject(path);
    const QString me = recentKey(m_pathFileProject);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&me](const QString &line) { return recentKey(line) == me; }),
                lines.end());
    lines.append(m_pathFileProject);
    while (lines.size() > MaximumRecentProjects)
        lines.removeFirst();
    file.saveFile(path, lines);
}

void ProcessProject::deleteRecentProject(const QString &path, const QString &entry)
{
    if (!QFileInfo(path).isReadable())
        return;
    QStringList lines = loadRecentProject(path);
    const QString removed = recentKey(entry);
    const auto kept = std::remove_if(lines.begin(), lines.end(),
                                     [&removed](const QString &line) { return recentKey(line) == removed; });
    if (kept == lines.end())
        return;
    lines.erase(kept, lines.end());
    MyFile().saveFile(path, lines);
}
