#pragma once

// What the Numerical Setup suites share: a project with the panel, its pages
// opened by index as the workflow rows open them, and the mesh's boundary
// file written by hand where no blockMesh runs.

#include "FileBoundary.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "NumericalSetup.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "SupportFunctions.h"

#include <QComboBox>
#include <QDir>
#include <QLayout>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <QtTest>

namespace NumericalSetupKit {

using Patches = QList<QPair<QString, QString>>;

/// A 2D flume: fronts and backs "empty".
inline Patches flume2D()
{
    return {{"inlet", "patch"}, {"outlet", "patch"}, {"front", "empty"},
            {"back", "empty"},  {"bottom", "wall"},  {"top", "patch"}};
}

/// A paddle flume of two blocks.
inline Patches dynamicFlume()
{
    return {{"inlet", "wall"},   {"outlet", "patch"}, {"front1", "empty"}, {"front2", "empty"}, {"back1", "empty"},
            {"back2", "empty"},  {"bottom1", "wall"}, {"bottom2", "wall"}, {"top1", "patch"},  {"top2", "patch"}};
}

/// A polyMesh boundary file naming \a patches (ten faces each).
inline QString boundaryText(const Patches &patches)
{
    QString text = "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       polyBoundaryMesh;\n"
                   "    location    \"constant/polyMesh\";\n    object      boundary;\n}\n"
                   "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //\n\n"
                   + QString::number(patches.size()) + "\n(\n";
    int start = 100;
    for (const auto &patch : patches) {
        text += "    " + patch.first + "\n    {\n        type            " + patch.second + ";\n";
        if (patch.second != "patch")
            text += "        inGroups        1(" + patch.second + ");\n";
        text += "        nFaces          10;\n        startFace       " + QString::number(start) + ";\n    }\n";
        start += 10;
    }
    return text + ")\n";
}

/// The page index's builder, as the workflow row of that page calls it.
inline QLayout *buildPage(NumericalSetup *setup, int index, PanelFixture &f)
{
    switch (index) {
    case 6: return setup->createForm_FluidsProp();
    case 7: return setup->createForm_Gravity();
    case 8: return setup->createForm_WaveProp();
    case 9: return setup->createForm_DynamicMeshDict();
    case 10: return setup->createForm_Turbulence();
    case 11: return setup->createForm_Porous(f.viewer, f.ui->chkPorous);
    case 12: return setup->createForm_Mangroves();
    case 13: return setup->createForm_InitFields(f.viewer);
    case 14: return setup->createForm_FvSchemes();
    case 15: return setup->createForm_FvSolution();
    default: return nullptr;
    }
}

/// The row button of page \a index.
inline QPushButton *rowButtonOf(const Ui::MainTIDLOX *ui, int index)
{
    switch (index) {
    case 6: return ui->btnFluidProp;
    case 7: return ui->btnGravity;
    case 8: return ui->btnWaveProp;
    case 9: return ui->btnDynamicMeshDict;
    case 10: return ui->btnTurb;
    case 11: return ui->btnPorous;
    case 12: return ui->btnMangroves;
    case 13: return ui->btnInitFields;
    case 14: return ui->btnFvSchemes;
    case 15: return ui->btnFvSolution;
    default: return nullptr;
    }
}

/// A project with the Numerical Setup panel.
struct Setup
{
    /// A new project (nothing created when \a create is false).
    explicit Setup(bool create = true)
    {
        if (create)
            ready = f.createProject() && makePanel();
    }
    bool makePanel()
    {
        setup = f.makePanel<NumericalSetup>();
        return setup != nullptr;
    }
    /// Writes constant/polyMesh/boundary and reads it into the project, as a blockMesh would.
    bool mesh(const Patches &patches)
    {
        if (!GoldenFile::write(f.path("constant/polyMesh/boundary"), boundaryText(patches)))
            return false;
        f.project->refreshBoundary();
        return f.project->boundary && f.project->boundary->LstNameBoundary().size() == patches.size();
    }
    /// Opens page \a index; true when it shows a page tree.
    bool open(int index)
    {
        f.showPage(buildPage(setup, index, f));
        return f.pageTree() != nullptr;
    }
    /// Saves the open page by its own Save or, with \a saveAll, by Save All
    /// from page 7 (another page); \a report gets what the save reported.
    bool save(bool saveAll, QString &report)
    {
        if (saveAll) {
            if (!open(7))
                return false;
            report = setup->saveMarkedPages();
        } else {
            setup->saveRow();
            report = f.read("TIDlox.log");
        }
        return true;
    }
    static bool isMarked(const QPushButton *button) { return button->text().contains(KeySave); }
    bool isMarked(int index) const { return isMarked(rowButtonOf(f.ui, index)); }
    /// Takes the unsaved mark off page \a index's row button.
    void unmark(int index)
    {
        QPushButton *button = rowButtonOf(f.ui, index);
        button->setText(button->text().remove(" " + KeySave));
    }
    /// The open page's add list ("cboAdd"), one line: "add: a | b | c"; empty without one.
    QString addList() const
    {
        const QComboBox *list = f.ui->widgetInputData->findChild<QComboBox *>(ObjectNames.cboAdd);
        if (!list)
            return QString();
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return "add: " + items.join(" | ") + "\n";
    }
    /// Picks \a choice in the add list with the keyboard (none when empty) and clicks Add Row.
    bool addRow(const QString &choice = QString())
    {
        if (!choice.isEmpty() && !pickAdd(choice))
            return false;
        return f.clickRowButton("Add Row");
    }
    bool pickAdd(const QString &choice)
    {
        return f.pickByKeyboard(f.ui->widgetInputData->findChild<QComboBox *>(ObjectNames.cboAdd), choice);
    }
    bool removeRow() { return f.clickRowButton("Remove Row"); }
    /// The trimmed dump line of the row at \a rowPath ("air/rho").
    QString line(const QString &rowPath) const { return f.dumpLine(rowPath); }

    PanelFixture f;
    NumericalSetup *setup = nullptr;
    bool ready = false;
};

/// Save and Save All of the open page of \a rowButton whose tree could not
/// be built (no mesh yet): looked at, it is not marked; Save shows "The file
/// has not been saved." and marks nothing. Marked all the same (an edit of an
/// earlier session), Save All made on the gravity page after an edit there
/// shows no box, hides nothing and keeps its mark. \a file is written by neither.
inline void checkSavesOfUnbuiltPage(Setup &s, QPushButton *rowButton, const QString &file)
{
    QVERIFY(!Setup::isMarked(rowButton));
    s.f.messages.clear();
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! " + UserMsg.fileNotSaved));
    QVERIFY(!Setup::isMarked(rowButton));

    SupportFunctions().setTextPanelModify(rowButton, true, s.f.ui->dockWidgetBtns);
    s.f.messages.clear();
    s.f.ui->widgetInputData->setVisible(true);
    QVERIFY(s.open(7));
    QVERIFY(s.f.typeValue("gz", "-9.8"));
    const QString report = s.setup->saveMarkedPages();
    QCOMPARE(s.f.messages.texts(), QStringList());
    QVERIFY(s.f.ui->widgetInputData->isVisible());
    QVERIFY(Setup::isMarked(rowButton));
    QVERIFY(report.contains(UserMsg.fileNotSaved + "\n"));
    QVERIFY(!QFileInfo::exists(s.f.path(file)));
}

} // namespace NumericalSetupKit
