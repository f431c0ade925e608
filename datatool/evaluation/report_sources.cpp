// The two sources of the native faces: the disk and memory.
#include "datatool/evaluation/report_sources.h"

#include "datatool/evaluation/machine_file.h"

#include <algorithm>
#include <memory>
#include <utility>

ReportSources filesOnDisk(std::vector<std::string> paths) {
    ReportSources sources{std::move(paths), {}};
    sources.read = [names = sources.names](std::size_t file, std::size_t limit, BeyondLimit beyond) {
        return readLocatedFile(names[file], limit, beyond);
    };
    return sources;
}

ReportSources filesInMemory(std::vector<std::string> names, std::vector<std::vector<std::uint8_t>> contents) {
    auto held = std::make_shared<const std::vector<std::vector<std::uint8_t>>>(std::move(contents));
    return {std::move(names), [held](std::size_t file, std::size_t limit, BeyondLimit beyond) {
                const std::vector<std::uint8_t>& whole = (*held)[file];
                return boundedContents(whole.size(), limit, beyond, [&](std::uint8_t* first, std::size_t count) {
                    std::copy_n(whole.begin(), count, first);
                    return true;
                });
            }};
}

FileContents boundedContents(std::size_t size, std::size_t limit, BeyondLimit beyond,
                             const std::function<bool(std::uint8_t* first, std::size_t count)>& copy) {
    if (size > limit && beyond == BeyondLimit::Refuse) return FileReadFault::TooLarge;
    std::vector<std::uint8_t> bytes(std::min(size, limit));
    if (!copy(bytes.data(), bytes.size())) return FileReadFault::Unreadable;
    return bytes;
}
