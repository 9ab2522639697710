/*
 * Makes a temporary folder holding the subfolders a case needs, keeps it on disk and logs its path
 * when the test function failed, and reads and writes its files as text by relative path.
 */
#include "CaseFolder.h"

#include "GoldenFile.h"

#include <QDebug>
#include <QtTest>

CaseFolder::CaseFolder()
{
    m_valid = m_dir.isValid();
    // Each mkpath runs only while all earlier ones succeeded, so one failure leaves the folder
    // invalid.
    for (const char *folder : {"system", "constant/polyMesh", "constant/triSurface", "0", "0.orig"})
        m_valid = m_valid && QDir(m_dir.path()).mkpath(QString::fromLatin1(folder));
}

CaseFolder::~CaseFolder()
{
    const bool failed = QTest::currentTestFailed();
    m_dir.setAutoRemove(!failed);
    if (failed)
        qInfo().noquote() << "case folder kept:" << m_dir.path();
}

bool CaseFolder::write(const QString &relative, const QString &text) const
{
    return GoldenFile::write(filePath(relative), text);
}

QString CaseFolder::read(const QString &relative) const
{
    return GoldenFile::read(filePath(relative));
}
