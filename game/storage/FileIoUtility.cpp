#include "game/storage/FileIoUtility.h"

#include <filesystem>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "game/storage/NrbfReader.h"
#include "game/storage/NrbfWriter.h"

namespace TavrelGame {

using engine::Files;
using engine::Log;
using engine::Str;

namespace {
std::string OldPath(const std::string& path) {
    return path + ".old";
}

std::string NewPath(const std::string& path) {
    return path + ".new";
}

std::span<const uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Something at `path` that is not a regular file (a folder, a pipe): no rename
// can replace it and no read can use it.
bool IsObstacle(const std::string& path) {
    return Files::Exists(path) && !Files::IsRegularFile(path);
}

// Moves `path` to the first free "<path>.bad", "<path>.bad1", ... and answers
// that name: what is moved is kept for inspection, never deleted.
std::optional<std::string> MoveAside(const std::string& path, std::string* error) {
    for (int n = 0; n < 100; ++n) {
        std::string aside = path + ".bad" + (n ? std::to_string(n) : "");
        if (Files::Exists(aside)) continue;
        if (!Files::Move(path, aside, error)) return std::nullopt;
        return aside;
    }
    if (error) *error = "no free name to move " + path + " aside";
    return std::nullopt;
}

// Clears the three names of a save file of anything that is not a regular file.
bool ClearObstacles(const std::string& path, std::string* error) {
    for (const std::string& name : {path, NewPath(path), OldPath(path)}) {
        if (!IsObstacle(name)) continue;
        std::optional<std::string> aside = MoveAside(name, error);
        if (!aside) return false;
        Log::Warning(Str(name, " is not a file; moved it aside to ", *aside));
    }
    return true;
}
}  // namespace

bool FileIoUtility::SaveFile(const std::string& path, std::span<const uint8_t> bytes) {
    std::string error;
    if (SaveFile(path, bytes, &error)) return true;
    Log::Error(error);
    return false;
}

bool FileIoUtility::SaveFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    // The new content is complete on the disk before the previous one moves
    // aside; a read after a crash anywhere in between finishes the rotation
    // (RecoverFile), so it finds the newest complete version.
    return WriteNew(path, bytes, error) && PutNewInPlace(path, error);
}

bool FileIoUtility::WriteNew(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    return ClearObstacles(path, error) && Files::WriteAllBytesAtomic(NewPath(path), bytes, error);
}

bool FileIoUtility::PutNewInPlace(const std::string& path, std::string* error) {
    if (Files::Exists(path) && !Files::Move(path, OldPath(path), error)) return false;
    return Files::Move(NewPath(path), path, error);
}

namespace {
std::string BatchText(const char* state, std::span<const FileIoUtility::FileBytes> files) {
    std::string text = std::string(state) + "\n";
    for (const auto& file : files)
        text += file.path + "\n";
    return text;
}

// "dir" and "dir/" (or "dir//name"'s folder) are one folder.
bool SameFolder(const std::string& a, const std::string& b) {
    auto normal = [](const std::string& p) {
        std::string n = std::filesystem::path(p).lexically_normal().string();
        while (n.size() > 1 && n.back() == '/')
            n.pop_back();
        return n;
    };
    return normal(a) == normal(b);
}

bool WriteBatchFile(const std::string& batch, const std::string& text, std::string* error) {
    return Files::WriteAllBytesAtomic(batch, AsBytes(text), error);
}
}  // namespace

bool FileIoUtility::SaveFiles(std::span<const FileBytes> files, std::string* error) {
    if (files.empty()) return true;
    if (files.size() == 1) return SaveFile(files[0].path, files[0].bytes, error);
    const std::string batch = Files::Join(Files::DirectoryOf(files[0].path), BATCH_FILE);
    ResolveBatch(Files::DirectoryOf(files[0].path));  // one batch at a time
    if (!WriteBatchFile(batch, BatchText("writing", files), error)) return false;
    for (size_t i = 0; i < files.size(); ++i) {
        if (WriteNew(files[i].path, files[i].bytes, error)) continue;
        // None of them, then: the new copies written so far must not be taken for a lone save's.
        for (size_t j = 0; j < i; ++j)
            Files::Delete(NewPath(files[j].path));
        Files::Delete(batch);
        return false;
    }
    if (!WriteBatchFile(batch, BatchText("committed", files), error)) {
        for (const auto& file : files)
            Files::Delete(NewPath(file.path));
        Files::Delete(batch);
        return false;
    }
    for (const auto& file : files)
        if (!PutNewInPlace(file.path, error)) return false;  // the committed batch finishes at the next read
    std::string ignored;
    Files::Delete(batch, &ignored);
    return true;
}

