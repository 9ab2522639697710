#pragma once

#include "FileBoundary.h"
#include "MainTIDLOX.h"
#include "Mesh.h"
#include "NumericalSetup.h"
#include "NumericalSimulation.h"
#include "PostProcess.h"
#include "PreProcess.h"
#include "ProcessProject.h"
#include "MainTIDLOXForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

class DataViewer;

/// What the window tests need beyond the window's widgets: a shown, active
/// window with its own recent-projects file, a project opened in it as a
/// project open leaves the window, and the window's project-side members.
struct MainTIDLOXTestAccess
{
    /// Every page of the workflow tree that has a Save, top to bottom, by
    /// its row button's object name.
    static const QStringList &pageRows()
    {
        static const QStringList rows = {
            "btnBlockMesh",  "btnImpGeo",       "btnRefinement",    "btnCastellatedMeshControls",
            "btnExtrudeMesh", "btnPatches",     "btnFluidProp",     "btnGravity",
            "btnWaveProp",   "btnDynamicMeshDict", "btnTurb",       "btnPorous",
            "btnMangroves",  "btnInitFields",   "btnFvSchemes",     "btnFvSolution",
            "btnPrePunProbes", "btnPreLineProbes", "btnPreForces",  "btnPrePress",
            "btnParameters", "btnSimulation"};
        return rows;
    }

    /// A window opening \a projectFile (when given), shown and active; null
    /// when it never became active (its shortcuts would not work).
    static std::unique_ptr<MainTIDLOX> makeWindow(const QString &recentFile, const QString &projectFile = QString())
    {
        auto window = std::make_unique<MainTIDLOX>(projectFile, nullptr, recentFile);
        window->resize(1400, 900);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        // A project named at the start opens once the window shows.
        if (!QTest::qWaitFor([&] { return window->projectUntilShown.isEmpty(); }))
            return nullptr;
        return window;
    }

    /// A new project in \a folder (not existing yet), made and shown in
    /// \a window: start page hidden, project actions, tree, action bar and log
    /// shown, the action bar's project button named after the project.
    static ProcessProject *openProject(MainTIDLOX &window, const QString &folder)
    {
        auto *project = new ProcessProject(folder, &window);
        if (project->createProject() != 1) {
            delete project;
            return nullptr;
        }
        setProject(window, project);
        return project;
    }

    /// Replaces the window's project (the old one is deleted) and shows it.
    static void setProject(MainTIDLOX &window, ProcessProject *project)
    {
        if (window.project != project) {
            deletePanels(window);
            delete window.project;
        }
        window.project = project;
        for (const char *name : {"widgetOptInit", "lineHMainData"})
            window.findChild<QWidget *>(QLatin1String(name))->hide();
        window.setEnabledDefaultAPP(true);
        auto *button = window.findChild<QPushButton *>(QStringLiteral("btnNameProject"));
        button->setText(project->filenameProject());
        button->setToolTip(project->pathGlobalProject());
    }

    /// Opens the menu \a menuName from the menu bar and clicks its entry
    /// \a actionName, both with the mouse.
    static bool chooseMenuEntry(MainTIDLOX &window, const QString &menuName, const QString &actionName)
    {
        auto *bar = window.findChild<QMenuBar *>();
        auto *menu = window.findChild<QMenu *>(menuName);
        auto *action = window.findChild<QAction *>(actionName);
        if (!bar || !menu || !action)
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        return !menu->isVisible();
    }

    /// Runs the application's event loop, closes \a window from it and tells
    /// whether the loop then ended by itself (it is stopped after 5 s).
    static bool closeEndsTheApplication(MainTIDLOX &window)
    {
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        return QApplication::exec() == 0;
    }

