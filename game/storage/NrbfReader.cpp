/*
 * Turns the bytes of a .NET binary object stream into a settings table, keeping what it can of one
 * that breaks off. A first pass walks the records front to back and notes strings, object arrays
 * and class layouts by object id, with an explicit frame stack in place of recursion. A second
 * pass follows the root table's Keys and Values references and pairs them slot by slot; it has to
 * wait, because a reference may name an object that comes later. A format error ends the first
 * pass by exception, yet the second still runs on what was gathered.
 */
#include "game/storage/NrbfReader.h"

#include <algorithm>
#include <array>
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

// Caught in Parse around the record pass alone, so Resolve and its helpers must not call it: they
// report through `error` or `why`.
[[noreturn]] void Fail(std::string message) {
    throw FormatError{std::move(message)};
}

// A cursor over bytes it does not own; the buffer must outlive it. Reads go through Need before
// they touch memory, so m_pos stays within m_size and Remaining cannot wrap.
class In {
public:
    In(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    size_t Remaining() const { return m_size - m_pos; }
    size_t Position() const { return m_pos; }
    void Need(size_t n) const {
        // Compared with what is left instead of adding n to m_pos, a sum that could overflow for a
        // huge n.
        if (n > Remaining()) Fail(Str("truncated at byte ", m_pos));
    }
    uint8_t U8() {
        Need(1);
        return m_data[m_pos++];
    }
    // Keeps the bit pattern: FF FF FF FF reads as -1. Callers that take a count from here must
    // refuse negatives themselves.
    int32_t I32() {
        uint64_t v = Bits(4);
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    // `n` bytes, little-endian, as the low bits of the result.
    uint64_t Bits(size_t n) {
        Need(n);
        uint64_t v = 0;
        // Each byte is widened before the shift, as a promoted int could not be shifted by 32 or
        // more. Bytes 01 02 give 0x0201.
        for (size_t i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(m_data[m_pos + i]) << (8 * i);
        m_pos += n;
        return v;
    }
    void Skip(size_t n) {
        Need(n);
        m_pos += n;
    }
    // The length comes first, seven bits a byte, lowest first, with the top bit set while more
    // follow: AC 02 is 0x2C + (2 << 7) = 300.
    std::string String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = U8();
            // A fifth byte may hold bits 28 to 30 and no continuation bit, so the loop ends there
            // and the length stays below 2^31.
            if (shift == 28 && (b & 0xF8)) Fail(Str("bad string length at byte ", m_pos - 1));
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        // Checked before the string is built, so a false length allocates nothing.
        Need(length);
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), length);
        m_pos += length;
        return s;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Bytes of a primitive in the stream: 0 for the two of variable length, -1 for
// a code that names no primitive (its length, and so the rest of the stream, is unknowable).
int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            return 0;
        // Takes the Null and String codes as well as numbers from the file that the enum lacks.
        default:
            return -1;
    }
}

// One slot of an object array (or a run of null slots), or one member of a
// class, kept small: a file of n bytes never costs more than a few times n.
struct Element {
    // Bad: a char whose bytes were read but that is not one UTF-16 unit, which
    // no .NET runtime would read back.
    enum class Kind : uint8_t { Null, Ref, Value, Bad };
    Kind kind = Kind::Null;
    uint8_t type = 0;        // the PrimitiveType of a value
    int32_t refOrCount = 0;  // the object id of a reference; the slots of a null run; a decimal's text
    // Zero-extended raw bits that ValueOf reinterprets by `type`; for a Char, the decoded code
    // instead.
    uint64_t bits = 0;       // a value's bytes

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
    static Element Bad() {
        Element e;
        e.kind = Kind::Bad;
        return e;
    }
    // Pairing keys with values counts in slots, not in entries, because one null entry may cover
    // many.
    int64_t Slots() const { return kind == Kind::Null ? refOrCount : 1; }
};

// An object[] that is kept. `length` is what its record declared and `filled` the slots read so
// far; they differ when the stream broke off. `elements` can be far shorter than both, as a null
// run takes one entry.
struct ArrayObject {
    int64_t length = 0;
    int64_t filled = 0;
    std::vector<Element> elements;
};

// The declared type of a class member or of an array's items. `primitive` counts for Primitive and
// PrimitiveArray and is Null otherwise.
struct Member {
    BinaryType type;
    PrimitiveType primitive;
};

// Same order as HASHTABLE_MEMBERS, whose indices are stored as these values: the two must change
// together.
enum TableMember {
    LOAD_FACTOR,
    VERSION,
    COMPARER,
    HASH_CODE_PROVIDER,
    HASH_SIZE,
    KEYS,
    VALUES,
    MEMBER_COUNT
};

// The members of a class record, shared by the objects that name it by id.
struct ClassLayout {
    std::string name;
    std::vector<Member> members;
    // For a Hashtable: the table member of each member, or why it is no settings table.
    std::array<int8_t, MEMBER_COUNT> tableMember{};
    // Stays empty for a class of another name too, which is why StartMembers compares the name
    // first.
    std::string notATable;
};

