/*
 * Lets the user pick which mesh patch plays each boundary role, one combo box per role in a tree,
 * and writes the choice to the project. The constructor builds six rows for a static mesh, or ten
 * for a dynamic one, in which front, back, bottom and top each come as a pair. Each combo change
 * is checked at once against the other rows, and a patch used too often is reset to the
 * placeholder. OK reads the rows in their order into the matching roles. It writes the map, then
 * refreshes the mesh's boundary, and closes only once the map is written.
 */
#include "NamePatchesWindow.h"

#include "FileBoundary.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each row's icon; the dynamic layout gives both rows of a pair the same one.
const QString IconInlet = QStringLiteral(":/Resources/viewInletBlack.png");
const QString IconOutlet = QStringLiteral(":/Resources/viewOutletBlack.png");
const QString IconFront = QStringLiteral(":/Resources/viewFrontBlack.png");
const QString IconBack = QStringLiteral(":/Resources/viewBackBlack.png");
const QString IconBottom = QStringLiteral(":/Resources/viewBottomBlack.png");
const QString IconTop = QStringLiteral(":/Resources/viewTopBlack.png");

// The rows of a static mesh's front and back.
const int FrontRow = 2;
// Indices into rowPatches() for the static layout, whose order is inlet, outlet, front, back,
// bottom, top.
const int BackRow = 3;

// Patches that any number of rows may hold: the placeholder and the sides patch never count as a
// conflict.
bool alwaysAccepted(const QString &patch)
{
    return patch == CboStringDefault || patch == BoundaryName.sides;
}

} // namespace

// The mesh type is read once here. With no project it is empty, so no rows are built and OK only
// closes the window.
NamePatchesWindow::NamePatchesWindow(ProcessProject *project, const QPalette &palette)
    : project(project)
    , typeMesh(project ? project->typeMesh() : QString())
{
    setObjectName(ObjectNames.subWindowsNamePatches);
    setWindowTitle(tr("Set Name Patches"));
    setPalette(palette);
    setMinimumSize(300, 280);
    // Closing the main window ends the application even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *central = new QWidget;
    auto *box = new QVBoxLayout(central);
    auto *title = new QLabel(QStringLiteral(" Set Name Patches "));
    title->setAlignment(Qt::AlignHCenter);
    box->addWidget(title);
    createBodyNamePatches(box);
    createBtnNamePatches(box);
    setCentralWidget(central);
}

void NamePatchesWindow::createBodyNamePatches(QVBoxLayout *box)
{
    treeNamePatches = tree.createTree(ObjectNames.treeNamePatches, {DataTree.nameLabel, DataTree.valueLabel});
    // Any other mesh type leaves the tree with no rows.
    if (typeMesh == TypeMeshValues.staticMesh)
        bodyNamePatches_Static(treeNamePatches);
    else if (typeMesh == TypeMeshValues.dynamicMesh)
        bodyNamePatches_Dynamic(treeNamePatches);
    treeNamePatches->resizeColumnToContents(DataTree.name);
    // Tall enough to show every role without scrolling.
    const int rows = treeNamePatches->topLevelItemCount();
    // Header plus rows times the first row's height plus both frame edges; for example 6 rows of
    // 24 px, a 25 px header and a 1 px frame give 25 + 144 + 2 = 171.
    treeNamePatches->setMinimumHeight(treeNamePatches->header()->sizeHint().height()
                                      + rows * treeNamePatches->sizeHintForRow(0)
                                      + 2 * treeNamePatches->frameWidth());
    box->addWidget(treeNamePatches);
}

void NamePatchesWindow::bodyNamePatches_Static(QTreeWidget *tree)
{
    addRows(tree,
            {BoundaryName.inlet, BoundaryName.outlet, BoundaryName.front, BoundaryName.back, BoundaryName.bottom,
             BoundaryName.top},
            {IconInlet, IconOutlet, IconFront, IconBack, IconBottom, IconTop});
}

