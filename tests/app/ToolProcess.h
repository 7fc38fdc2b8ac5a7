#pragma once
#include <string>
#include <vector>

namespace testing_support {

// A command-line tool run to its end, without a shell.
class ToolProcess {
public:
    // Runs args[0] (a path, not looked up) with the rest as its arguments; its
    // standard output and error go to `outputFile`, or nowhere when that is empty.
    // The tool's exit code, or -1 when it could not run or did not exit normally.
    static int Run(std::vector<std::string> args, const std::string& outputFile = {});
};

}  // namespace testing_support
