/*
 * Encodes a map of stored values as one binary object graph. The root map is written first; nested
 * lists, maps and records, and the arrays behind them, get a reference with a new id in their
 * place and wait in a first-in, first-out queue, so writing does not recurse into them. Class
 * layouts and library names are written in full once and referred to by id afterwards. A value
 * that does not fit its declared type or the format ends the run with an exception, which is
 * returned as text; bytes appended by then stay in the buffer.
 */
#include "framework/vaulty/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <deque>
#include <map>
#include <stdexcept>

#include "framework/vaulty/NrbfFormat.h"

namespace CorvellaGames::VaultyModule {
namespace {

using namespace Nrbf;

struct WriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Smallest prime not below n (and not below 3): the bucket count a .NET dictionary of n
// entries reports; a reader rebuilds its table from it, so it must not be 0 when entries exist.
int32_t HashSizeFor(size_t n) {
  // Tries odd divisors up to the square root and starts at 3, so an empty map gets 3 as well. For
  // 8 entries it passes over 8 and 10 as even and 9 as divisible by 3, and returns 11.
  for (size_t c = std::max<size_t>(n, 3);; ++c) {
    bool prime = c % 2 != 0;
    for (size_t d = 3; prime && d * d <= c; d += 2) prime = c % d != 0;
    if (prime) return static_cast<int32_t>(c);
  }
}

// Put together by hand, with the opening brackets supplied by the prefix. ParseName in the reader
// takes the same name apart.
std::string PairTypeName(const ClrType& value) {
  return std::string(kPairPrefix) + ClrType::Of(ValueKind::String).AssemblyQualifiedName() + "],[" +
         value.AssemblyQualifiedName() + "]]";
}

std::string ComparerTypeName() {
  return std::string(kComparerPrefix) + ClrType::Of(ValueKind::String).AssemblyQualifiedName() +
         "]]";
}

// Serves one graph: ids count up from 1, and the shape and library tables only grow.
class Writer {
 public:
  explicit Writer(GrowableBuffer& out) : out_(out) {}

  // Checks the depth of all values before the first byte goes out, then copies them into root_ so
  // that the root is written by the same code as a nested map.
  void Run(const StoredValues& values) {
    // The reader builds the root at depth 0 and its entries at 1, so the count starts at 1 here
    // too.
    for (const auto& [k, v] : values) CheckDepth(v, 1);
    root_.value = ClrType::Object();
    root_.entries.reserve(values.size());
    for (const auto& [k, v] : values) root_.entries.emplace_back(k, v);
    Byte(RecordKind::SerializedStreamHeader);
    I32(1);   // root id
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
    // The first id handed out is 1, which the header has just named as the root, so no other id
    // may be taken before this line.
    const int32_t rootId = NewId();
    WriteMap(rootId, root_);
    while (!pending_.empty()) {
      // Copied out before it is removed, since the calls below may append to the queue.
      Pending p = pending_.front();
      pending_.pop_front();
      switch (p.what) {
        case Pending::Object:
          WriteObject(p.id, *p.value);
          break;
        case Pending::Items:
          WriteItems(p.id, *p.list);
          break;
        case Pending::Pairs:
          WritePairs(p.id, *p.map);
          break;
        case Pending::Comparer:
          // A comparer has no members, so the class record is the whole object.
          WriteClassHeader(p.id, ComparerTypeName(), "", {});
          break;
      }
    }
    Byte(RecordKind::MessageEnd);
  }

 private:
  // Something already referred to but not yet written. what tells which pointer is set, and a
  // comparer needs none. The pointers do not own their targets, which must keep their address
  // until the entry is handled.
  struct Pending {
    enum What { Object, Items, Pairs, Comparer } what;
    int32_t id;
    const Value* value = nullptr;
    const List* list = nullptr;
    const Map* map = nullptr;
  };
  using Member = std::pair<std::string, ClrType>;

  // Each list, map or record adds one level, counted as Build in the reader counts it against the
  // same limit.
  static void CheckDepth(const Value& v, int depth) {
    if (depth > kMaxValueDepth) throw WriteError("values nested too deeply");
    if (const List* l = v.TryAs<List>()) {
      for (const Value& item : l->items) CheckDepth(item, depth + 1);
    } else if (const Map* m = v.TryAs<Map>()) {
      for (const auto& [k, item] : m->entries) CheckDepth(item, depth + 1);
    } else if (const Record* r = v.TryAs<Record>()) {
      for (const auto& member : r->members) CheckDepth(member.value, depth + 1);
    }
  }

