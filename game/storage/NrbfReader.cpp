#include "game/storage/NrbfReader.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "game/storage/NrbfFormat.h"

namespace TavrelGame {

namespace {

using namespace Nrbf;
using engine::Str;

struct FormatError {
    std::string message;
};

[[noreturn]] void Fail(std::string message) {
    throw FormatError{std::move(message)};
}

class In {
public:
    In(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    size_t Remaining() const { return m_size - m_pos; }
    size_t Position() const { return m_pos; }
    void Need(size_t n) const {
        if (n > Remaining()) Fail(Str("truncated at byte ", m_pos));
    }
    uint8_t U8() {
        Need(1);
        return m_data[m_pos++];
    }
    int32_t I32() { return Raw<int32_t>(); }
    float F32() { return Raw<float>(); }
    double F64() { return Raw<double>(); }
    void Skip(size_t n) {
        Need(n);
        m_pos += n;
    }
    std::string String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = U8();
            if (shift == 28 && (b & 0xF8)) Fail(Str("bad string length at byte ", m_pos - 1));
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        Need(length);
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), length);
        m_pos += length;
        return s;
    }

private:
    template <typename T>
    T Raw() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return v;
    }
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// One slot of an object array (or a run of null slots), kept small: a file
// of n bytes never costs more than a few times n.
struct Element {
    enum class Kind : uint8_t { Null, Ref, Bool, Int, Float, Double };
    Kind kind = Kind::Null;
    int32_t refOrCount = 0;  // the object id of a reference; the slots of a null run
    union {
        int32_t i;
        float f;
        double d;
        bool b;
    };
    Element() : d(0) {}
    static Element Null(int32_t count) {
        Element e;
        e.refOrCount = count;
        return e;
    }
    static Element Ref(int32_t id) {
        Element e;
        e.kind = Kind::Ref;
        e.refOrCount = id;
        return e;
    }
};

struct ArrayObject {
    int32_t length = 0;
    std::vector<Element> elements;
};

struct ObjectEntry {
    enum class Kind : uint8_t { String, Array, Hashtable };
    Kind kind;
    size_t index;
};

enum Member { LOAD_FACTOR, VERSION, COMPARER, HASH_CODE_PROVIDER, HASH_SIZE, KEYS, VALUES, MEMBER_COUNT };

class Parser {
public:
    Parser(const uint8_t* data, size_t size) : m_in(data, size), m_size(size) {}

    Hashtable Parse() {
        ReadHeader();
        for (;;) {
            auto record = static_cast<RecordType>(m_in.U8());
            switch (record) {
                case RecordType::SystemClassWithMembersAndTypes:
                    ReadHashtableClass();
                    break;
                case RecordType::ArraySingleObject:
                    ReadArray();
                    break;
                case RecordType::BinaryObjectString:
                    ReadString();
                    break;
                case RecordType::BinaryLibrary:
                    SkipLibrary();
                    break;
                case RecordType::MessageEnd:
                    if (m_in.Remaining() != 0)
                        Fail(Str(m_in.Remaining(), " bytes after the end of the stream"));
                    return Resolve();
                default:
                    Fail(Str("unsupported record type ", int(record), " at byte ", m_in.Position() - 1));
            }
        }
    }

private:
    void ReadHeader() {
        if (m_in.U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Fail("no stream header");
        m_rootId = m_in.I32();
        m_in.I32();  // header id
        int32_t major = m_in.I32(), minor = m_in.I32();
        if (major != 1 || minor != 0) Fail(Str("unsupported format version ", major, ".", minor));
    }

    void Register(int32_t id, ObjectEntry::Kind kind, size_t index) {
        if (id == 0) Fail("object id 0");
        if (!m_objects.emplace(id, ObjectEntry{kind, index}).second)
            Fail(Str("object id ", id, " used twice"));
    }

    int32_t ReadString() {
        int32_t id = m_in.I32();
        m_strings.push_back(m_in.String());
        Register(id, ObjectEntry::Kind::String, m_strings.size() - 1);
        return id;
    }

    void SkipLibrary() {
        m_in.I32();
        m_in.String();
    }

    int32_t ReadArray() {
        int32_t id = m_in.I32();
        int32_t length = m_in.I32();
        if (length < 0) Fail(Str("array of length ", length));
        ArrayObject array;
        array.length = length;
        int64_t filled = 0;
        while (filled < length) {
            auto record = static_cast<RecordType>(m_in.U8());
            int64_t left = length - filled;
            switch (record) {
                case RecordType::BinaryLibrary:
                    SkipLibrary();
                    continue;
                case RecordType::ObjectNull:
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    int64_t count = record == RecordType::ObjectNull              ? 1
                                    : record == RecordType::ObjectNullMultiple256 ? m_in.U8()
                                                                                  : m_in.I32();
                    if (count < 1 || count > left)
                        Fail(Str("null run of ", count, " in ", left, " free slots"));
                    // Nulls in a row share one slot entry, however they were written.
                    if (!array.elements.empty() && array.elements.back().kind == Element::Kind::Null)
                        array.elements.back().refOrCount += static_cast<int32_t>(count);
                    else
                        array.elements.push_back(Element::Null(static_cast<int32_t>(count)));
                    filled += count;
                    continue;
                }
                case RecordType::MemberReference:
                    array.elements.push_back(Element::Ref(m_in.I32()));
                    break;
                case RecordType::BinaryObjectString:
                    array.elements.push_back(Element::Ref(ReadString()));
                    break;
                case RecordType::MemberPrimitiveTyped:
                    array.elements.push_back(ReadBoxed());
                    break;
                default:
                    Fail(Str("unsupported record type ", int(record), " in an array"));
            }
            ++filled;
        }
        m_arrays.push_back(std::move(array));
        Register(id, ObjectEntry::Kind::Array, m_arrays.size() - 1);
        return id;
    }

