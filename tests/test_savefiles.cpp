// Saves at the file layer: through symbolic and hard links, modes under the umask, refusals
// and failures with their reasons (read-only, no permission, full disk, long names), and the
// sweep of temporaries a killed save left behind.
#include "files.h"
#include "gbkcodec.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace parvix;

// Lets SaveFault be a QTest data column, which otherFailuresNameTheirReason_data uses.
Q_DECLARE_METATYPE(SaveFault)

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// With followLinks false, the link itself is examined, which the S_ISLNK checks need. On failure
// st_mode is 0, so modeOf gives 0 and S_ISLNK is false.
struct stat statOf(const QString &path, bool followLinks = true)
{
    struct stat info {};
    const int result = followLinks ? ::stat(native(path).constData(), &info) : ::lstat(native(path).constData(), &info);
    if (result != 0)
        info.st_mode = 0;
    return info;
}

mode_t modeOf(const QString &path) { return statOf(path).st_mode & 07777; }

// The umask narrows the mode given to open, so the chmod afterwards sets the exact bits asked for.
// For example, 0666 stays 0666 even under umask 077.
void writeRaw(const QString &path, const QByteArray &bytes, mode_t mode = 0644)
{
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
    QCOMPARE(::chmod(native(path).constData(), mode), 0);
}

QStringList temporariesIn(const QString &folder)
{
    QStringList found;
    // Hidden lists the dot-named temporaries, and System also lists entries such as pipes and
    // dangling links.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isSaveTemporaryName(name.toStdString()))
            found << name;
    return found;
}

// Sets the umask while it lives.
class ScopedUmask {
public:
    // ::umask returns the mask it replaces, and the destructor puts that one back, so one test's
    // mask never reaches the next.
    explicit ScopedUmask(mode_t mask) : m_saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_saved); }

private:
    mode_t m_saved;
};

// Runs `body` in a child process that may not pass over permission bits nor give files away,
// as an ordinary user may not: for root the capabilities that let it are taken away, so the
// refusals are real.
// Returns what the body returned, or -1 when the child did not end normally.
int withoutOverridingPermissions(const std::function<int()> &body)
{
    // Runs in a forked child, so dropping capabilities touches only the child and the test process
    // keeps its own.
    const pid_t child = ::fork();
    if (child == 0) {
        // Version 3 of the capability interface uses two 32-bit words, hence data[2]. Each
        // capability number picks word number/32 and bit number%32; for example, CAP_DAC_OVERRIDE,
        // which is 1, is bit 1 of word 0.
        __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] {};
        if (::syscall(SYS_capget, &header, data) != 0)
            ::_exit(100);
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER, CAP_CHOWN}) {
            // Clears permitted as well as effective, so the child cannot raise these capabilities
            // again.
            data[capability / 32].effective &= ~(1u << (capability % 32));
            data[capability / 32].permitted &= ~(1u << (capability % 32));
        }
        if (::syscall(SYS_capset, &header, data) != 0)
            ::_exit(101);
        ::_exit(body());
    }
    int status = 0;
    // Returns -1 when fork failed, waitpid failed or the child ended by a signal. Otherwise only
    // the low 8 bits of body's result come back, so body returns small values such as a SaveFault
    // number.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

class TestSaveFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Qt runs init before each test function, so every test starts from an empty folder at the
    // same path.
    void init()
    {
        // A fresh folder per test, so temporaries and names of one test never meet another's.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    void aSymbolicLinkIsSavedThroughToItsTarget_data()
    {
        QTest::addColumn<QByteArray>("link");     // what the link holds
        QTest::addColumn<QString>("target");      // the file it ends at, in the test folder
        QTest::newRow("relative") << QByteArray("real.cpp") << "real.cpp";
        // The empty link is filled in at run time with the target's absolute path.
        QTest::newRow("absolute") << QByteArray() << "real.cpp";
        QTest::newRow("into a folder") << QByteArray("sub/real.cpp") << "sub/real.cpp";
        // hop.cpp is made a link to real.cpp, so link.cpp reaches real.cpp through two links.
        QTest::newRow("through a second link") << QByteArray("hop.cpp") << "real.cpp";
    }
    void aSymbolicLinkIsSavedThroughToItsTarget()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, target);
        QVERIFY(QDir().mkpath(path("sub")));
        writeRaw(path(target), "old text", 0640);
        if (link.isEmpty())
            link = native(path(target));
        if (link == "hop.cpp")
            QCOMPARE(::symlink("real.cpp", native(path("hop.cpp")).constData()), 0);
        QCOMPARE(::symlink(link.constData(), native(path("link.cpp")).constData()), 0);

        QVERIFY(saveNativeFileBytes(path("link.cpp"), "new text"));
        // The name saved through is still a link afterwards, not replaced by a regular file.
        QVERIFY(S_ISLNK(statOf(path("link.cpp"), false).st_mode));
        QCOMPARE(loadNativeFileBytes(path(target)), std::string("new text"));
        // The target keeps its 0640, not a mode derived from the umask.
        QCOMPARE(modeOf(path(target)), mode_t(0640));
        QVERIFY(temporariesIn(m_dir.path()).isEmpty());
        QVERIFY(temporariesIn(path("sub")).isEmpty());
    }

    void aDanglingLinkMakesItsTarget()
    {
        QCOMPARE(::symlink("made.cpp", native(path("link.cpp")).constData()), 0);
        QVERIFY(saveNativeFileBytes(path("link.cpp"), "made"));
        QVERIFY(S_ISLNK(statOf(path("link.cpp"), false).st_mode));
        // Saving through a link whose target does not exist creates that target.
        QCOMPARE(loadNativeFileBytes(path("made.cpp")), std::string("made"));
    }

    void linksInACircleAreTold()
    {
        QCOMPARE(::symlink("b.cpp", native(path("a.cpp")).constData()), 0);
        QCOMPARE(::symlink("a.cpp", native(path("b.cpp")).constData()), 0);
        // a.cpp and b.cpp point at each other, so resolving never reaches a file.
        const SaveResult saved = saveNativeFileBytes(path("a.cpp"), "x");
        QCOMPARE(saved.fault, SaveFault::TooManyLinks);
        QVERIFY(S_ISLNK(statOf(path("a.cpp"), false).st_mode));
    }

    void aHardLinkedFileKeepsItsLinks()
    {
        writeRaw(path("one.cpp"), std::string(5000, 'o').c_str(), 0640);
        QCOMPARE(::link(native(path("one.cpp")).constData(), native(path("two.cpp")).constData()), 0);
        const ino_t inode = statOf(path("one.cpp")).st_ino;
        // Uses a shorter text, one longer than the first 5000 bytes, and an empty one, so the file
        // must both shrink and grow.
        for (const std::string &text : {std::string("shorter"), std::string(9000, 'l'), std::string()}) {
            QVERIFY(saveNativeFileBytes(path("two.cpp"), text));
            // Both names keep the first inode and a link count of 2, so the save wrote into the
            // existing file rather than putting a new one in its place.
            QCOMPARE(statOf(path("one.cpp")).st_ino, inode);
            QCOMPARE(statOf(path("two.cpp")).st_ino, inode);
            QCOMPARE(statOf(path("one.cpp")).st_nlink, nlink_t(2));
            QCOMPARE(loadNativeFileBytes(path("one.cpp")), text);
            QCOMPARE(modeOf(path("one.cpp")), mode_t(0640));
        }
        QVERIFY(temporariesIn(m_dir.path()).isEmpty());
    }

    void modes_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("before");   // -1: a new file
        QTest::addColumn<int>("after");
        // A new file gets 0666 less the umask: 022 gives 0644, 077 gives 0600, and 002 gives 0664.
        QTest::newRow("new, umask 022") << 022 << -1 << 0644;
        QTest::newRow("new, umask 077") << 077 << -1 << 0600;
        QTest::newRow("new, umask 002") << 002 << -1 << 0664;
        // An existing file keeps its bits, but the umask still narrows them; for example, 0666
        // under 077 gives 0600. Setuid is not carried over.
        QTest::newRow("kept 0600 under 022") << 022 << 0600 << 0600;
        QTest::newRow("kept 0755 under 022") << 022 << 0755 << 0755;
        QTest::newRow("world-writable narrowed by 077") << 077 << 0666 << 0600;
        QTest::newRow("setuid bit dropped") << 022 << 04755 << 0755;
    }
    void modes()
    {
        QFETCH(int, mask);
        QFETCH(int, before);
        QFETCH(int, after);
        if (before >= 0)
            writeRaw(path("m.cpp"), "old", mode_t(before));
        {
            // The umask is scoped to the save alone.
            ScopedUmask umask(static_cast<mode_t>(mask));
            QVERIFY(saveNativeFileBytes(path("m.cpp"), "new"));
        }
        QCOMPARE(modeOf(path("m.cpp")), mode_t(after));
        // Through a link, the target's mode is the one that counts, and it is narrowed too.
        if (before >= 0) {
            writeRaw(path("t.cpp"), "old", mode_t(before));
            QCOMPARE(::symlink("t.cpp", native(path("l.cpp")).constData()), 0);
            // This mask lives to the end of the block, covering the save through the link.
            ScopedUmask umask(static_cast<mode_t>(mask));
            QVERIFY(saveNativeFileBytes(path("l.cpp"), "new"));
            QCOMPARE(modeOf(path("t.cpp")), mode_t(after));
        }
    }

    void aReadOnlyFileIsRefusedUntouched_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0444") << 0444;
        QTest::newRow("0400") << 0400;
        QTest::newRow("0000") << 0000;
    }
    void aReadOnlyFileIsRefusedUntouched()
    {
        // Refused for root too, who could write it: the bits are the owner's word.
        QFETCH(int, mode);
        writeRaw(path("ro.cpp"), "old", mode_t(mode));
        const SaveResult saved = saveNativeFileBytes(path("ro.cpp"), "new");
        QCOMPARE(saved.fault, SaveFault::ReadOnlyFile);
        QCOMPARE(describeSaveFault(saved), QString::fromUtf8(u8"它是只读文件，不能覆盖。"));
        // Made readable before loading, because at 0000 a test not run as root could not read the
        // file to show it is unchanged.
        QCOMPARE(::chmod(native(path("ro.cpp")).constData(), 0600), 0);
        QCOMPARE(loadNativeFileBytes(path("ro.cpp")), std::string("old"));
        QVERIFY(temporariesIn(m_dir.path()).isEmpty());
    }

    void withoutPermissionTheReasonIsTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder the user may not write") << "folder";
        QTest::newRow("another user's file") << "file";
    }
    void withoutPermissionTheReasonIsTold()
    {
        // The save runs in a child that cannot pass over permission bits (see
        // withoutOverridingPermissions), as every ordinary user runs.
        QFETCH(QString, kind);
        QString target;
        if (kind == "folder") {
            // 0555 lets the folder be entered but not written, so no new file can be made in it.
            QVERIFY(QDir().mkpath(path("locked")));
            target = path("locked/new.cpp");
            QCOMPARE(::chmod(native(path("locked")).constData(), 0555), 0);
        } else {
            target = path("theirs.cpp");
            writeRaw(target, "theirs", 0644);
            // As root, the file is given to uid 65534, so under 0644 only that owner may write it.
            // The child lacks the capabilities to pass over that.
            if (::geteuid() == 0)
                QCOMPARE(::chown(native(target).constData(), 65534, 65534), 0);
            else if (statOf(target).st_uid == ::geteuid())
                QCOMPARE(::chmod(native(target).constData(), 0644), 0);   // owned: the folder test covers it
        }
        if (kind == "file" && ::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        // The SaveFault comes back as the child's exit status.
        const int fault = withoutOverridingPermissions([&] { return int(saveNativeFileBytes(target, "mine").fault); });
        ::chmod(native(path("locked")).constData(), 0755);
        QCOMPARE(fault, int(SaveFault::NoPermission));
        // A SaveResult built by hand from a fault and its errno.
        QCOMPARE(describeSaveFault({SaveFault::NoPermission, EACCES}), QString::fromUtf8(u8"没有权限写入这个位置。"));
        if (kind == "file")
            QCOMPARE(loadNativeFileBytes(target), std::string("theirs"));
        else
            QVERIFY(!QFile::exists(target));
    }

    void anotherOwnersWritableFileKeepsItsOwner()
    {
        // Written by a user who may write the file but not give a file away: in place.
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        const QString target = path("shared.cpp");
        // 0666 lets the child write the file, while it lacks CAP_CHOWN and CAP_FOWNER.
        writeRaw(target, "theirs", 0666);
        QCOMPARE(::chown(native(target).constData(), 65534, 65534), 0);
        const ino_t inode = statOf(target).st_ino;
        const int fault = withoutOverridingPermissions([&] { return int(saveNativeFileBytes(target, "mine").fault); });
        // The save succeeds, and the unchanged owner and inode show it wrote in place. A newly
        // created file would belong to the saver and have a new inode.
        QCOMPARE(fault, int(SaveFault::None));
        QCOMPARE(loadNativeFileBytes(target), std::string("mine"));
        QCOMPARE(statOf(target).st_uid, uid_t(65534));
        QCOMPARE(statOf(target).st_ino, inode);
        QVERIFY(temporariesIn(m_dir.path()).isEmpty());
    }

    void aFullDiskKeepsTheOldFile()
    {
        // A small tmpfs of our own: as root a real full disk, for every kind of save.
        if (::geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        const QString disk = path("disk");
        QVERIFY(QDir().mkpath(disk));
        // 64 KiB is far below the 256 KiB written, so each save runs out of space.
        if (::mount("tmpfs", native(disk).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs could be mounted here");
        // The guard runs however the test ends, and MNT_DETACH unmounts even if something still
        // uses the mount.
        const auto unmount = qScopeGuard([&] { ::umount2(native(disk).constData(), MNT_DETACH); });
        writeRaw(disk + "/a.cpp", "old a");
        writeRaw(disk + "/b.cpp", "old b");
        QCOMPARE(::link(native(disk + "/b.cpp").constData(), native(disk + "/b2.cpp").constData()), 0);
        const std::string large(256 * 1024, 'x');
        // Tries a plain existing file, one with a second hard link, and a new name. Each way of
        // saving must report DiskFull.
        for (const char *name : {"/a.cpp", "/b.cpp", "/new.cpp"}) {
            const SaveResult saved = saveNativeFileBytes(disk + name, large);
            QCOMPARE(saved.fault, SaveFault::DiskFull);
            QCOMPARE(describeSaveFault(saved), QString::fromUtf8(u8"磁盘已满（或用完了磁盘配额）。"));
        }
        QCOMPARE(loadNativeFileBytes(disk + "/a.cpp"), std::string("old a"));
        // The old text of the hard-linked pair is read back through the other name, b2.cpp.
        QCOMPARE(loadNativeFileBytes(disk + "/b2.cpp"), std::string("old b"));
        QVERIFY(!QFile::exists(disk + "/new.cpp"));
        QVERIFY(temporariesIn(disk).isEmpty());
    }

    void namesUpTo255BytesSave_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("saves");
        QTest::newRow("249 bytes") << 249 << true;
        QTest::newRow("255 bytes") << 255 << true;
        // 256 bytes is over the 255-byte limit for a single name on common Linux file systems.
        QTest::newRow("256 bytes") << 256 << false;
    }
    void namesUpTo255BytesSave()
    {
        QFETCH(int, length);
        QFETCH(bool, saves);
        // The name is exactly length bytes: length-4 'n's plus the four bytes of .cpp. For
        // example, 255 gives 251 'n's.
        const QString name = QString(length - 4, QLatin1Char('n')) + QStringLiteral(".cpp");
        const SaveResult saved = saveNativeFileBytes(path(name), "long");
        if (saves) {
            QVERIFY2(saved, qPrintable(describeSaveFault(saved)));
            QCOMPARE(loadNativeFileBytes(path(name)), std::string("long"));
            // Saving again over the existing name must also work at full length.
            QVERIFY(saveNativeFileBytes(path(name), "again"));   // over the existing one
        } else {
            QCOMPARE(saved.fault, SaveFault::NameTooLong);
            QCOMPARE(describeSaveFault(saved), QString::fromUtf8(u8"文件名太长。"));
        }
        QVERIFY(temporariesIn(m_dir.path()).isEmpty());
    }

    void otherFailuresNameTheirReason_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<SaveFault>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "no/such/a.cpp" << SaveFault::FolderMissing
                                        << QString::fromUtf8(u8"找不到存放它的文件夹。");
        // A regular file used as a folder reports the same fault as a missing folder.
        QTest::newRow("a file as folder") << "plain.cpp/a.cpp" << SaveFault::FolderMissing
                                          << QString::fromUtf8(u8"找不到存放它的文件夹。");
        QTest::newRow("a folder in its place") << "folder" << SaveFault::NotAFile
                                               << QString::fromUtf8(u8"这个名字是文件夹、设备或管道等，不是普通文件，不能写入。");
        QTest::newRow("a pipe in its place") << "pipe" << SaveFault::NotAFile
                                             << QString::fromUtf8(u8"这个名字是文件夹、设备或管道等，不是普通文件，不能写入。");
    }
    void otherFailuresNameTheirReason()
    {
        QFETCH(QString, target);
        QFETCH(SaveFault, fault);
        QFETCH(QString, reason);
        // Made for every row, since init empties the folder before each one.
        writeRaw(path("plain.cpp"), "plain");
        QVERIFY(QDir().mkpath(path("folder")));
        QCOMPARE(::mkfifo(native(path("pipe")).constData(), 0600), 0);
        const SaveResult saved = saveNativeFileBytes(path(target), "x");
        QCOMPARE(saved.fault, fault);
        QCOMPARE(describeSaveFault(saved), reason);
        QVERIFY(temporariesIn(m_dir.path()).isEmpty());
    }

    void anUnknownErrorIsToldByItsNumber()
    {
        // The errno value appears in the text: EIO is 5 on Linux.
        QCOMPARE(describeSaveFault({SaveFault::Failed, EIO}), QString::fromUtf8(u8"写入时出错（错误号 5）。"));
    }

    void temporaryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ours");
        // A temporary name is .parvix- plus exactly six letters or digits. Five or seven
        // characters, a dot, or a missing leading dot all fail.
        QTest::newRow("ours") << ".parvix-a1B2c3" << true;
        QTest::newRow("five random") << ".parvix-a1B2c" << false;
        QTest::newRow("seven random") << ".parvix-a1B2c3d" << false;
        QTest::newRow("a dot in the random part") << ".parvix-a1.2c3" << false;
        QTest::newRow("no leading dot") << "parvix-a1B2c3x" << false;
        QTest::newRow("a learner's file") << "main.cpp" << false;
    }
    void temporaryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, ours);
        QCOMPARE(isSaveTemporaryName(name.toStdString()), ours);
    }

    void staleTemporariesAreSweptAndOnlyThey()
    {
        const auto age = [&](const QString &name, int seconds) {
            // Sets both the access and modification times to the given number of seconds ago.
            const timeval then[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
            QCOMPARE(::utimes(native(path(name)).constData(), then), 0);
        };
        // A non-empty temporary that is new but unlocked: the sweep removes it anyway.
        writeRaw(path(".parvix-killed"), "half a save");     // a save killed halfway
        writeRaw(path(".parvix-empty0"), "");                // killed at once, long ago
        // An empty temporary an hour old is swept, while the just-made empty .parvix-fresh0 is
        // kept.
        age(".parvix-empty0", 3600);
        writeRaw(path(".parvix-fresh0"), "");                // just made by a save under way
        writeRaw(path(".parvix-locked"), "being written");   // held by a save under way
        writeRaw(path(".parvix-a"), "not our name");
        writeRaw(path("notes.txt"), "the learner's");
        const int held = ::open(native(path(".parvix-locked")).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        // The exclusive lock is held through the save, which must leave a temporary that another
        // save holds.
        QCOMPARE(::flock(held, LOCK_EX), 0);
        // As root, a temporary owned by another uid is also made, and it must survive the sweep.
        if (::geteuid() == 0) {
            writeRaw(path(".parvix-theirs"), "another user's");
            QCOMPARE(::chown(native(path(".parvix-theirs")).constData(), 65534, 65534), 0);
        }

        // The sweep runs as part of this save into the same folder.
        QVERIFY(saveNativeFileBytes(path("saved.cpp"), "saved"));
        ::close(held);
        const QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // Only .parvix-killed and .parvix-empty0 are gone. .parvix-a does not fit the temporary
        // pattern, and the learner's files stay.
        QStringList expected {".parvix-a", ".parvix-fresh0", ".parvix-locked", "notes.txt", "saved.cpp"};
        if (::geteuid() == 0)
            expected << ".parvix-theirs";
        // Sorted so it can be compared with the name-sorted listing.
        expected.sort();
        QCOMPARE(left, expected);
    }
};

// No GUI application is started, since only the file layer is tested here.
QTEST_GUILESS_MAIN(TestSaveFiles)
#include "test_savefiles.moc"