// What an object id stands for. An index survives the growth of the vectors where a pointer would
// not; for OtherArray it is 0 and unused.
struct ObjectEntry {
    enum class Kind : uint8_t { String, ObjectArray, OtherArray, Class };
    Kind kind;
    uint32_t index;  // in the strings, the kept arrays or the class layouts
};

// A class whose members, or an array whose slots, are still being read.
struct Frame {
    enum class Kind : uint8_t { Members, Slots };
    Kind kind;
    bool table = false;   // the settings table's own members, which are kept
    uint32_t layout = 0;  // Members: the class layout
    uint32_t next = 0;    // Members: the next member to read
    // 64 bits, as the product of several dimensions can exceed an int32.
    int64_t left = 0;     // Slots: the slots still to fill
    int32_t array = -1;   // Slots: the kept array they go to, or -1
};

// Good for a single Parse: the cursor, the id maps and the counters are not reset.
class Parser {
public:
    Parser(const uint8_t* data, size_t size) : m_in(data, size), m_size(size) {}

    std::optional<Hashtable> Parse(std::string& error) {
        try {
            ReadHeader();
            ReadRecords();
        } catch (const FormatError& e) {
            // Tells Resolve that what it cannot find may have been in the lost part. `error` keeps
            // this reason even when a table is still returned, so success shows in the optional
            // and not in the text.
            m_broken = true;
            error = e.message;
        }
        return Resolve(error);
    }

private:
    void ReadHeader() {
        if (m_in.U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Fail("no stream header");
        // Needed before the first object, since StartMembers recognises the table by this id.
        m_rootId = m_in.I32();
        m_in.I32();  // header id
        int32_t major = m_in.I32(), minor = m_in.I32();
        if (major != 1 || minor != 0) Fail(Str("unsupported format version ", major, ".", minor));
    }

    // Records up to the end of the stream, one at a time: what nests goes on the frame stack.
    void ReadRecords() {
        for (;;) {
            if (m_frames.empty()) {
                size_t at = m_in.Position();
                auto record = static_cast<RecordType>(m_in.U8());
                // Accepted at the top level alone: inside a class or an array, members or slots
                // are still owed and this record fails as an unsupported value.
                if (record == RecordType::MessageEnd) return;  // what follows, a .NET runtime ignores too
                if (record == RecordType::BinaryLibrary) {
                    SkipLibrary();
                } else if (!ReadObject(record)) {
                    // Nulls, references and boxed primitives end here too, as they have meaning
                    // only as a member or a slot.
                    Fail(Str("unsupported record type ", int(record), " at byte ", at));
                }
                continue;
            }
            Frame& frame = m_frames.back();
            if (frame.kind == Frame::Kind::Members) {
                const ClassLayout& layout = m_layouts[frame.layout];
                // Tested on the way back to this frame, so an object nested in the last member is
                // finished before its parent is popped.
                if (frame.next == layout.members.size()) {
                    m_frames.pop_back();
                    continue;
                }
                // Advanced before the read: if a nested object pushes a frame, this one later
                // resumes at the member after it.
                const uint32_t index = frame.next++;
                const bool table = frame.table;
                // Copied out first, because a nested class record grows m_layouts and may leave
                // `layout` dangling.
                const Member member = layout.members[index];
                // Reading a nested object may push a frame: `frame` is not used past here.
                Element e = member.type == BinaryType::Primitive ? ReadPrimitive(member.primitive)
                                                                 : ReadMemberValue();
                if (table) {
                    // Translates the order of the record into TableMember order; the file may list
                    // the members in another order.
                    int8_t t = m_layouts[m_tableLayout].tableMember[index];
                    m_members[t] = e;
                    // For an object in place this is set once the object has begun, not when it is
                    // complete, so a Keys array cut short can still be resolved.
                    m_membersRead[t] = true;
                }
            } else {
                if (frame.left == 0) {
                    m_frames.pop_back();
                    continue;
                }
                ReadSlot(frame);
            }
        }
    }

    // A library record can stand at the top level, before a member's value or between slots, and
    // takes the place of none of them.
    void SkipLibrary() {
        m_in.I32();
        m_in.String();
    }

    // References are resolved by id after the stream has been read, so an id must name one object.
    // Zero is refused; negative ids pass.
    void Register(int32_t id, ObjectEntry::Kind kind, size_t index) {
        if (id == 0) Fail("object id 0");
        if (!m_objects.emplace(id, ObjectEntry{kind, static_cast<uint32_t>(index)}).second)
            Fail(Str("object id ", id, " used twice"));
    }

    int32_t ReadString() {
        int32_t id = m_in.I32();
        // Stored before its id is registered, so an id that resolves has its full text even if the
        // stream breaks right after.
        m_strings.push_back(m_in.String());
        Register(id, ObjectEntry::Kind::String, m_strings.size() - 1);
        return id;
    }

    // A record that is an object of its own; its id, or none for a record of another sort.
    std::optional<int32_t> ReadObject(RecordType record) {
        switch (record) {
            case RecordType::BinaryObjectString:
                return ReadString();
            case RecordType::ClassWithId:
                return ReadClassWithId();
            // The flags of ReadClass say whether member types follow the names and whether a
            // library id follows those.
            case RecordType::SystemClassWithMembers:
                return ReadClass(false, false);
            case RecordType::ClassWithMembers:
                return ReadClass(false, true);
            case RecordType::SystemClassWithMembersAndTypes:
                return ReadClass(true, false);
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(true, true);
            case RecordType::BinaryArray:
                return ReadBinaryArray();
            case RecordType::ArraySinglePrimitive:
                return ReadPrimitiveArray();
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                int32_t id = m_in.I32();
                int32_t length = m_in.I32();
                if (length < 0) Fail(Str("array of length ", length));
                StartSlots(id, length, record == RecordType::ArraySingleObject);
                return id;
            }
            default:
                return std::nullopt;
        }
    }

