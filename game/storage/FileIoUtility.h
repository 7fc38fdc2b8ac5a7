#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/storage/Hashtable.h"

namespace TavrelGame {

// The file layer of every save file. A write keeps the previous version as a
// ".old" twin; a read whose file is missing takes the ".old" twin back. The
// new bytes go to "<name>.new" (through a temporary file flushed to the disk)
// before any rename, so a crash at any moment leaves the newest or the
// previous complete version, and the next read takes the newest. A folder or
// anything else that is not a file at one of the names is moved aside, never
// left to block every later save. Nothing here throws: failures log one line
// and give false or none.
class FileIoUtility {
public:
    enum class Encoding { ASCII, UTF8 };

    static bool SaveFile(const std::string& path, std::span<const uint8_t> bytes);
    // As above, but says why in `error` instead of logging it.
    static bool SaveFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error);

    // Several files of one folder as one save: after a crash at any moment the
    // next read finds all of them new or all of them as they were. A small
    // batch file beside them ("saves.batch") lists them while their new copies
    // are written ("writing") and while they are put in place ("committed");
    // a read finishes a committed batch and drops the new copies of one that
    // was still writing. Says why in `error`.
    struct FileBytes {
        std::string path;
        std::span<const uint8_t> bytes;
    };
    static constexpr const char* BATCH_FILE = "saves.batch";
    static bool SaveFiles(std::span<const FileBytes> files, std::string* error);
    // The text encoded as ASCII (every other character becomes '?').
    static bool SaveFile(const std::string& path, const std::string& text);
    static bool SaveFile(const std::string& path, const std::string& text, Encoding encoding);
    // The table in the .NET binary object format.
    static bool SaveFile(const std::string& path, const Hashtable& object);

    static std::optional<std::vector<uint8_t>> ReadFileAsByte(const std::string& path);
    // The file decoded as ASCII (every byte above 127 becomes '?').
    static std::optional<std::string> ReadFileAsString(const std::string& path);
    static std::optional<std::string> ReadFileAsString(const std::string& path, Encoding encoding);

    // The settings table in the file; none, with "deserialize fail", when it holds none.
    static std::optional<Hashtable> ReadFile(const std::string& path);
    // The settings table in the file; a file that cannot be read as one logs why
    // and, when its ".old" twin holds a table, gives that one instead.
    static std::optional<Hashtable> LoadFromPath(const std::string& path);

    // For the owners of the other save files: hands the file's text (ASCII) and
    // its path to `accept`, which says why in `reason` when it refuses it. A file that
    // cannot be read (larger than `maxBytes`, say) or is refused logs one line
    // with the reason, is kept as "<name>.bad", and the ".old" twin is offered
    // the same way. True when one of them was accepted.
    using Accept =
        std::function<bool(const std::string& text, const std::string& source, std::string& reason)>;
    static constexpr size_t MAX_TEXT_BYTES = size_t(16) << 20;
    static bool ReadTextWithBackup(const std::string& path, const Accept& accept,
                                   size_t maxBytes = MAX_TEXT_BYTES);

    static std::vector<uint8_t> Serialize(const Hashtable& object);
    // None, with the reason in `error`, when the bytes are not a settings table.
    static std::optional<Hashtable> Deserialize(std::span<const uint8_t> bytes, std::string* error = nullptr);

    static std::string EncodeAscii(const std::string& text);
    static std::string DecodeAscii(const std::vector<uint8_t>& bytes);

    // Before a read: moves anything that is not a regular file away from the
    // file's names ("<name>.bad"), finishes a save that stopped after its
    // ".new" copy was complete, or moves a lone ".old" twin back in place.
    enum class Recovery { None, FromNew, FromOld };
    static Recovery RecoverFile(const std::string& path);

private:
    // The two steps of a write: the complete new copy beside the file, then the rotation.
    static bool WriteNew(const std::string& path, std::span<const uint8_t> bytes, std::string* error);
    static bool PutNewInPlace(const std::string& path, std::string* error);
    // Finishes or drops a batch a crash cut short in `folder`.
    static void ResolveBatch(const std::string& folder);
};

}  // namespace TavrelGame
