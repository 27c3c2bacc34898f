// A child whose behaviour the process tests choose by its arguments.
//   write COUNT SECONDS  one write of COUNT bytes ("0123456789" over and over), then a sleep
//   zero                 one write of "ab", a zero byte and "cd"
//   fds                  one write of its open descriptors, e.g. "0 1 2"
//   stdin                "eof" when standard input is at its end at once, else "data"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

static void writeAll(const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc > 3) {
        std::string bytes(static_cast<size_t>(std::atoi(argv[2])), '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('0' + i % 10);
        writeAll(bytes);
        sleep(static_cast<unsigned>(std::atoi(argv[3])));
        return 0;
    }
    if (mode == "zero") {
        writeAll(std::string("ab\0cd", 5));
        return 0;
    }
    if (mode == "fds") {
        DIR *dir = opendir("/proc/self/fd");
        if (!dir)
            return 1;
        std::string list;
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(dir))
                continue;
            list += (list.empty() ? "" : " ") + std::string(entry->d_name);
        }
        closedir(dir);
        writeAll(list);
        return 0;
    }
    if (mode == "stdin") {
        char c;
        writeAll(read(0, &c, 1) == 0 ? "eof" : "data");
        return 0;
    }
    return 2;
}