    // A member or a slot that holds an object: null, a reference, a boxed primitive or an object in place.
    Element ReadMemberValue() {
        for (;;) {
            size_t at = m_in.Position();
            auto record = static_cast<RecordType>(m_in.U8());
            if (record == RecordType::BinaryLibrary) {
                SkipLibrary();
                continue;
            }
            // Null runs belong to arrays: in a member they fall through to ReadValueRecord and
            // fail.
            if (record == RecordType::ObjectNull) return Element::Null(1);
            return ReadValueRecord(record, at);
        }
    }

    Element ReadValueRecord(RecordType record, size_t at) {
        switch (record) {
            case RecordType::MemberReference:
                return Element::Ref(m_in.I32());
            case RecordType::MemberPrimitiveTyped:
                return ReadPrimitive(static_cast<PrimitiveType>(m_in.U8()));
            default:
                // An object in place becomes a reference to its own id, so Resolve finds it the
                // same way as one that stands elsewhere.
                if (auto id = ReadObject(record)) return Element::Ref(*id);
                Fail(Str("unsupported record type ", int(record), " as a value at byte ", at));
        }
    }

    // Reads one record, which may fill several slots (a null run), one, or none (a library).
    void ReadSlot(Frame& frame) {
        size_t at = m_in.Position();
        auto record = static_cast<RecordType>(m_in.U8());
        if (record == RecordType::BinaryLibrary) {
            SkipLibrary();
            return;
        }
        const int32_t array = frame.array;
        if (record == RecordType::ObjectNull || record == RecordType::ObjectNullMultiple256 ||
            record == RecordType::ObjectNullMultiple) {
            int64_t count = record == RecordType::ObjectNull              ? 1
                            : record == RecordType::ObjectNullMultiple256 ? m_in.U8()
                                                                          : m_in.I32();
            // A run longer than the free slots would take `left` below zero, past the test for 0
            // that ends the frame. With 3 slots left, a run of 4 fails, as do 0 and negative
            // counts.
            if (count < 1 || count > frame.left)
                Fail(Str("null run of ", count, " in ", frame.left, " free slots"));
            frame.left -= count;
            if (array >= 0) AddSlot(array, Element::Null(static_cast<int32_t>(count)));
            return;
        }
        --frame.left;
        // May push a frame: `frame` is not used past here.
        Element e = ReadValueRecord(record, at);
        // Goes by index, because an object array nested in this slot may have grown m_arrays and
        // moved its items.
        if (array >= 0) AddSlot(array, e);
    }

    // A merged null count fits its 32 bits: kept arrays have one dimension, so their length came
    // from an int32, and ReadSlot admits no run beyond it.
    void AddSlot(int32_t array, const Element& e) {
        ArrayObject& a = m_arrays[array];
        a.filled += e.Slots();
        // Nulls in a row share one slot entry, however they were written.
        if (e.kind == Element::Kind::Null && !a.elements.empty() &&
            a.elements.back().kind == Element::Kind::Null)
            a.elements.back().refOrCount += e.refOrCount;
        else
            a.elements.push_back(e);
    }

    // An array of objects or strings: its slots are records. Only object arrays
    // are kept, as only they can be the table's keys and values.
    void StartSlots(int32_t id, int64_t slots, bool keep) {
        int32_t array = -1;
        // Registered before the first slot is read, so a slot may refer to its own array and a
        // broken stream still leaves the part already read within reach.
        if (keep) {
            m_arrays.emplace_back().length = slots;
            array = static_cast<int32_t>(m_arrays.size() - 1);
            Register(id, ObjectEntry::Kind::ObjectArray, m_arrays.size() - 1);
        } else {
            // The slots are still read record by record, since the objects in them carry ids that
            // may be referenced from elsewhere.
            Register(id, ObjectEntry::Kind::OtherArray, 0);
        }
        // An empty array owes no records, so it gets no frame.
        if (slots == 0) return;
        Frame f{Frame::Kind::Slots};
        f.left = slots;
        f.array = array;
        m_frames.push_back(f);
    }