  template <class E>
  void Byte(E e) {
    out_.AppendByte(static_cast<uint8_t>(e));
  }
  void I32(int32_t v) { Raw(&v, 4); }
  void Raw(const void* p, size_t n) {
    // Numbers are copied as they lie in memory and the format is little-endian, so a build for
    // another byte order has to stop here.
    static_assert(std::endian::native == std::endian::little);
    out_.Append(p, n);
  }
  // Writes the length in groups of 7 bits, lowest first, with the top bit set while more follow:
  // 300 becomes AC 02. The loop tests at its end so that an empty string still gets its one zero
  // byte.
  void Text(const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7f;
      n >>= 7;
      out_.AppendByte(n ? (b | 0x80) : b);
    } while (n);
    Raw(s.data(), s.size());
  }

  int32_t NewId() { return nextId_++; }

  // Writes bare bytes without a type code, which must already stand in the class header, the array
  // header or right before the value.
  void PrimitiveBytes(const Value& v) {
    switch (v.Kind()) {
      case ValueKind::Boolean:
        out_.AppendByte(*v.TryAs<bool>() ? 1 : 0);
        break;
      case ValueKind::Int32:
        Raw(v.TryAs<int32_t>(), 4);
        break;
      case ValueKind::Int64:
        Raw(v.TryAs<int64_t>(), 8);
        break;
      case ValueKind::Single:
        Raw(v.TryAs<float>(), 4);
        break;
      case ValueKind::Double:
        Raw(v.TryAs<double>(), 8);
        break;
      case ValueKind::DateTime: {
        const DateTime& d = *v.TryAs<DateTime>();
        // A negative tick count would have its top bits set and spill into the two bits that hold
        // the kind.
        if (d.ticks < 0 || d.ticks > DateTime::kMaxTicks)
          throw WriteError("date-time out of range");
        // The enum's number goes into the stream, so renumbering DateTimeKind would change how
        // stored dates are read.
        uint64_t packed = static_cast<uint64_t>(d.ticks) | (uint64_t(d.kind) << 62);
        Raw(&packed, 8);
        break;
      }
      default:
        throw WriteError("not a primitive");
    }
  }

  // Returns the assembly's id and, on first use, writes a library record at the current position.
  // Inside a class record it may therefore be called only for assemblies already announced, or the
  // new record would split the old one.
  int32_t Library(const std::string& assembly) {
    auto [it, added] = libraries_.emplace(assembly, 0);
    if (added) {
      it->second = NewId();
      Byte(RecordKind::BinaryLibrary);
      I32(it->second);
      Text(assembly);
    }
    return it->second;
  }

  // Libraries must be announced before the class record that names them.
  void AnnounceLibraries(const ClrType& t) {
    // A list or map of records needs no library, because its type name spells out the assemblies
    // of its arguments.
    if (t.kind == ValueKind::Record) Library(t.assembly);
  }

  // Must branch in step with TypeInfo, since a reader decides from this code what details follow.
  void TypeCode(const ClrType& t) {
    if (t.IsPrimitive())
      Byte(BinaryType::Primitive);
    else if (t.kind == ValueKind::String)
      Byte(BinaryType::String);
    else if (t.kind == ValueKind::Null)
      Byte(BinaryType::Object);
    else if (t.kind == ValueKind::Record)
      Byte(BinaryType::Class);
    else
      Byte(BinaryType::SystemClass);
  }
  // Writes nothing for strings and objects, whose code already says everything.
  void TypeInfo(const ClrType& t) {
    if (t.IsPrimitive())
      out_.AppendByte(PrimitiveCode(t.kind));
    else if (t.kind == ValueKind::Record) {
      Text(t.name);
      I32(Library(t.assembly));
    } else if (t.kind == ValueKind::List || t.kind == ValueKind::Map) {
      Text(t.FullName());
    }
  }
  // The _items member of a List`1[T]: an array of T.
  void ArrayTypeCode(const ClrType& e) {
    // Arrays of primitives, strings and objects have codes of their own. Other arrays are
    // described as a class, and ArrayTypeInfo adds [] to the element's name.
    if (e.IsPrimitive())
      Byte(BinaryType::PrimitiveArray);
    else if (e.kind == ValueKind::String)
      Byte(BinaryType::StringArray);
    else if (e.kind == ValueKind::Null)
      Byte(BinaryType::ObjectArray);
    else if (e.kind == ValueKind::Record)
      Byte(BinaryType::Class);
    else
      Byte(BinaryType::SystemClass);
  }
  void ArrayTypeInfo(const ClrType& e) {
    if (e.IsPrimitive())
      out_.AppendByte(PrimitiveCode(e.kind));
    else if (e.kind == ValueKind::Record) {
      Text(e.name + "[]");
      I32(Library(e.assembly));
    } else if (e.kind == ValueKind::List || e.kind == ValueKind::Map) {
      Text(e.FullName() + "[]");
    }
  }