    Element ReadBoxed() {
        Element e;
        auto type = static_cast<PrimitiveType>(m_in.U8());
        switch (type) {
            case PrimitiveType::Boolean:
                e.kind = Element::Kind::Bool;
                e.b = m_in.U8() != 0;
                break;
            case PrimitiveType::Int32:
                e.kind = Element::Kind::Int;
                e.i = m_in.I32();
                break;
            case PrimitiveType::Single:
                e.kind = Element::Kind::Float;
                e.f = m_in.F32();
                break;
            case PrimitiveType::Double:
                e.kind = Element::Kind::Double;
                e.d = m_in.F64();
                break;
            default:
                Fail(Str("unsupported value type ", int(type)));
        }
        return e;
    }

    // A member value that is not a primitive: null, a reference or an object written in place.
    Element ReadMemberObject() {
        for (;;) {
            auto record = static_cast<RecordType>(m_in.U8());
            switch (record) {
                case RecordType::BinaryLibrary:
                    SkipLibrary();
                    continue;
                case RecordType::ObjectNull:
                    return Element::Null(1);
                case RecordType::MemberReference:
                    return Element::Ref(m_in.I32());
                case RecordType::BinaryObjectString:
                    return Element::Ref(ReadString());
                case RecordType::ArraySingleObject:
                    return Element::Ref(ReadArray());
                default:
                    Fail(Str("unsupported record type ", int(record), " as a member"));
            }
        }
    }