void FileIoUtility::ResolveBatch(const std::string& folder) {
    const std::string batch = Files::Join(folder, BATCH_FILE);
    if (!Files::Exists(batch)) return;
    std::string error;
    auto text = Files::ReadAllText(batch, &error, 1 << 20);
    std::vector<std::string> lines;
    if (text) {
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            if (end > start) lines.push_back(text->substr(start, end - start));
            start = end + 1;
        }
    }
    bool committed = !lines.empty() && lines[0] == "committed";
    size_t finished = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& path = lines[i];
        // Only the files of this folder: the batch file is no licence to touch others.
        if (!SameFolder(Files::DirectoryOf(path), folder) || !Files::IsRegularFile(NewPath(path))) continue;
        if (committed) {
            if (PutNewInPlace(path, &error))
                ++finished;
            else
                Log::Error(error);
        } else {
            Files::Delete(NewPath(path));
        }
    }
    if (committed)
        Log::Warning(Str("finished a save of ", lines.size() - 1, " files that was cut short (", finished,
                         " put in place)"));
    else
        Log::Warning(Str("a save of ", lines.size() > 1 ? lines.size() - 1 : 0,
                         " files was cut short before its files were complete; the previous save stands"));
    Files::Delete(batch);
}

bool FileIoUtility::SaveFile(const std::string& path, const std::string& text) {
    return SaveFile(path, text, Encoding::ASCII);
}

bool FileIoUtility::SaveFile(const std::string& path, const std::string& text, Encoding encoding) {
    if (encoding == Encoding::UTF8) return SaveFile(path, AsBytes(text));
    std::string ascii = EncodeAscii(text);
    return SaveFile(path, AsBytes(ascii));
}

bool FileIoUtility::SaveFile(const std::string& path, const Hashtable& object) {
    std::vector<uint8_t> bytes = Serialize(object);
    return SaveFile(path, bytes);
}

FileIoUtility::Recovery FileIoUtility::RecoverFile(const std::string& path) {
    ResolveBatch(Files::DirectoryOf(path));
    std::string error;
    if (!ClearObstacles(path, &error)) {
        Log::Error(error);
        return Recovery::None;
    }
    const std::string fresh = NewPath(path), old = OldPath(path);
    if (Files::IsRegularFile(fresh)) {
        // A save stopped between writing its complete new copy and putting it
        // in place: the new copy is the newest, so finish the rotation.
        if (Files::Exists(path) && !Files::Move(path, old, &error)) {
            Log::Error(error);
            return Recovery::None;
        }
        if (!Files::Move(fresh, path, &error)) {
            Log::Error(error);
            return Recovery::None;
        }
        Log::Warning(Str("found new file ", fresh));
        return Recovery::FromNew;
    }
    if (Files::Exists(path) || !Files::Exists(old)) return Recovery::None;
    if (!Files::Move(old, path, &error)) {
        Log::Error(error);
        return Recovery::None;
    }
    return Recovery::FromOld;
}

std::optional<std::vector<uint8_t>> FileIoUtility::ReadFileAsByte(const std::string& path) {
    if (RecoverFile(path) == Recovery::FromOld) Log::Error(Str("found old file ", OldPath(path)));
    std::string error;
    auto bytes = Files::ReadAllBytes(path, &error);
    if (!bytes) Log::Info(error);
    return bytes;
}

std::optional<std::string> FileIoUtility::ReadFileAsString(const std::string& path) {
    return ReadFileAsString(path, Encoding::ASCII);
}

