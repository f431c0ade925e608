// Writing a command's output to the path a user named, as a shell user
// expects: a file (or the file a link points to) is replaced whole and only
// once the new contents are complete, a FIFO or a character device
// (/dev/null, a terminal, /dev/stdout) is written to directly, and a node
// of any other kind is never touched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

enum class OutputFault {
    None,
    Exists,        // with ExistingOutput::Keep: something is already there
    Directory,     // a folder is there
    OtherNode,     // a socket or a block device
    DanglingLink,  // a symbolic link to nothing (or a loop of links)
    Failed,        // the write itself failed: see the error
};

struct OutputResult {
    OutputFault fault = OutputFault::None;
    std::error_code error;  // for Failed: the failing call's error
};

enum class ExistingOutput {
    Replace,  // a file there is replaced
    Keep,     // nothing there is replaced: the write fails with Exists
};

OutputResult writeOutputFile(const std::filesystem::path& path, std::span<const std::uint8_t> contents,
                             ExistingOutput existing = ExistingOutput::Replace);

// Why, in Italian, for one line after the path: "è una cartella".
std::string outputFaultText(const OutputResult& result);