  // The members and their types are part of the key because records with the same type name may
  // still have different member lists.
  static std::string ShapeOf(const std::string& name, const std::string& assembly,
                             const std::vector<Member>& members) {
    std::string shape = name + '\n' + assembly;
    for (const auto& [n, t] : members) shape += '\n' + n + ':' + t.AssemblyQualifiedName();
    return shape;
  }

  // Writes a class record, or a ClassWithId when the same class shape was written before.
  // An items member (the list's array) is written as arrayOf. shape may be given when the
  // caller writes many records of one shape.
  void WriteClassHeader(int32_t id, const std::string& name, const std::string& assembly,
                        const std::vector<Member>& members, const ClrType* arrayOf = nullptr,
                        size_t arrayMember = SIZE_MAX, const std::string* knownShape = nullptr) {
    const std::string shape = knownShape ? *knownShape : ShapeOf(name, assembly, members);
    if (auto it = shapes_.find(shape); it != shapes_.end()) {
      Byte(RecordKind::ClassWithId);
      I32(id);
      I32(it->second);
      return;
    }
    // Stored under this object's id, because later records name a layout by the object that first
    // carried it.
    shapes_.emplace(shape, id);
    for (size_t i = 0; i < members.size(); ++i) {
      // arrayMember defaults to SIZE_MAX, which no index reaches, so arrayOf is dereferenced only
      // when a caller gives both.
      AnnounceLibraries(i == arrayMember ? *arrayOf : members[i].second);
    }
    // Fetched before the record type byte, since the call may write a library record of its own.
    int32_t lib = assembly.empty() ? 0 : Library(assembly);
    Byte(assembly.empty() ? RecordKind::SystemClassWithMembersAndTypes
                          : RecordKind::ClassWithMembersAndTypes);
    I32(id);
    Text(name);
    I32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) Text(m.first);
    // The codes of all members come first and their details follow in a second loop, the order
    // that ReadTypes in the reader expects.
    for (size_t i = 0; i < members.size(); ++i) {
      if (i == arrayMember)
        ArrayTypeCode(*arrayOf);
      else
        TypeCode(members[i].second);
    }
    for (size_t i = 0; i < members.size(); ++i) {
      if (i == arrayMember)
        ArrayTypeInfo(*arrayOf);
      else
        TypeInfo(members[i].second);
    }
    if (!assembly.empty()) I32(lib);
  }

  // Overwrites the id in its own copy of p, writes the reference and queues that copy. The
  // caller's object does not see the new id.
  void Reference(Pending p) {
    p.id = NewId();
    Byte(RecordKind::MemberReference);
    I32(p.id);
    pending_.push_back(p);
  }

  void StringRecord(const std::string& s) {
    Byte(RecordKind::BinaryObjectString);
    // Equal strings are not shared; each occurrence is written in place with a fresh id.
    I32(NewId());
    Text(s);
  }