    static QMainWindow *namePatchesWindow(const MainTIDLOX &window) { return window.namePatchesWindow; }
    static ProcessProject *project(const MainTIDLOX &window) { return window.project; }
    static DataViewer *viewer(const MainTIDLOX &window) { return window.viewer; }
    static Mesh *mesh(const MainTIDLOX &window) { return window.mesh; }
    static NumericalSetup *numericalSetup(const MainTIDLOX &window) { return window.numericalSetup; }
    static NumericalSimulation *numericalSimulation(const MainTIDLOX &window) { return window.numericalSimulation; }
    static PreProcess *preProcess(const MainTIDLOX &window) { return window.preProcess; }
    static PostProcess *postProcess(const MainTIDLOX &window) { return window.postProcess; }
    static Ui::MainTIDLOX *form(const MainTIDLOX &window) { return window.ui; }

    /// Installs \a layout as the page in the central area, as a row of the
    /// workflow tree does.
    static void showPage(MainTIDLOX &window, QLayout *layout)
    {
        window.elements.deleteWidget(window.ui->widgetInputData);
        if (layout)
            window.ui->widgetInputData->setLayout(layout);
        // A layout shows the widgets it takes into a shown parent from the event loop.
        QCoreApplication::processEvents();
    }
    /// Clicks the workflow row \a rowButton with the mouse, first opening its
    /// group by its header when the row is hidden. False when the row is
    /// missing, its group never finished growing, or it is hidden or disabled.
    static bool clickRow(MainTIDLOX &window, const QString &rowButton)
    {
        auto *row = window.findChild<QPushButton *>(rowButton);
        if (!row)
            return false;
        const QPair<const char *, const char *> groups[] = {{"btnMesh", "widget_Mesh_SubMenu"},
                                                            {"btnNumSetup", "widget_NumSetup_SubMenu"},
                                                            {"btnPreProcess", "widget_PreProcess_SubMenu"},
                                                            {"btnNumSim", "widget_NumSim_SubMenu"},
                                                            {"btnPostProcess", "widget_PostProcess_SubMenu"}};
        for (const auto &group : groups) {
            if (row->isVisible() || !window.findChild<QWidget *>(QLatin1String(group.second))->isAncestorOf(row))
                continue;
            QTest::mouseClick(window.findChild<QPushButton *>(QLatin1String(group.first)), Qt::LeftButton);
            // The group grows from the event loop.
            const auto *tree = window.findChild<QWidget *>(QStringLiteral("dockWidgetPanelOptions"));
            if (!QTest::qWaitFor([tree] { return !tree->findChild<QPropertyAnimation *>(); }, 5000))
                return false;
        }
        if (!row->isVisible() || !row->isEnabled())
            return false;
        QTest::mouseClick(row, Qt::LeftButton);
        // The page's layout shows the widgets it took from the event loop.
        QCoreApplication::processEvents();
        return true;
    }
    /// Picks \a patch in the patch-role dialog's row \a role as a user does:
    /// a click opens the list, the arrow keys walk to the patch and Return
    /// takes it (a click into the list so soon after it opened is ignored by
    /// the combo box). False when the row or the patch is missing; a choice
    /// the dialog refuses goes back to "-- Select --" as usual.
    static bool choosePatchRole(QTreeWidget *roles, const QString &role, const QString &patch)
    {
        QComboBox *combo = nullptr;
        for (int i = 0; roles && i < roles->topLevelItemCount(); ++i) {
            if (roles->topLevelItem(i)->text(0) == role)
                combo = qobject_cast<QComboBox *>(roles->itemWidget(roles->topLevelItem(i), 1));
        }
        const int index = combo ? combo->findText(patch) : -1;
        if (index < 0)
            return false;
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView *list = combo->view();
        if (!QTest::qWaitForWindowExposed(list->window()))
            return false;
        const int steps = index - combo->currentIndex();
        for (int step = 0; step < qAbs(steps); ++step)
            QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        return QTest::qWaitFor([list] { return !list->window()->isVisible(); }, 5000);
    }

    /// Where Load Tutorials looks for the toolbox's folder.
    static void setHomeFolder(MainTIDLOX &window, const QString &folder) { window.homeFolder = folder; }

