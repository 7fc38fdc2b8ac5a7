/*
 * Runs a tool in a forked child, waits for it to end and turns its wait status into one number.
 */
#include "tests/app/ToolProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

int ToolProcess::Run(std::vector<std::string> args, const std::string& outputFile) {
    if (args.empty()) return -1;
    // These pointers refer into `args`, a copy that lives until the child has been started; execv
    // also needs the closing null.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const char* sink = outputFile.empty() ? "/dev/null" : outputFile.c_str();
    int output = open(sink, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = fork();
    if (pid == 0) {
        int input = open("/dev/null", O_RDONLY);
        if (input >= 0) dup2(input, STDIN_FILENO);
        if (output >= 0) dup2(output, STDOUT_FILENO), dup2(output, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The child has its own copy of this descriptor, so the parent closes its one.
    if (output >= 0) close(output);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