    void ReadHashtableClass() {
        if (m_tableSeen) Fail("a second class record");
        m_tableSeen = true;
        m_tableId = m_in.I32();
        std::string name = m_in.String();
        if (name != HASHTABLE_CLASS) Fail(Str("unsupported class ", name));
        int32_t count = m_in.I32();
        if (count != MEMBER_COUNT) Fail(Str("hashtable with ", count, " members"));

        int order[MEMBER_COUNT];
        bool seen[MEMBER_COUNT] = {};
        for (int& member : order) {
            std::string memberName = m_in.String();
            member = -1;
            for (int m = 0; m < MEMBER_COUNT; ++m)
                if (memberName == HASHTABLE_MEMBERS[m]) member = m;
            if (member < 0 || seen[member]) Fail(Str("unexpected hashtable member ", memberName));
            seen[member] = true;
        }

        BinaryType types[MEMBER_COUNT];
        for (BinaryType& t : types) {
            uint8_t b = m_in.U8();
            if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                Fail(Str("unknown member type ", int(b)));
            t = static_cast<BinaryType>(b);
        }
        PrimitiveType primitives[MEMBER_COUNT] = {};
        for (int i = 0; i < MEMBER_COUNT; ++i) {
            switch (types[i]) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    primitives[i] = static_cast<PrimitiveType>(m_in.U8());
                    break;
                case BinaryType::SystemClass:
                    m_in.String();
                    break;
                case BinaryType::Class:
                    m_in.String();
                    m_in.I32();
                    break;
                default:
                    break;
            }
        }
        for (int i = 0; i < MEMBER_COUNT; ++i) {
            int member = order[i];
            bool primitive = types[i] == BinaryType::Primitive;
            PrimitiveType wanted = member == LOAD_FACTOR ? PrimitiveType::Single : PrimitiveType::Int32;
            bool ok = member == LOAD_FACTOR || member == VERSION || member == HASH_SIZE
                          ? primitive && primitives[i] == wanted
                      : member == KEYS || member == VALUES ? types[i] == BinaryType::ObjectArray
                                                           : !primitive;
            if (!ok) Fail(Str("unexpected type of hashtable member ", HASHTABLE_MEMBERS[member]));
        }
        for (int i = 0; i < MEMBER_COUNT; ++i) {
            switch (order[i]) {
                case LOAD_FACTOR:
                    m_in.F32();
                    break;
                case VERSION:
                case HASH_SIZE:
                    m_in.I32();
                    break;
                default:
                    m_members[order[i]] = ReadMemberObject();
                    break;
            }
        }
        if (m_members[COMPARER].kind != Element::Kind::Null ||
            m_members[HASH_CODE_PROVIDER].kind != Element::Kind::Null)
            Fail("hashtable with its own comparer");
    }

    const ObjectEntry* Find(const Element& e) const {
        if (e.kind != Element::Kind::Ref) return nullptr;
        auto it = m_objects.find(e.refOrCount);
        return it == m_objects.end() ? nullptr : &it->second;
    }

    const ArrayObject& ArrayOf(const Element& e, const char* what) const {
        const ObjectEntry* o = Find(e);
        if (!o || o->kind != ObjectEntry::Kind::Array)
            Fail(Str("hashtable ", what, " are not an object array"));
        return m_arrays[o->index];
    }

    const std::string& Spend(const std::string& s) {
        // Shared strings are copied per use: the copies may not outgrow the file.
        m_budget += s.size();
        if (m_budget > 4 * m_size + 4096) Fail("strings shared beyond the size of the file");
        return s;
    }

    Hashtable Resolve() {
        if (!m_tableSeen) Fail("no hashtable record");
        if (m_rootId != m_tableId) Fail(Str("root object ", m_rootId, " is not the hashtable"));
        const ArrayObject& keys = ArrayOf(m_members[KEYS], "keys");
        const ArrayObject& values = ArrayOf(m_members[VALUES], "values");
        if (keys.length != values.length) Fail(Str(keys.length, " keys with ", values.length, " values"));

        std::vector<const std::string*> keyList;
        for (const Element& e : keys.elements) {
            const ObjectEntry* o = Find(e);
            if (!o || o->kind != ObjectEntry::Kind::String) Fail("a key that is not a string");
            keyList.push_back(&m_strings[o->index]);
        }

        Hashtable table;
        size_t k = 0;
        auto add = [&](SettingValue v) {
            const std::string& key = Spend(*keyList[k++]);
            if (table.ContainsKey(key)) Fail(Str("key ", key, " twice"));
            table.Set(key, std::move(v));
        };
        for (const Element& e : values.elements) {
            switch (e.kind) {
                case Element::Kind::Null:
                    for (int32_t n = 0; n < e.refOrCount; ++n)
                        add(SettingValue());
                    break;
                case Element::Kind::Bool:
                    add(SettingValue(e.b));
                    break;
                case Element::Kind::Int:
                    add(SettingValue(e.i));
                    break;
                case Element::Kind::Float:
                    add(SettingValue(e.f));
                    break;
                case Element::Kind::Double:
                    add(SettingValue(e.d));
                    break;
                case Element::Kind::Ref: {
                    const ObjectEntry* o = Find(e);
                    if (!o || o->kind != ObjectEntry::Kind::String)
                        Fail("a value that is not a string or primitive");
                    add(SettingValue(Spend(m_strings[o->index])));
                    break;
                }
            }
        }
        return table;
    }

    In m_in;
    size_t m_size;
    int32_t m_rootId = 0;
    bool m_tableSeen = false;
    int32_t m_tableId = 0;
    Element m_members[MEMBER_COUNT];
    std::unordered_map<int32_t, ObjectEntry> m_objects;
    std::vector<std::string> m_strings;
    std::vector<ArrayObject> m_arrays;
    size_t m_budget = 0;
};

}  // namespace

std::optional<Hashtable> NrbfReader::ReadHashtable(const uint8_t* data, size_t size, std::string& error) {
    if (size > MAX_SIZE) {
        error = Str("settings file of ", size, " bytes is too large");
        return std::nullopt;
    }
    try {
        Parser parser(data, size);
        return parser.Parse();
    } catch (const FormatError& e) {
        error = e.message;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return std::nullopt;
}

}  // namespace TavrelGame