std::optional<std::string> FileIoUtility::ReadFileAsString(const std::string& path, Encoding encoding) {
    auto bytes = ReadFileAsByte(path);
    if (!bytes) return std::nullopt;
    if (encoding == Encoding::ASCII) return DecodeAscii(*bytes);
    return std::string(bytes->begin(), bytes->end());
}

std::optional<Hashtable> FileIoUtility::ReadFile(const std::string& path) {
    auto bytes = ReadFileAsByte(path);
    if (!bytes) return std::nullopt;
    std::string error;
    auto table = Deserialize(*bytes, &error);
    if (!table) Log::Error("deserialize fail");
    return table;
}

std::optional<Hashtable> FileIoUtility::LoadFromPath(const std::string& path) {
    if (RecoverFile(path) == Recovery::FromOld) Log::Error("found old file");
    std::string error;
    auto bytes = Files::ReadAllBytes(path, &error, NrbfReader::MAX_SIZE);
    if (!bytes) {
        Log::Info(error);
        return std::nullopt;
    }
    auto table = Deserialize(*bytes, &error);
    if (table && error.empty()) return table;
    Log::Info(Str(path, ": ", error));
    // The previous version may still be good: a damaged file need not cost the player's settings,
    // and a whole previous table is better than the part of this one read before it broke off.
    const std::string old = OldPath(path);
    if (!Files::Exists(old)) return table;
    std::string oldError;
    bytes = Files::ReadAllBytes(old, &oldError, NrbfReader::MAX_SIZE);
    std::optional<Hashtable> previous;
    if (bytes) previous = Deserialize(*bytes, &oldError);
    if (previous && (oldError.empty() || !table)) {
        Log::Warning(Str("using old file ", old));
        return previous;
    }
    return table;
}

bool FileIoUtility::ReadTextWithBackup(const std::string& path, const Accept& accept, size_t maxBytes) {
    if (RecoverFile(path) == Recovery::FromOld) Log::Error(Str("found old file ", OldPath(path)));
    if (!Files::Exists(path)) {
        Log::Info(Str("no file ", path));
        return false;
    }
    // Offers one copy; a copy that cannot be used is logged with its reason.
    auto offer = [&](const std::string& source, std::string& reason) {
        std::string error;
        auto bytes = Files::ReadAllBytes(source, &error, maxBytes);
        if (!bytes) {
            reason = error;
            return false;
        }
        return accept(DecodeAscii(*bytes), source, reason);
    };
    std::string reason;
    if (offer(path, reason)) return true;
    // Kept for inspection, and so that the next save does not turn it into the ".old" copy.
    std::string error;
    std::optional<std::string> aside = MoveAside(path, &error);
    Log::Error(Str("cannot use ", path, " (", reason.empty() ? "refused" : reason, ")",
                   aside ? "; kept it as " + *aside : "; " + error));
    const std::string old = OldPath(path);
    if (!Files::Exists(old)) return false;
    reason.clear();
    if (offer(old, reason)) {
        Log::Warning(Str("using old file ", old));
        return true;
    }
    Log::Error(Str("cannot use ", old, " (", reason.empty() ? "refused" : reason, ")"));
    return false;
}

std::vector<uint8_t> FileIoUtility::Serialize(const Hashtable& object) {
    return NrbfWriter::Serialize(object);
}

std::optional<Hashtable> FileIoUtility::Deserialize(std::span<const uint8_t> bytes, std::string* error) {
    std::string reason;
    auto table = NrbfReader::ReadHashtable(bytes.data(), bytes.size(), reason);
    if (error) *error = reason;
    return table;
}

std::string FileIoUtility::EncodeAscii(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // One '?' per UTF-16 unit of the character, as a .NET ASCII encoder writes it.
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out += length == 4 ? "??" : "?";
        i += length;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && length == 1)
            ++i;
    }
    return out;
}

std::string FileIoUtility::DecodeAscii(const std::vector<uint8_t>& bytes) {
    std::string out(bytes.begin(), bytes.end());
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return out;
}

}  // namespace TavrelGame