  // One member, array element or pair value of the declared type.
  void Slot(const ClrType& declared, const Value& v) {
    // Tested first because a declared primitive is bare bytes and has no form for null. A null
    // value therefore fails here instead of reaching the ObjectNull branch.
    if (declared.IsPrimitive()) {
      if (v.Kind() != declared.kind) {
        throw WriteError(std::string("a ") + ValueKindName(v.Kind()) + " in a slot of " +
                         declared.FullName());
      }
      PrimitiveBytes(v);
      return;
    }
    if (v.IsNull()) {
      Byte(RecordKind::ObjectNull);
      return;
    }
    // In an object slot the declared type does not tell what the bytes are, so the primitive's
    // code goes in front of them.
    if (declared.kind == ValueKind::Null && v.Type().IsPrimitive()) {
      Byte(RecordKind::MemberPrimitiveTyped);
      out_.AppendByte(PrimitiveCode(v.Kind()));
      PrimitiveBytes(v);
      return;
    }
    if (declared.kind != ValueKind::Null && !v.Type().SameAs(declared)) {
      throw WriteError("a " + v.Type().FullName() + " in a slot of " + declared.FullName());
    }
    if (v.Kind() == ValueKind::String) {
      StringRecord(*v.TryAs<std::string>());
      return;
    }
    // Lists, maps and records are written later from this pointer, so v has to be an element of
    // the stored graph and not a temporary.
    Pending p{Pending::Object, 0};
    p.value = &v;
    Reference(p);
  }

  void WriteObject(int32_t id, const Value& v) {
    switch (v.Kind()) {
      case ValueKind::List:
        WriteList(id, *v.TryAs<List>());
        break;
      case ValueKind::Map:
        WriteMap(id, *v.TryAs<Map>());
        break;
      case ValueKind::Record:
        WriteRecord(id, *v.TryAs<Record>());
        break;
      default:
        throw WriteError("not an object");
    }
  }

  // Writes the three fields of a .NET list. The items follow later as an array of their own.
  void WriteList(int32_t id, const List& list) {
    const ClrType& e = list.element;
    if (e.kind == ValueKind::List || e.kind == ValueKind::Map) {
      // Checked so that a reader's element type always names a whole type.
      if (e.args.size() != 1) throw WriteError("generic type without its argument");
    }
    const ClrType self = ClrType::ListOf(e);
    // Object is a placeholder for _items: with &e and index 0 the header describes it as an array
    // of e. Lists of different element types still get different shapes, because the list's full
    // name contains the element type.
    WriteClassHeader(id, self.FullName(), "",
                     {{"_items", ClrType::Object()},
                      {"_size", ClrType::Of(ValueKind::Int32)},
                      {"_version", ClrType::Of(ValueKind::Int32)}},
                     &e, 0);
    Pending p{Pending::Items, 0};
    p.list = &list;
    Reference(p);
    const int32_t size = static_cast<int32_t>(list.items.size());
    I32(size);
    // _version is a change counter in .NET; the item count serves for it here.
    I32(size);
  }

  // Chooses the array record by element type and then writes the items through Slot. Three Int32
  // items take 1 + 4 + 4 + 1 + 12 = 22 bytes.
  void WriteItems(int32_t id, const List& list) {
    const ClrType& e = list.element;
    const int32_t n = static_cast<int32_t>(list.items.size());
    if (e.IsPrimitive()) {
      Byte(RecordKind::ArraySinglePrimitive);
      I32(id);
      I32(n);
      out_.AppendByte(PrimitiveCode(e.kind));
    } else if (e.kind == ValueKind::String || e.kind == ValueKind::Null) {
      Byte(e.kind == ValueKind::String ? RecordKind::ArraySingleString
                                       : RecordKind::ArraySingleObject);
      I32(id);
      I32(n);
    } else {
      // TypeInfo asks for the library id in the middle of this record, so the assembly must be
      // known before it starts.
      AnnounceLibraries(e);
      Byte(RecordKind::BinaryArray);
      I32(id);
      out_.AppendByte(0);  // single-dimensional
      I32(1);              // rank
      I32(n);
      TypeCode(e);
      TypeInfo(e);
    }
    for (const Value& item : list.items) Slot(e, item);
  }