void NamePatchesWindow::bodyNamePatches_Dynamic(QTreeWidget *tree)
{
    // This order (inlet, outlet, front1, front2, back1, back2, …) must match the pointer list in
    // getNamePatchesValues_Dynamic, which assigns by row index.
    QStringList roles{BoundaryName.inlet, BoundaryName.outlet};
    QStringList icons{IconInlet, IconOutlet};
    const QList<QPair<QString, QString>> pairs = {{BoundaryName.front, IconFront},
                                                  {BoundaryName.back, IconBack},
                                                  {BoundaryName.bottom, IconBottom},
                                                  {BoundaryName.top, IconTop}};
    for (const auto &pair : pairs) {
        roles << pair.first + QStringLiteral("1") << pair.first + QStringLiteral("2");
        icons << pair.second << pair.second;
    }
    addRows(tree, roles, icons);
}

// Each row offers "-- Select --" and the mesh's patches in file order, showing
// the role's stored patch while the boundary still has it.
void NamePatchesWindow::addRows(QTreeWidget *tree, const QStringList &roles, const QStringList &icons)
{
    if (!project)
        return;
    // With no boundary file the placeholder is the only choice, so OK is refused as long as the
    // rows stay that way.
    const QStringList choices =
        QStringList(CboStringDefault) + (project->boundary ? project->boundary->LstNameBoundary() : QStringList());
    for (int i = 0; i < roles.size(); ++i) {
        // A role with no stored patch yields an empty string here.
        const QString current = project->mapBoundaryName.value(roles.at(i));
        QComboBox *combo = this->tree.createItemPatches(tree, roles.at(i), current, choices, QIcon(icons.at(i)));
        // Connected after the combo is built, so setting the stored patch while creating the row
        // is not checked.
        connect(combo, &QComboBox::currentTextChanged, this, &NamePatchesWindow::indexChanged_namePatches);
    }
}

void NamePatchesWindow::createBtnNamePatches(QVBoxLayout *box)
{
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    auto *ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("btnOk_NamePatches"));
    auto *cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel_NamePatches"));
    row->addWidget(ok);
    row->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &NamePatchesWindow::on_btnOk_NamePatches_clicked);
    connect(cancel, &QPushButton::clicked, this, &NamePatchesWindow::on_btnCancel_NamePatches_clicked);
    box->addWidget(buttons);
}

QStringList NamePatchesWindow::rowPatches() const
{
    QStringList patches;
    for (int i = 0; i < treeNamePatches->topLevelItemCount(); ++i) {
        // A row without a combo reads as the placeholder, so it counts as unassigned.
        const auto *combo =
            qobject_cast<QComboBox *>(treeNamePatches->itemWidget(treeNamePatches->topLevelItem(i), DataTree.units));
        patches.append(combo ? combo->currentText() : CboStringDefault);
    }
    return patches;
}

void NamePatchesWindow::getNamePatchesValues_Static(QString &inlet, QString &outlet, QString &front, QString &back,
                                                    QString &bottom, QString &top) const
{
    assignInRowOrder({&inlet, &outlet, &front, &back, &bottom, &top});
}

void NamePatchesWindow::getNamePatchesValues_Dynamic(QString &inlet, QString &outlet, QString &front1,
                                                     QString &front2, QString &back1, QString &back2,
                                                     QString &bottom1, QString &bottom2, QString &top1,
                                                     QString &top2) const
{
    assignInRowOrder({&inlet, &outlet, &front1, &front2, &back1, &back2, &bottom1, &bottom2, &top1, &top2});
}

void NamePatchesWindow::assignInRowOrder(const QList<QString *> &values) const
{
    const QStringList patches = rowPatches();
    // Missing rows yield the placeholder, which allAssigned then rejects.
    for (int i = 0; i < values.size(); ++i)
        *values.at(i) = patches.value(i, CboStringDefault);
}

bool NamePatchesWindow::checkNamePatches_Static(const QString &patch) const
{
    if (alwaysAccepted(patch))
        return false;
    // A 2D case often has one patch for both sides (frontAndBack): front and
    // back are a pair, as each pair of a dynamic mesh is.
    QStringList patches = rowPatches();
    // When front and back hold the same patch, one copy is dropped: with both on "frontAndBack"
    // the count is 1 and the choice stands. A third row holding it still gives 2 and is refused.
    if (patches.value(FrontRow) == patch && patches.value(BackRow) == patch)
        patches.removeAt(BackRow);
    return patches.count(patch) > 1;
}

