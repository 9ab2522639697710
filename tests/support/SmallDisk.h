#pragma once

#include <QByteArray>
#include <QFile>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

/// A file system of its own, of \a bytes, on a temporary folder while
/// alive: a disk a test can fill up. It is mounted only in a mount namespace
/// of the test's own (the suite is declared OWN_MOUNTS), so no other process
/// sees it and it goes with the test whatever happens; isMounted() is false
/// where the system allows none, and the test falls back on a limit on the
/// file size (FileSizeLimit).
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes)
    {
        if (qgetenv("TIDLOX_OWN_MOUNTS") != "1" || !m_folder.isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = ::mount("tidlox-small-disk", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0,
                            options.constData())
                    == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    /// Mounts it again read only, as a disk mounted so (or remounted so by
    /// the system after an error): every write fails with EROFS.
    bool makeReadOnly()
    {
        return m_mounted
               && ::mount(nullptr, QFile::encodeName(m_folder.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                          nullptr)
                      == 0;
    }
    QString path() const { return m_folder.path(); }
    qint64 freeBytes() const
    {
        QStorageInfo disk(m_folder.path());
        disk.refresh();
        return disk.bytesAvailable();
    }
    /// Writes a filler file until only about \a left bytes stay free.
    bool fillUntil(qint64 left)
    {
        QFile filler(m_folder.path() + QStringLiteral("/filler") + QString::number(++m_fillers));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const qint64 fill = freeBytes() - left;
        return fill <= 0 || (filler.write(QByteArray(int(fill), 'x')) == fill && filler.flush());
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    int m_fillers = 0;
};
