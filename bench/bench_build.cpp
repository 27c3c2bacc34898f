// Build-and-run benchmarks. Prints, as medians of several runs:
// - the workbench's CPU time while runHiddenAndWait waits for a child of about 3 s (a bare
//   sleep, a sleep that closed its output first, and the real g++ on a heavy template
//   program), as a share of one core (target <= 2 %);
// - compile-and-run from the click to the program's main running (the diagnostic run and the
//   build run through the compiler front, then pro.exe) against two bare g++ runs of the same
//   middle-sized source (target ratio <= 0.6) and against one;
// - makeReport on 1 MB of diagnostics (target <= 20 ms).
#include "compile/buildreport.h"
#include "compile/commandline.h"
#include "compile/hiddenrunner.h"
#include "diagnosticsample.h"
#include "files.h"
#include "globals.h"
#include "launcher.h"
#include "paths.h"
#include "runenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace parvix;

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage); // this process only, not its children
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
           + usage.ru_stime.tv_usec / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct CpuShare {
    double share;
    double wall;
};

CpuShare cpuShareWhile(const std::function<void()> &wait)
{
    QElapsedTimer clock;
    const double cpuBefore = cpuSeconds();
    clock.start();
    wait();
    const double wall = clock.nsecsElapsed() / 1e9;
    return {(cpuSeconds() - cpuBefore) / wall, wall};
}

void reportCpuShare(const char *what, const std::function<void()> &wait, int runs)
{
    std::vector<double> shares, walls;
    for (int i = 0; i < runs; ++i) {
        const CpuShare s = cpuShareWhile(wait);
        shares.push_back(s.share);
        walls.push_back(s.wall);
    }
    std::printf("cpu share while waiting, %-34s %6.3f %% of one core (wait %.2f s, median of %d; target <= 2 %%)\n",
                what, 100 * median(shares), median(walls), runs);
}

// A program whose compile takes a few seconds: every instantiation is of its own types.
Text heavyTemplateProgram(int instantiations)
{
    return "#include <functional>\n#include <iostream>\n#include <map>\n#include <regex>\n#include <string>\n"
           "#include <tuple>\n#include <algorithm>\n#include <vector>\n"
           "template <int I> struct Tag { int v; bool operator<(const Tag &o) const { return v < o.v; } };\n"
           "template <int I> long work() {\n"
           "  std::map<Tag<I>, std::vector<std::tuple<Tag<I>, std::string, double>>> m;\n"
           "  std::vector<std::function<long(Tag<I>)>> fs{[](Tag<I> t) { return long(t.v); }};\n"
           "  m[Tag<I>{I}].emplace_back(Tag<I>{I}, std::to_string(I), I * 0.5);\n"
           "  std::vector<Tag<I>> v(10); std::sort(v.begin(), v.end());\n"
           "  std::regex r(\"a+\");\n"
           "  return long(m.size() + fs[0](Tag<I>{I}) + v.size());\n}\n"
           "template <int... Is> long all(std::integer_sequence<int, Is...>) { return (work<Is>() + ...); }\n"
           "int main() { std::cout << all(std::make_integer_sequence<int, "
           + std::to_string(instantiations) + ">{}) << '\\n'; }\n";
}

// A learner's program of middle size; its main first creates the file `ran`.
Text middleProgram(const QString &ran)
{
    Text source = "#include <algorithm>\r\n#include <cstdio>\r\n#include <iostream>\r\n#include <map>\r\n"
                  "#include <string>\r\n#include <vector>\r\nusing namespace std;\r\n";
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        source += "int f" + n + "(vector<int> &v) {\r\n  sort(v.begin(), v.end());\r\n  map<string, int> m;\r\n"
                  "  for (int x : v) m[to_string(x)] += x * " + n + ";\r\n  int s = 0;\r\n"
                  "  for (auto &p : m) s += p.second;\r\n  return s;\r\n}\r\n";
    }
    source += "int main() {\r\n  fclose(fopen(\"" + QFile::encodeName(ran).toStdString()
              + "\", \"w\"));\r\n  vector<int> v{3, 1, 2};\r\n  int s = 0;\r\n";
    for (int i = 0; i < 40; ++i)
        source += "  s += f" + std::to_string(i) + "(v);\r\n";
    source += "  cout << s << endl;\r\n  return 0;\r\n}\r\n";
    return source;
}