bool NamePatchesWindow::checkNamePatches_Dynamic(const QString &patch) const
{
    if (alwaysAccepted(patch))
        return false;
    const QStringList patches = rowPatches();
    const bool inletOrOutlet = patches.value(0) == patch || patches.value(1) == patch;
    // A patch may sit on up to two rows, but only one if the inlet or outlet holds it. bottom1 =
    // bottom2 = "floor" gives 2 > 2, which is false, so it is kept; adding the inlet to "floor"
    // gives 3 > 1, so it is refused.
    return patches.count(patch) > (inletOrOutlet ? 1 : 2);
}

bool NamePatchesWindow::checkNamePatches_CurrentIndexChanged(const QString &patch) const
{
    if (typeMesh == TypeMeshValues.staticMesh)
        return checkNamePatches_Static(patch);
    if (typeMesh == TypeMeshValues.dynamicMesh)
        return checkNamePatches_Dynamic(patch);
    // An unknown mesh type never reports a conflict.
    return false;
}

void NamePatchesWindow::indexChanged_namePatches(const QString &patch)
{
    // sender() is the combo whose text just changed; anything else is ignored.
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo || !checkNamePatches_CurrentIndexChanged(patch))
        return;
    support.msgError(patch + UserMsg.assignedMoreThanOnce);
    // This emits currentTextChanged again with the placeholder, which alwaysAccepted lets through,
    // so the reset does not loop.
    combo->setCurrentText(CboStringDefault);
}

void NamePatchesWindow::on_btnOk_NamePatches_clicked()
{
    if (!project) {
        close();
        return;
    }
    // For any other mesh type OK does nothing and the window stays open.
    if (typeMesh == TypeMeshValues.staticMesh)
        okNamePatches_Static();
    else if (typeMesh == TypeMeshValues.dynamicMesh)
        okNamePatches_Dynamic();
}

void NamePatchesWindow::on_btnCancel_NamePatches_clicked()
{
    close();
}

bool NamePatchesWindow::allAssigned(const QStringList &patches) const
{
    // Any row still on the placeholder leaves a role without a patch. The window stays open so the
    // user can finish.
    if (!patches.contains(CboStringDefault))
        return true;
    support.msgError(UserMsg.missingPatch);
    return false;
}

void NamePatchesWindow::okNamePatches_Static()
{
    QString inlet, outlet, front, back, bottom, top;
    getNamePatchesValues_Static(inlet, outlet, front, back, bottom, top);
    if (!allAssigned({inlet, outlet, front, back, bottom, top}))
        return;
    // The map is written before the boundary is refreshed, so the refresh works from the new
    // roles.
    if (!rolesWritten(project->setMapBoundaryName_static(inlet, outlet, front, back, bottom, top)))
        return;
    applyRolesToMesh();
    close();
}

void NamePatchesWindow::okNamePatches_Dynamic()
{
    QString inlet, outlet, front1, front2, back1, back2, bottom1, bottom2, top1, top2;
    getNamePatchesValues_Dynamic(inlet, outlet, front1, front2, back1, back2, bottom1, bottom2, top1, top2);
    if (!allAssigned({inlet, outlet, front1, front2, back1, back2, bottom1, bottom2, top1, top2}))
        return;
    if (!rolesWritten(project->setMapBoundaryName_dynamic(inlet, outlet, front1, front2, back1, back2, bottom1,
                                                          bottom2, top1, top2)))
        return;
    applyRolesToMesh();
    close();
}

bool NamePatchesWindow::rolesWritten(bool written)
{
    if (written)
        return true;
    // The window stays open, so OK can write the roles once there is room.
    support.msgError(project->takeProjectFileReport().trimmed());
    return false;
}

void NamePatchesWindow::applyRolesToMesh()
{
    // The mesh exists already (the dialog lists its patches): on a 2D project
    // front and back become "empty" now, as blockMesh would make them, so the
    // case runs without meshing again.
    QString written;
    // The refresh reports what it wrote through the argument and returns a failure message. Both
    // are passed on, and the window still closes because the roles are already saved.
    const QString failed = project->refreshBoundary(&written);
    if (!written.isEmpty())
        emit logged(written);
    if (!failed.isEmpty())
        support.msgError(failed.trimmed());
}