    /// The next input dialog that opens gets \a text typed and OK clicked, or
    /// Cancel clicked when \a accept is false. Given up after 5 s.
    static void answerInputDialog(const QString &text, bool accept = true)
    {
        auto *poll = new QTimer;
        auto tries = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, [poll, tries, text, accept] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!dialog && ++*tries < 250)
                return;
            poll->stop();
            poll->deleteLater();
            if (!dialog)
                return;
            QTest::keyClicks(dialog->findChild<QLineEdit *>(), text);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        poll->start(20);
    }

    /// New Project by the mouse (the start page's button while it shows, else
    /// File > New Project): the name typed in its dialog, the folder
    /// \a parentFolder answered by \a files. True when a project named so is
    /// open afterwards.
    template <class Chooser>
    static bool newProjectByClicks(MainTIDLOX &window, Chooser &files, const QString &parentFolder,
                                   const QString &name)
    {
        files.answer(parentFolder);
        answerInputDialog(name);
        auto *start = window.findChild<QPushButton *>(QStringLiteral("btnOptionsStartNew"));
        if (start->isVisible())
            QTest::mouseClick(start, Qt::LeftButton);
        else if (!chooseMenuEntry(window, QStringLiteral("menuFile"), QStringLiteral("actionNew")))
            return false;
        return window.project && window.project->pathGlobalProject() == QDir(parentFolder).filePath(name);
    }

    /// The panels of the open project, made as a project open makes them (the
    /// window their parent; older ones deleted first), and the tree as the
    /// open leaves it: groups closed, the dynamic-mesh row hidden.
    static void makePanels(MainTIDLOX &window)
    {
        deletePanels(window);
        window.mesh = new Mesh(window.ui, window.project, &window);
        window.numericalSetup = new NumericalSetup(window.ui, window.project, &window);
        window.numericalSimulation = new NumericalSimulation(window.ui, window.project, &window);
        window.preProcess = new PreProcess(window.ui, window.project, &window);
        window.postProcess = new PostProcess(window.ui, window.project, &window);
        window.findChild<QWidget *>(QStringLiteral("btnDynamicMeshDict"))->hide();
        window.setCollapseSubMenu();
    }
    static void deletePanels(MainTIDLOX &window)
    {
        delete window.mesh;
        window.mesh = nullptr;
        delete window.numericalSetup;
        window.numericalSetup = nullptr;
        delete window.numericalSimulation;
        window.numericalSimulation = nullptr;
        delete window.preProcess;
        window.preProcess = nullptr;
        delete window.postProcess;
        window.postProcess = nullptr;
    }
    /// The window's panel named \a name ("Mesh", "NumSetup", "NumSim",
    /// "Preprocess", "Postprocess").
    static ClassProcess *panel(const MainTIDLOX &window, const QString &name)
    {
        if (name == QLatin1String("Mesh"))
            return window.mesh;
        if (name == QLatin1String("NumSetup"))
            return window.numericalSetup;
        if (name == QLatin1String("NumSim"))
            return window.numericalSimulation;
        if (name == QLatin1String("Preprocess"))
            return window.preProcess;
        if (name == QLatin1String("Postprocess"))
            return window.postProcess;
        return nullptr;
    }

    /// Writes constant/polyMesh/boundary of \a project with one patch per name,
    /// as blockMesh writes it, and loads it into the project's boundary object.
    static bool writeBoundary(ProcessProject &project, const QStringList &patches)
    {
        QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                      "    class       polyBoundaryMesh;\n    location    \"constant/polyMesh\";\n"
                                      "    object      boundary;\n}\n"
                                      "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //\n"
                                      "\n%1\n(\n")
                           .arg(patches.size());
        int start = 100;
        for (const QString &patch : patches) {
            text += QStringLiteral("    %1\n    {\n        type            patch;\n        nFaces          10;\n"
                                   "        startFace       %2;\n    }\n")
                        .arg(patch)
                        .arg(start);
            start += 10;
        }
        text += QStringLiteral(")\n");
        QFile file(project.boundary->path());
        if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(text.toUtf8());
        file.close();
        return project.boundary->load() == 0 && project.boundary->LstNameBoundary() == patches;
    }
};
