#pragma once
// A private tmpfs for provoking write failures as root: tiny (a full disk) or read-only.
// Unmounted when the guard goes, however the test ends.
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>

class TmpfsMount {
public:
    // Mounts a tmpfs of `size` (such as "12k") on dir, which is created if missing.
    TmpfsMount(const QString& dir, const QByteArray& size) : dir_(QDir(dir).absolutePath()) {
        QDir().mkpath(dir_);
        const QByteArray options = "size=" + size + ",mode=0755";
        mounted_ =
            ::mount("tmpfs", path(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
        error_ = mounted_ ? 0 : errno;
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(path(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    // Why the mount failed, for the skip message.
    QByteArray why() const {
        return "mounting a tmpfs is not permitted here (" + QByteArray(std::strerror(error_)) +
               "); run the tests as root where mount is allowed";
    }
    bool remountReadOnly() {
        return ::mount("tmpfs", path(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                       nullptr) == 0;
    }
    // Fills the file system to the last byte with a file of this name.
    bool fill(const QString& name = QStringLiteral("filler")) const {
        QFile filler(QDir(dir_).filePath(name));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        for (qint64 rest = 511; rest > 0; rest /= 2)
            while (filler.write(block.left(rest)) == rest) {
            }
        return true;
    }

private:
    const char* path() const {
        pathBytes_ = QFile::encodeName(dir_);
        return pathBytes_.constData();
    }

    QString dir_;
    mutable QByteArray pathBytes_;
    bool mounted_ = false;
    int error_ = 0;
};