    void SkipPrimitives(PrimitiveType type, int64_t count) {
        int size = PrimitiveSize(type);
        if (size < 0) Fail(Str("array of unsupported value type ", int(type)));
        if (size > 0) {
            // Divides the bytes left instead of multiplying the count, which can reach 2^40 and
            // might not fit size_t. With 20 bytes left and items of 8, a count of 3 fails because
            // 20 / 8 is 2.
            if (count > static_cast<int64_t>(m_in.Remaining() / static_cast<size_t>(size)))
                Fail(Str("truncated at byte ", m_in.Position()));
            m_in.Skip(static_cast<size_t>(count) * static_cast<size_t>(size));
            return;
        }
        // Each one takes a byte at least: the loop ends with the input.
        for (int64_t i = 0; i < count; ++i)
            type == PrimitiveType::Char ? void(ReadChar()) : void(m_in.String());
    }

    int32_t ReadPrimitiveArray() {
        int32_t id = m_in.I32();
        int32_t length = m_in.I32();
        if (length < 0) Fail(Str("array of length ", length));
        auto type = static_cast<PrimitiveType>(m_in.U8());
        // The id is kept although the items are not: an entry that refers to it is then dropped as
        // "an array", not as a reference to no object.
        Register(id, ObjectEntry::Kind::OtherArray, 0);
        SkipPrimitives(type, length);
        return id;
    }

