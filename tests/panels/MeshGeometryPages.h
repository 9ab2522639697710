#pragma once

// The Mesh panel's snappyHexMeshDict pages on a new project, as the Mesh
// page suites drive them: the user's STL files picked in the file dialog
// from a folder of their own, the level rows, the dictionary as written.

#include "BoxStl.h"
#include "DataViewer.h"
#include "FileChooserRecorder.h"
#include "GoldenFile.h"
#include "FileSnappyHexMeshDict.h"
#include "Mesh.h"
#include "MeshPageKit.h"
#include "MyTree.h"
#include "ProcessProject.h"

#include <QTemporaryDir>
#include <QTextBrowser>

namespace MeshGeometryPages {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/Mesh/");

// A new project with the Mesh panel; the user's STL files come from another folder.
struct Pages
{
    Pages()
    {
        ready = f.createProject();
        mesh = f.makePanel<Mesh>();
    }

    bool openGeometry()
    {
        f.showPage(mesh->createForm_ImportGeometry(f.viewer));
        return f.pageTree() != nullptr;
    }
    bool openRefinement()
    {
        f.showPage(mesh->createForm_Refinement(f.viewer));
        return f.pageTree() != nullptr;
    }
    /// A box STL named \a name in the user's folder; its path.
    QString userStl(const QString &name, double x0, double x1)
    {
        const QString path = QDir(elsewhere.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        return GoldenFile::write(path, boxStl(x0, 0.2, 0.1, x1, 0.8, 0.6)) ? path : QString();
    }
    /// Add Row with \a path picked in the file dialog.
    bool import(const QString &path)
    {
        files.answer(path);
        return f.clickRowButton(QStringLiteral("Add Row"));
    }
    QString triSurface() const { return f.path("constant/triSurface"); }
    QString dict() const { return f.read("system/snappyHexMeshDict"); }
    bool marked(const QPushButton *rowButton) const { return rowButton->text().contains(KeySave); }
    QTreeWidgetItem *level(int surface, int which) const
    {
        return f.pageTree()->topLevelItem(surface)->child(which);
    }
    QString lastLog() const { return f.ui->txtBrowserLog->toPlainText().trimmed().section('\n', -1); }

    PanelFixture f;
    FileChooserRecorder files;
    QTemporaryDir elsewhere;
    Mesh *mesh = nullptr;
    bool ready = false;
};

inline QString rowLine(const PanelFixture &f, const QString &name, int occurrence = 0)
{
    for (const QString &line : f.dumpPage().split('\n')) {
        if (line.trimmed().startsWith(name + " |") && occurrence-- == 0)
            return line.trimmed();
    }
    return QString();
}

} // namespace MeshGeometryPages