  // Writes the fields of a .NET dictionary. The pairs go into an array that is queued, and an
  // empty map leaves out that member altogether.
  void WriteMap(int32_t id, const Map& map) {
    std::vector<Member> members = {{"Version", ClrType::Of(ValueKind::Int32)},
                                   {"Comparer", ClrType::Object()},
                                   {"HashSize", ClrType::Of(ValueKind::Int32)}};
    if (!map.entries.empty()) members.push_back({"KeyValuePairs", ClrType::Object()});
    // Comparer and KeyValuePairs are system classes; their names are written by hand below,
    // so the shape key uses placeholders and the header is written here directly.
    const ClrType self = ClrType::MapOf(map.value);
    const std::string name = self.FullName();
    // The member count belongs in the key because an empty and a filled map of the same type have
    // different layouts, with three and four members.
    std::string shape = "map\n" + name + '\n' + std::to_string(members.size());
    auto it = shapes_.find(shape);
    if (it != shapes_.end()) {
      Byte(RecordKind::ClassWithId);
      I32(id);
      I32(it->second);
    } else {
      shapes_.emplace(shape, id);
      Byte(RecordKind::SystemClassWithMembersAndTypes);
      I32(id);
      Text(name);
      I32(static_cast<int32_t>(members.size()));
      for (const auto& m : members) Text(m.first);
      Byte(BinaryType::Primitive);
      Byte(BinaryType::SystemClass);
      Byte(BinaryType::Primitive);
      if (members.size() == 4) Byte(BinaryType::SystemClass);
      out_.AppendByte(PrimitiveCode(ValueKind::Int32));
      Text(ComparerTypeName());
      out_.AppendByte(PrimitiveCode(ValueKind::Int32));
      if (members.size() == 4) Text(PairTypeName(map.value) + "[]");
    }
    I32(static_cast<int32_t>(map.entries.size()));  // version
    // The maps of a graph share one comparer object. Ids start at 1, so 0 can mean that none has
    // been referred to yet.
    if (comparerId_ == 0) {
      Pending p{Pending::Comparer, 0};
      Reference(p);
      // Reference numbers a copy of p, so the id is taken from the entry it has just queued.
      comparerId_ = pending_.back().id;
    } else {
      Byte(RecordKind::MemberReference);
      I32(comparerId_);
    }
    I32(HashSizeFor(map.entries.size()));
    if (!map.entries.empty()) {
      Pending p{Pending::Pairs, 0};
      p.map = &map;
      Reference(p);
    }
  }

  // Writes the pairs inline as the elements of one array. Keys are string records in place, while
  // values go through Slot and may become references.
  void WritePairs(int32_t id, const Map& map) {
    // Done before the array begins, so the header of the first pair finds the library known and
    // puts no library record among the elements.
    AnnounceLibraries(map.value);
    const std::string pairName = PairTypeName(map.value);
    Byte(RecordKind::BinaryArray);
    I32(id);
    out_.AppendByte(0);
    I32(1);
    I32(static_cast<int32_t>(map.entries.size()));
    Byte(BinaryType::SystemClass);
    Text(pairName);
    const std::vector<Member> members = {{"key", ClrType::Of(ValueKind::String)},
                                         {"value", map.value}};
    const std::string shape = ShapeOf(pairName, "", members);
    for (const auto& [key, value] : map.entries) {
      // Pairs are value types: written inline, with ids of their own below zero.
      WriteClassHeader(-NewId(), pairName, "", members, nullptr, SIZE_MAX, &shape);
      StringRecord(key);
      Slot(map.value, value);
    }
  }

  void WriteRecord(int32_t id, const Record& r) {
    // An empty assembly would make WriteClassHeader write the record as a system class.
    if (r.typeName.empty() || r.assembly.empty()) throw WriteError("record without a type name");
    std::vector<Member> members;
    members.reserve(r.members.size());
    for (const auto& m : r.members) members.emplace_back(m.name, m.type);
    WriteClassHeader(id, r.typeName, r.assembly, members);
    // Values carry no names, so they must follow in the same order as the members in the header.
    for (const auto& m : r.members) Slot(m.type, m.value);
  }

  GrowableBuffer& out_;
  // Holds a copy of the top-level values. Queued pointers lead into it, so it must not change once
  // writing has begun.
  Map root_;
  // Objects, strings, pairs and libraries draw from this one counter.
  int32_t nextId_ = 1;
  int32_t comparerId_ = 0;
  std::deque<Pending> pending_;
  std::map<std::string, int32_t> shapes_;     // class shape -> id of its first record
  std::map<std::string, int32_t> libraries_;  // assembly -> library id
};

}  // namespace

// Returns nothing on success and the reason on failure. The Writer is a temporary, so each call
// starts with fresh ids and tables.
std::optional<std::string> NrbfWriter::Write(const StoredValues& values, GrowableBuffer& out) {
  try {
    Writer(out).Run(values);
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

}  // namespace CorvellaGames::VaultyModule