    // Additional type information of a member or of an array's items.
    Member ReadTypeInfo(BinaryType type) {
        Member m{type, PrimitiveType::Null};
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                m.primitive = static_cast<PrimitiveType>(m_in.U8());
                // Refused while the layout is read, because a value of unknown length could not be
                // stepped over later.
                if (PrimitiveSize(m.primitive) < 0) Fail(Str("unsupported value type ", int(m.primitive)));
                break;
            // The declared class name is only read past; a value is judged later by the object it
            // refers to.
            case BinaryType::SystemClass:
                m_in.String();
                break;
            case BinaryType::Class:
                m_in.String();
                m_in.I32();  // library id
                break;
            default:
                break;
        }
        return m;
    }

    BinaryType ReadBinaryType() {
        uint8_t b = m_in.U8();
        // The kinds run from 0 to PrimitiveArray without a gap, so one comparison covers them.
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail(Str("unknown member type ", int(b)));
        return static_cast<BinaryType>(b);
    }

    int32_t ReadBinaryArray() {
        int32_t id = m_in.I32();
        uint8_t shape = m_in.U8();
        if (shape > 5) Fail(Str("unknown array shape ", int(shape)));
        // These shapes carry a lower bound for each dimension, stored after the lengths and
        // skipped below.
        const bool offsets = shape >= 3;
        int32_t rank = m_in.I32();
        // Each dimension takes four bytes for its length, so a rank the rest of the input cannot
        // hold is refused before the loop.
        if (rank < 1 || static_cast<size_t>(rank) > m_in.Remaining() / 4) Fail(Str("array of rank ", rank));
        int64_t slots = 1;
        for (int32_t r = 0; r < rank; ++r) {
            int32_t length = m_in.I32();
            if (length < 0) Fail(Str("array of length ", length));
            // Null runs let a short file name a large array, but not one beyond counting.
            constexpr int64_t MAX_SLOTS = int64_t(1) << 40;
            // Dividing the limit keeps the product from overflowing: 2^21 by 2^20 is refused
            // because 2^21 exceeds 2^40 / 2^20. A length of 0 would divide by zero and is let
            // through, as it makes the product 0.
            if (length != 0 && slots > MAX_SLOTS / length) Fail("array of more than 2^40 slots");
            slots *= length;
        }
        if (offsets) m_in.Skip(4 * static_cast<size_t>(rank));
        Member item = ReadTypeInfo(ReadBinaryType());
        // Primitive items follow as plain values without records, so they are skipped at once and
        // need no frame.
        if (item.type == BinaryType::Primitive) {
            Register(id, ObjectEntry::Kind::OtherArray, 0);
            SkipPrimitives(item.primitive, slots);
            return id;
        }
        // A one-dimensional object array from zero is an object[] however it was written.
        StartSlots(id, slots, rank == 1 && !offsets && item.type == BinaryType::Object);
        return id;
    }

    // Reads an object that brings its own layout and files the layout under the object's id, where
    // ClassWithId records look it up. A Hashtable of the wrong form is only noted in notATable,
    // since that matters for the root alone; elsewhere it is read past like another class.
    int32_t ReadClass(bool typed, bool library) {
        int32_t id = m_in.I32();
        ClassLayout layout;
        layout.name = m_in.String();
        int32_t count = m_in.I32();
        // Every member takes a byte at least, its name's length.
        if (count < 0 || static_cast<size_t>(count) > m_in.Remaining())
            Fail(Str("class ", layout.name, " with ", count, " members"));
        const bool hashtable = layout.name == HASHTABLE_CLASS;
        // Also guards tableMember, which has MEMBER_COUNT places: with more members the loop below
        // stops before it stores an index.
        if (hashtable && count != MEMBER_COUNT) layout.notATable = Str("hashtable with ", count, " members");
        bool seen[MEMBER_COUNT] = {};
        for (int32_t i = 0; i < count; ++i) {
            std::string memberName = m_in.String();
            // The name is read even when it is of no use, to keep the cursor in step with the
            // stream.
            if (!hashtable || !layout.notATable.empty()) continue;
            int member = -1;
            for (int m = 0; m < MEMBER_COUNT; ++m)
                if (memberName == HASHTABLE_MEMBERS[m]) member = m;
            // Seven names, each known and none repeated, mean that all seven table members are
            // present.
            if (member < 0 || seen[member]) {
                layout.notATable = Str("unexpected hashtable member ", memberName);
                continue;
            }
            seen[member] = true;
            layout.tableMember[i] = static_cast<int8_t>(member);
        }
        // Without type information a member counts as Object, so its value is expected as a
        // record. An untyped Hashtable therefore fails CheckTableTypes, whose LoadFactor must be a
        // primitive.
        layout.members.resize(static_cast<size_t>(count), Member{BinaryType::Object, PrimitiveType::Null});
        // The stream holds the kinds of all members first and their additional information after
        // them, hence two loops.
        if (typed) {
            for (Member& m : layout.members)
                m.type = ReadBinaryType();
            for (Member& m : layout.members)
                m = ReadTypeInfo(m.type);
        }
        if (library) m_in.I32();
        if (hashtable && layout.notATable.empty()) CheckTableTypes(layout);
        // Stored before StartMembers, which takes the layout by its index.
        m_layouts.push_back(std::move(layout));
        const auto index = static_cast<uint32_t>(m_layouts.size() - 1);
        m_layoutOf[id] = index;
        StartMembers(id, index);
        return id;
    }

    int32_t ReadClassWithId() {
        int32_t id = m_in.I32();
        int32_t describedBy = m_in.I32();
        auto it = m_layoutOf.find(describedBy);
        // Unlike a value, a layout cannot be resolved later: it tells how many members to read
        // now, and of what types.
        if (it == m_layoutOf.end()) Fail(Str("object ", id, " of a class described nowhere before it"));
        StartMembers(id, it->second);
        return id;
    }

    // Runs on layouts that passed the name check, so tableMember is filled for each member. Since
    // reading follows the declared types, a LoadFactor of another type or Keys that are no object
    // array rule the table out here.
    static void CheckTableTypes(ClassLayout& layout) {
        for (size_t i = 0; i < layout.members.size(); ++i) {
            const Member& m = layout.members[i];
            int member = layout.tableMember[i];
            bool primitive = m.type == BinaryType::Primitive;
            PrimitiveType wanted = member == LOAD_FACTOR ? PrimitiveType::Single : PrimitiveType::Int32;
            // Comparer and HashCodeProvider come last and may be declared as anything but a
            // primitive.
            bool ok = member == LOAD_FACTOR || member == VERSION || member == HASH_SIZE
                          ? primitive && m.primitive == wanted
                      : member == KEYS || member == VALUES ? m.type == BinaryType::ObjectArray
                                                           : !primitive;
            if (!ok) {
                layout.notATable = Str("unexpected type of hashtable member ", HASHTABLE_MEMBERS[member]);
                return;
            }
        }
    }

    void StartMembers(int32_t id, uint32_t layout) {
        Register(id, ObjectEntry::Kind::Class, layout);
        Frame f{Frame::Kind::Members};
        f.layout = layout;
        // The root is known by its id alone, wherever it stands in the stream. If it is a class
        // that cannot serve as the table, the failure leaves m_tableSeen false and Resolve gives
        // none.
        if (id == m_rootId) {
            const ClassLayout& l = m_layouts[layout];
            if (l.name != HASHTABLE_CLASS) Fail(Str("unsupported class ", l.name));
            if (!l.notATable.empty()) Fail(l.notATable);
            f.table = true;
            m_tableLayout = layout;
            m_tableSeen = true;
        }
        if (!m_layouts[layout].members.empty()) m_frames.push_back(f);
    }

    Element ReadPrimitive(PrimitiveType type) {
        Element e;
        e.kind = Element::Kind::Value;
        e.type = static_cast<uint8_t>(type);
        int size = PrimitiveSize(type);
        // Reached for a boxed value, whose type byte was the last one read, hence the - 1;
        // declared member types were checked in ReadTypeInfo.
        if (size < 0) Fail(Str("unsupported value type ", int(type), " at byte ", m_in.Position() - 1));
        if (size > 0) {
            e.bits = m_in.Bits(static_cast<size_t>(size));
            return e;
        }
        if (type == PrimitiveType::Char) return ReadChar();
        // Decimal is the one type left here. Its text joins m_strings without an object id, and
        // refOrCount holds the index.
        m_strings.push_back(m_in.String());
        e.refOrCount = static_cast<int32_t>(m_strings.size() - 1);
        return e;
    }

    // One character in UTF-8, as a .NET runtime writes a char.
    Element ReadChar() {
        size_t at = m_in.Position();
        uint8_t lead = m_in.U8();
        // The high bits of the lead byte give the length; 0 marks a continuation byte or another
        // byte that cannot begin a character.
        int length = lead < 0x80             ? 1
                     : (lead & 0xE0) == 0xC0 ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 0;
        if (length == 0) Fail(Str("a char that is not UTF-8 at byte ", at));
        // The mask drops the length bits. E2 82 AC has length 3: E2 & 0x0F is 2, then 2 << 6 |
        // 0x02 is 0x82, then 0x82 << 6 | 0x2C is 0x20AC.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            uint8_t b = m_in.U8();
            if ((b & 0xC0) != 0x80) Fail(Str("a char that is not UTF-8 at byte ", at));
            code = code << 6 | (b & 0x3F);
        }
        // Indexed by length, to catch codes written longer than needed: C1 BF decodes to 0x7F,
        // below 0x80. Such a char is Bad and not a failure, since its end is known and reading can
        // go on.
        static constexpr uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length == 4 || code < SMALLEST[length] || (code >= 0xD800 && code <= 0xDFFF))
            return Element::Bad();
        Element e;
        e.kind = Element::Kind::Value;
        e.type = static_cast<uint8_t>(PrimitiveType::Char);
        e.bits = code;
        return e;
    }

    // Resolving the table --------------------------------------------------------------------

    const ObjectEntry* Find(const Element& e) const {
        // Null both for an element that is no reference and for a reference whose object was not
        // read; callers tell them apart by `kind`.
        if (e.kind != Element::Kind::Ref) return nullptr;
        auto it = m_objects.find(e.refOrCount);
        return it == m_objects.end() ? nullptr : &it->second;
    }

    const ArrayObject* ArrayOf(TableMember member) const {
        const ObjectEntry* o = m_membersRead[member] ? Find(m_members[member]) : nullptr;
        // The pointer stays valid during Resolve, as m_arrays no longer grows once the records are
        // read.
        return o && o->kind == ObjectEntry::Kind::ObjectArray ? &m_arrays[o->index] : nullptr;
    }

    // What a value or key that is not a primitive or a string holds, for the log.
    std::string Describe(const Element& e) const {
        const ObjectEntry* o = Find(e);
        // In a broken stream the object may have been in the lost part. The empty text makes
        // callers leave the entry to the lost count instead of naming a reason.
        if (!o) return m_broken ? "" : "a reference to no object";
        switch (o->kind) {
            case ObjectEntry::Kind::String:
                return "a string";
            case ObjectEntry::Kind::ObjectArray:
            case ObjectEntry::Kind::OtherArray:
                return "an array";
            case ObjectEntry::Kind::Class:
                return e.refOrCount == m_rootId ? "the table itself"
                                                : "an object of class " + m_layouts[o->index].name;
        }
        return "";
    }

    // The value of one entry; none with `why` set when it cannot be kept, none
    // with `why` empty when it was lost with the rest of a broken stream.
    std::optional<SettingValue> ValueOf(const Element& e, std::string& why) const {
        switch (e.kind) {
            case Element::Kind::Null:
                // A null is a value that is kept: the optional is filled and holds none, unlike
                // the nullopt of a dropped entry.
                return SettingValue();
            case Element::Kind::Bad:
                why = "its value is a Char that is not one UTF-16 character";
                return std::nullopt;
            case Element::Kind::Ref: {
                const ObjectEntry* o = Find(e);
                // Several entries may refer to one string and each gets a copy, which is what
                // Spend limits.
                if (o && o->kind == ObjectEntry::Kind::String) return SettingValue(m_strings[o->index]);
                why = Describe(e);
                if (!why.empty()) why = "its value is " + why;
                return std::nullopt;
            }
            case Element::Kind::Value:
                break;
        }
        const uint64_t b = e.bits;
        switch (static_cast<PrimitiveType>(e.type)) {
            case PrimitiveType::Boolean:
                return SettingValue(b != 0);
            case PrimitiveType::Byte:
                return SettingValue::Byte(static_cast<uint8_t>(b));
            case PrimitiveType::SByte:
                // The cast restores the sign: bits are zero-extended, so an SByte of 0xFF is 255
                // before it and -1 after.
                return SettingValue::SByte(static_cast<int8_t>(b));
            case PrimitiveType::Char:
                return SettingValue::Char(static_cast<char16_t>(b));
            case PrimitiveType::Decimal: {
                SettingValue d = SettingValue::Decimal(m_strings[static_cast<size_t>(e.refOrCount)]);
                if (d.IsNone()) why = "its value is a Decimal whose text is not a decimal number";
                return d.IsNone() ? std::nullopt : std::optional(d);
            }
            case PrimitiveType::Double: {
                double d;
                // Copies the bit pattern; a cast would convert the integer's value.
                std::memcpy(&d, &b, 8);
                return SettingValue(d);
            }
            case PrimitiveType::Single: {
                // Narrowed first, so that the copy takes the low four bytes whatever the byte
                // order of the machine.
                auto bits = static_cast<uint32_t>(b);
                float f;
                std::memcpy(&f, &bits, 4);
                return SettingValue(f);
            }
            case PrimitiveType::Int16:
                return SettingValue::Short(static_cast<int16_t>(b));
            case PrimitiveType::Int32:
                return SettingValue(static_cast<int32_t>(b));
            case PrimitiveType::Int64:
                return SettingValue::Long(static_cast<int64_t>(b));
            case PrimitiveType::UInt16:
                return SettingValue::UShort(static_cast<uint16_t>(b));
            case PrimitiveType::UInt32:
                return SettingValue::UInt(static_cast<uint32_t>(b));
            case PrimitiveType::UInt64:
                return SettingValue::ULong(b);
            case PrimitiveType::TimeSpan:
                return SettingValue::TimeSpan(static_cast<int64_t>(b));
            case PrimitiveType::DateTime: {
                SettingValue t = SettingValue::DateTimeData(b);
                if (t.IsNone()) why = "its value is a DateTime beyond the year 9999";
                return t.IsNone() ? std::nullopt : std::optional(t);
            }
            // ReadPrimitive refuses the codes without a case above. A type added to PrimitiveSize
            // needs one here too, or its entries are dropped.
            default:
                break;
        }
        why = "its value is of an unknown type";
        return std::nullopt;
    }

    // Copies of shared strings may not outgrow the file.
    bool Spend(size_t bytes) {
        // A file of 1000 bytes may yield 8096 bytes of keys and string values. Without the limit,
        // many entries sharing one long string would multiply it in memory. A refusal charges
        // nothing, so a shorter entry may still fit later.
        if (m_budget + bytes > 4 * m_size + 4096) return false;
        m_budget += bytes;
        return true;
    }

    // Counts the entry in both counters but logs the first MAX_NAMED_DROPS only; Resolve sums up
    // the rest in one line.
    void Drop(const std::string& entry, const std::string& why) {
        ++m_droppedEntries;
        if (++m_dropped <= NrbfReader::MAX_NAMED_DROPS)
            engine::Log::Warning(Str("settings entry ", entry, " dropped: ", why));
    }

    std::optional<Hashtable> Resolve(std::string& error) {
        if (!m_tableSeen) {
            // A broken stream already has its reason in `error`, and this would be a mere
            // consequence of it.
            if (!m_broken) error = "the root object is no hashtable";
            return std::nullopt;
        }
        const ArrayObject* keys = ArrayOf(KEYS);
        const ArrayObject* values = ArrayOf(VALUES);
        if (!keys || !values) {
            if (!m_broken) error = Str("hashtable ", keys ? "values" : "keys", " are not an object array");
            return std::nullopt;
        }
        // Whether the declared slots of both arrays were read; decides below if an empty table can
        // be believed.
        const bool complete = keys->filled == keys->length && values->filled == values->length;
        if (m_membersRead[COMPARER] && m_membersRead[HASH_CODE_PROVIDER] &&
            (m_members[COMPARER].kind != Element::Kind::Null ||
             m_members[HASH_CODE_PROVIDER].kind != Element::Kind::Null))
            engine::Log::Warning("settings table: its own key comparer is not kept");

        Hashtable table;
        int64_t withoutKey = 0;
        // Keyless slots in a row make one log line, written when the next key or the end is
        // reached. The line counts once in m_dropped, its slots in m_droppedEntries.
        auto flushWithoutKey = [&] {
            if (withoutKey == 0) return;
            if (++m_dropped <= NrbfReader::MAX_NAMED_DROPS)
                engine::Log::Warning(Str(withoutKey, " settings entries dropped: no key"));
            m_droppedEntries += withoutKey;
            withoutKey = 0;
        };
        // Keys and values pair up slot by slot; null runs are taken whole, so a
        // run of any length costs one step.
        size_t k = 0, v = 0;
        // The slots already paired of the current key entry and value entry, for when a null run
        // on one side faces single entries on the other.
        int64_t kUsed = 0, vUsed = 0, slot = 0;
        while (k < keys->elements.size() && v < values->elements.size()) {
            const Element& key = keys->elements[k];
            const Element& value = values->elements[v];
            // The overlap of the two current entries: five null keys against one value and four
            // nulls give steps of 1 and 4. Both have a slot left, so the step is at least 1 and
            // the loop advances.
            int64_t step = std::min(key.Slots() - kUsed, value.Slots() - vUsed);
            if (key.kind == Element::Kind::Null) {
                withoutKey += step;
            } else {
                flushWithoutKey();
                // A key that is not null fills one slot, so the step is 1 here and `slot` is
                // exact.
                ResolveEntry(table, slot, key, value);
            }
            slot += step;
            kUsed += step;
            vUsed += step;
            if (kUsed == key.Slots()) ++k, kUsed = 0;
            if (vUsed == value.Slots()) ++v, vUsed = 0;
        }
        flushWithoutKey();

        const int64_t total = std::max(keys->length, values->length);
        // Slots neither stored nor dropped with a reason: those beyond the shorter array, not
        // read, or referring to something in the lost part. Of 10 slots with 7 stored and 1
        // dropped, 2 are lost.
        const int64_t lost = total - static_cast<int64_t>(table.Count()) - m_droppedEntries;
        if (m_dropped > NrbfReader::MAX_NAMED_DROPS)
            engine::Log::Warning(
                Str("settings entries dropped: ", m_dropped - NrbfReader::MAX_NAMED_DROPS, " more"));
        if (m_broken) {
            // An empty table from arrays cut short says nothing about the settings, so it counts
            // as a failed read. If both arrays were filled, the empty result stands.
            if (table.Count() == 0 && !complete) return std::nullopt;
            engine::Log::Warning(Str("settings file broken off (", error, "): ", lost, " of ", total,
                                     " entries lost with the rest of the file"));
        } else if (lost > 0) {
            engine::Log::Warning(Str("settings table of ", keys->length, " keys and ", values->length,
                                     " values: ", lost, " entries without a pair dropped"));
        }
        return table;
    }

    // Stores the pair or drops it with a reason. Returning without either leaves it to the lost
    // count in Resolve.
    void ResolveEntry(Hashtable& table, int64_t slot, const Element& keyElement,
                      const Element& valueElement) {
        const ObjectEntry* o = Find(keyElement);
        if (!o || o->kind != ObjectEntry::Kind::String) {
            if (keyElement.kind != Element::Kind::Ref) {
                // The key is converted merely to show it in the log; a Char that cannot be
                // converted is named by its slot.
                std::string unused;
                std::optional<SettingValue> primitive = ValueOf(keyElement, unused);
                Drop(primitive ? "with key " + primitive->ToString() : Str("at slot ", slot),
                     "its key is not a string");
            } else if (std::string what = Describe(keyElement); !what.empty()) {
                Drop(Str("at slot ", slot), "its key is " + what + ", not a string");
            }  // else lost with the rest of the stream
            return;
        }
        const std::string& key = m_strings[o->index];
        std::string why;
        std::optional<SettingValue> value = ValueOf(valueElement, why);
        if (!value && why.empty()) return;  // lost with the rest of the stream
        // The first of two equal keys stays, as Set would replace it. Tested before Spend, so a
        // repeated key costs no allowance.
        if (value && table.ContainsKey(key)) {
            why = "its key comes twice";
        } else if (value && !Spend(key.size() + (value->AsString() ? value->AsString()->size() : 0))) {
            why = "strings shared beyond the size of the file";
        } else if (value) {
            table.Set(key, std::move(*value));
            return;
        }
        // Reached with `why` set by ValueOf or by one of the tests above; a long key is cut to its
        // first 64 bytes.
        Drop("\"" + key.substr(0, 64) + (key.size() > 64 ? "...\"" : "\""), why);
    }

    In m_in;
    // The whole input's size, from which Spend derives its limit.
    size_t m_size;
    int32_t m_rootId = 0;
    bool m_broken = false;
    bool m_tableSeen = false;
    // Meaningful once m_tableSeen is true.
    uint32_t m_tableLayout = 0;
    // Indexed by TableMember. Look at m_membersRead first: a member not yet read looks like a
    // null.
    Element m_members[MEMBER_COUNT];
    bool m_membersRead[MEMBER_COUNT] = {};
    // Innermost last; a push may move the frames and end references to them.
    std::vector<Frame> m_frames;
    std::unordered_map<int32_t, ObjectEntry> m_objects;
    std::unordered_map<int32_t, uint32_t> m_layoutOf;  // by the id of the object whose record describes it
    std::vector<ClassLayout> m_layouts;
    // String objects and the texts of decimals, in stream order.
    std::vector<std::string> m_strings;
    std::vector<ArrayObject> m_arrays;
    // Counts up: the bytes already spent, not those left.
    size_t m_budget = 0;
    int m_dropped = 0;             // log lines of dropped entries, named or not
    int64_t m_droppedEntries = 0;  // entries dropped with a reason
};

}  // namespace

// Cleared first, `error` stays empty after an unbroken read that gives a table. Text beside a
// returned table means the stream broke off and the table holds what was recovered.
std::optional<Hashtable> NrbfReader::ReadHashtable(const uint8_t* data, size_t size, std::string& error) {
    error.clear();
    if (size > MAX_SIZE) {
        error = Str("settings file of ", size, " bytes is too large");
        return std::nullopt;
    }
    try {
        // Lives inside the try, so its memory is released before the handler sets its message.
        Parser parser(data, size);
        return parser.Parse(error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return std::nullopt;
}

}  // namespace TavrelGame