// g++ as a bare child, for the comparison: argv, working folder, optional stderr file.
void bareCompiler(const QString &gxx, const QStringList &arguments, const QString &folder, const QString &errorFile)
{
    std::vector<QByteArray> argv{QFile::encodeName(gxx)};
    for (const QString &a : arguments)
        argv.push_back(QFile::encodeName(a));
    std::vector<char *> pointers;
    for (QByteArray &a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const QByteArray dir = QFile::encodeName(folder);
    const QByteArray err = QFile::encodeName(errorFile);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.constData()) != 0)
            _exit(127);
        if (!err.isEmpty() && !freopen(err.constData(), "w", stderr))
            _exit(127);
        setenv("LC_ALL", "C", 1);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    RunEnvironment e = RunEnvironment::defaults();
    e.runFolder = dir.path() + "/run";
    e.driveRoot = dir.path() + "/drives";
    setRunEnvironment(e);
    const QString gxx = QStandardPaths::findExecutable("g++");
    QDir().mkpath(e.runFolder + "/bin");
    QFile::link(PARVIX_COMPILER_FRONT, e.runFolder + "/bin/g++.exe");
    const QString driveC = runEnvironment().driveFolder('c');
    Globals globals;
    globals.compilerCommand = queryRunDirectory() + "\\bin\\g++.exe ";

    reportCpuShare("a 3 s sleep:", [] { runHiddenAndWait("sleep 3"); }, 3);
    // The pipe reports end of file at once here; the wait must stop watching it.
    reportCpuShare("a sleep with its output closed:", [] { runHiddenAndWait("exec >&- 2>&-; sleep 3"); }, 3);

    storeFileBytes(buildSourcePath, heavyTemplateProgram(5));
    reportCpuShare("g++ on a heavy template program:",
                   [&] { runHiddenAndWait(diagnosticCommandLine(globals.compilerCommand), compilerSettings()); }, 3);

    // Compile-and-run, click to main, against two bare compiler runs and against one.
    const QString ran = driveC + "/ran";
    storeFileBytes(buildSourcePath, middleProgram(ran));
    std::vector<double> road, bareTwo, bareOne;
    auto timeBare = [&](int runs) {
        QElapsedTimer clock;
        clock.start();
        bareCompiler(gxx, {"main.cpp"}, driveC, driveC + "/out.info");
        if (runs == 2)
            bareCompiler(gxx, {"main.cpp", "-o", "pro.exe"}, driveC, {});
        (runs == 2 ? bareTwo : bareOne).push_back(clock.nsecsElapsed() / 1e9);
    };
    auto timeRoad = [&] {
        QFile::remove(ran);
        QElapsedTimer clock;
        clock.start();
        runHiddenAndWait(diagnosticCommandLine(globals.compilerCommand), compilerSettings());
        launchProgram(buildCommandLine(globals.compilerCommand), true, WindowMode::Hidden, compilerSettings());
        launchProgram(builtProgramPath, false, WindowMode::Hidden);
        while (!QFile::exists(ran))
            usleep(200);
        road.push_back(clock.nsecsElapsed() / 1e9);
    };
    const std::function<void()> steps[] = {timeRoad, [&] { timeBare(2); }, [&] { timeBare(1); }};
    for (int i = 0; i < 9; ++i) {
        // Each takes each place in turn, so that none gains from another's warm caches.
        for (int k = 0; k < 3; ++k) {
            removeFile(builtProgramPath);
            steps[(i + k) % 3]();
        }
    }
    std::printf("compile-and-run, click to main: %.3f s; two bare g++ runs %.3f s: ratio %.3f (target <= 0.6); "
                "one bare g++ run %.3f s: ratio %.3f (medians of 9, interleaved)\n",
                median(road), median(bareTwo), median(road) / median(bareTwo), median(bareOne),
                median(road) / median(bareOne));

    const Text diagnostics = bench::sampleDiagnostics(1024 * 1024);
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        Globals g;
        QElapsedTimer clock;
        clock.start();
        const Text report = makeReport(diagnostics, g);
        times.push_back(clock.nsecsElapsed() / 1e6);
        if (report.empty())
            return 1;
    }
    std::printf("makeReport on %zu bytes of diagnostics: %.2f ms (median of 21; target <= 20 ms)\n",
                diagnostics.size(), median(times));
    return 0;
}
