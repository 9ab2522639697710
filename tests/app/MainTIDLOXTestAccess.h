#pragma once

#include "FileBoundary.h"
#include "MainTIDLOX.h"
#include "ProcessProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <memory>

/// What the window tests need beyond the window's widgets: a shown, active
/// window with its own recent-projects file, a project opened in it as a
/// project open leaves the window, and the window's project-side members.
struct MainTIDLOXTestAccess
{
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
        if (window.project != project)
            delete window.project;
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
