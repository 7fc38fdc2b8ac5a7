#include "game/storage/FileIoUtility.h"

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

std::span<const uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
}  // namespace

bool FileIoUtility::SaveFile(const std::string& path, std::span<const uint8_t> bytes) {
    // The new content is complete on the disk before the previous one moves
    // aside; between the two renames the reader finds only the ".old" twin and
    // takes it back.
    const std::string fresh = path + ".new";
    std::string error;
    if (!Files::WriteAllBytesAtomic(fresh, bytes, &error)) {
        Log::Error(error);
        return false;
    }
    if (Files::Exists(path) && !Files::Move(path, OldPath(path), &error)) {
        Log::Error(error);
        return false;
    }
    if (!Files::Move(fresh, path, &error)) {
        Log::Error(error);
        return false;
    }
    return true;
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

bool FileIoUtility::RecoverOldFile(const std::string& path) {
    const std::string old = OldPath(path);
    if (Files::Exists(path) || !Files::Exists(old)) return false;
    std::string error;
    if (!Files::Move(old, path, &error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> FileIoUtility::ReadFileAsByte(const std::string& path) {
    if (RecoverOldFile(path)) Log::Error(Str("found old file ", OldPath(path)));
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
    if (RecoverOldFile(path)) Log::Error("found old file");
    std::string error;
    auto bytes = Files::ReadAllBytes(path, &error, NrbfReader::MAX_SIZE);
    if (!bytes) {
        Log::Info(error);
        return std::nullopt;
    }
    auto table = Deserialize(*bytes, &error);
    if (table) return table;
    Log::Info(Str(path, ": ", error));
    // The previous version may still be good: a damaged file need not cost the player's settings.
    const std::string old = OldPath(path);
    if (!Files::Exists(old)) return std::nullopt;
    bytes = Files::ReadAllBytes(old, &error, NrbfReader::MAX_SIZE);
    if (bytes) table = Deserialize(*bytes, &error);
    if (table) Log::Warning(Str("using old file ", old));
    return table;
}

bool FileIoUtility::ReadTextWithBackup(const std::string& path,
                                       const std::function<bool(const std::string&)>& accept) {
    bool mainExists = Files::Exists(path);
    auto text = ReadFileAsString(path);
    if (text && accept(*text)) return true;
    const std::string old = OldPath(path);
    if (!mainExists || !Files::Exists(old)) return false;
    std::string error;
    auto bytes = Files::ReadAllBytes(old, &error);
    if (!bytes || !accept(DecodeAscii(*bytes))) return false;
    Log::Warning(Str("using old file ", old));
    return true;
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
