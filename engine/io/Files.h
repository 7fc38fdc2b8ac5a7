#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

// The file system as the game sees it. Nothing here throws or logs: each call
// answers false or none and, when `error` is given, says why in one line, so
// the caller can write the one log line that fits its own story.
class Files {
public:
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static bool IsRegularFile(const std::string& path);
    // Renames `from` to `to`, replacing `to` if it exists.
    static bool Move(const std::string& from, const std::string& to, std::string* error = nullptr);
    // True when the file is gone afterwards (also when it never was there).
    static bool Delete(const std::string& path, std::string* error = nullptr);

    // The whole content of a regular file; none when it is missing, unreadable,
    // not a regular file or larger than `maxBytes`.
    static std::optional<Bytes> ReadAllBytes(const std::string& path, std::string* error = nullptr,
                                             size_t maxBytes = DEFAULT_MAX_BYTES);
    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr,
                                                  size_t maxBytes = DEFAULT_MAX_BYTES);

    // Writes the file in place (truncate, write). A crash in between can leave it half written.
    static bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes,
                              std::string* error = nullptr);
    static bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr);

    // Writes a temporary file in the same folder, flushes it to the disk,
    // renames it over `path` and flushes the folder: after a crash at any
    // moment `path` holds either its old or its new content, never a mix.
    static bool WriteAllBytesAtomic(const std::string& path, std::span<const uint8_t> bytes,
                                    std::string* error = nullptr);
    static bool WriteAllTextAtomic(const std::string& path, std::string_view text,
                                   std::string* error = nullptr);

    // Creates the folder and its parents.
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
    // "a/b/c.json" -> "a/b"; "c.json" -> ".".
    static std::string DirectoryOf(const std::string& path);
    static std::string Join(const std::string& folder, const std::string& name);

    // Save files are small; anything bigger is not one of ours.
    static constexpr size_t DEFAULT_MAX_BYTES = size_t(256) << 20;
};

}  // namespace engine
