/*
 * Decodes a binary object graph in two passes. The first reads the records in stream order into
 * nodes keyed by object id, with members held as small slots that may point at ids not read yet.
 * Once the end record is reached, the second pass starts at the root id and builds the values
 * recursively, checking them against their declared types. Budgets derived from the input length
 * limit slots, build steps and copied text across the whole graph, because one stored object may
 * be referred to many times. Problems are thrown as exceptions, which the public entry point turns
 * into a false return and a message.
 */
#include "framework/vaulty/NrbfReader.h"

#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "engine/Log.h"
#include "framework/vaulty/NrbfFormat.h"
#include "framework/vaulty/TypeRegistry.h"

namespace CorvellaGames::VaultyModule {
namespace {

using namespace Nrbf;

// Thrown for input the reader rejects. Read catches it through its std::exception base, so the
// text given to Fail becomes the caller's error message.
struct GraphError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Marked noreturn so that a function can end in a call to it without returning a value, as
// ParseQualified and ReadTypeInfo do.
[[noreturn]] void Fail(const std::string& why) {
  throw GraphError(why);
}

constexpr int kMaxNesting = 32;   // records written inside records (pairs, strings)
// Level 0 is the outermost name and level 8 still passes, so nine levels of names can be parsed.
constexpr int kMaxTypeDepth = 8;  // generic arguments inside generic arguments
// The text the values read may hold in all (strings, keys, member and type names), per byte of
// input plus a floor for small graphs. A text is stored once but may be referred to from many
// places, and each reference becomes a copy in the map; real stores stay far below this.
constexpr size_t kTextBytesPerInputByte = 16;
// With both constants, an input of 1000 bytes may yield 16 * 1000 + 65536 = 81536 bytes of text.
constexpr size_t kTextBytesFloor = 64 * 1024;

// Comparer and Pair classes may occur in the stream as parts of a map, but Build refuses them as
// values in their own right.
enum class Special : uint8_t { None, Comparer, Pair };

// A type as the stream names it: a value type, or one of the helper classes of a dictionary,
// or an array of either.
struct TypeDesc {
  ClrType clr;  // Pair: the pair's value type
  Special special = Special::None;
  // For an array, clr and special describe the element.
  bool array = false;
};

// The core library is called mscorlib in .NET Framework and System.Private.CoreLib in .NET Core,
// and a stream may carry either name. Only under these two does ParseName try the built-in types
// before the registry.
bool IsSystemAssembly(std::string_view assembly) {
  auto simple = TypeRegistry::SimpleAssemblyName(assembly);
  return simple == "mscorlib" || simple == "System.Private.CoreLib";
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Declared ahead because ParseQualified and ParseName call each other for nested generic
// arguments.
TypeDesc ParseName(std::string_view name, std::string_view assembly, int depth);

// "Type.Name, Assembly, Version=..." with brackets allowed in the type name.
ClrType ParseQualified(std::string_view aqn, int depth) {
  // A comma inside brackets belongs to a nested argument, so only one at level zero ends the type
  // name. In "L[[A, X]], Y" the first comma is met at level 2 and skipped, and the second splits
  // the text.
  int nesting = 0;
  for (size_t i = 0; i < aqn.size(); ++i) {
    if (aqn[i] == '[')
      ++nesting;
    else if (aqn[i] == ']')
      --nesting;
    else if (aqn[i] == ',' && nesting == 0) {
      TypeDesc d = ParseName(Trim(aqn.substr(0, i)), Trim(aqn.substr(i + 1)), depth);
      // Only d.clr is returned, so an array or helper mark would be lost silently without this
      // check.
      if (d.array || d.special != Special::None) Fail("unsupported generic argument");
      return d.clr;
    }
  }
  Fail("type argument without an assembly");
}

// The arguments of "Prefix[[A],[B]]" (or "Prefix[[A]]").
std::vector<std::string_view> GenericArgs(std::string_view name, std::string_view prefix) {
  // The name must be long enough to hold the closing brackets after the prefix; otherwise the
  // length computed for inner would wrap below zero.
  if (name.size() < prefix.size() + 2 || name.substr(name.size() - 2) != "]]") {
    Fail("malformed generic type name");
  }
  std::string_view inner = name.substr(prefix.size(), name.size() - prefix.size() - 2);
  std::vector<std::string_view> args;
  // The outer brackets are already cut off, so a closing bracket at level zero can only be the
  // separator between two arguments. For "A],[B" it is found at index 1, "A" is stored and the
  // next argument starts at index 4.
  int nesting = 0;
  size_t start = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '[')
      ++nesting;
    else if (inner[i] == ']') {
      if (nesting > 0) {
        --nesting;
        continue;
      }
      if (inner.substr(i, 3) != "],[") Fail("malformed generic type name");
      args.push_back(inner.substr(start, i - start));
      start = i + 3;
      // Leaves i on the opening bracket of the separator, so the loop's own step passes it without
      // raising nesting.
      i += 2;
    }
  }
  if (nesting != 0) Fail("malformed generic type name");
  args.push_back(inner.substr(start));
  return args;
}

// Turns one type name and its assembly into a TypeDesc, or fails. Built-in and generic names are
// tried first, with generic arguments parsed at depth + 1; whatever is left must be registered, so
// a stream cannot introduce a type of its own.
TypeDesc ParseName(std::string_view name, std::string_view assembly, int depth) {
  if (depth > kMaxTypeDepth) Fail("type name nested too deeply");
  TypeDesc d;
  // Only one suffix is removed. Of System.Int32[][] the name System.Int32[] remains, which matches
  // no built-in type and is left to the registry.
  if (name.size() > 2 && name.substr(name.size() - 2) == "[]") {
    d.array = true;
    name.remove_suffix(2);
  }
  if (IsSystemAssembly(assembly)) {
    // The kind Null stands for System.Object here, a declared type that takes values of other
    // types too; see Accepts.
    static const std::pair<std::string_view, ValueKind> kScalars[] = {
        {"System.Object", ValueKind::Null},     {"System.String", ValueKind::String},
        {"System.Boolean", ValueKind::Boolean}, {"System.Int32", ValueKind::Int32},
        {"System.Int64", ValueKind::Int64},     {"System.Single", ValueKind::Single},
        {"System.Double", ValueKind::Double},   {"System.DateTime", ValueKind::DateTime}};
    for (const auto& [n, kind] : kScalars) {
      if (name == n) {
        d.clr = ClrType::Of(kind);
        return d;
      }
    }
    auto starts = [&](std::string_view p) { return name.substr(0, p.size()) == p; };
    if (starts(kListPrefix)) {
      auto args = GenericArgs(name, kListPrefix);
      if (args.size() != 1) Fail("malformed list type");
      d.clr = ClrType::ListOf(ParseQualified(args[0], depth + 1));
      return d;
    }
    if (starts(kDictionaryPrefix) || starts(kPairPrefix)) {
      const bool pair = starts(kPairPrefix);
      auto args = GenericArgs(name, pair ? kPairPrefix : kDictionaryPrefix);
      // The key type is checked and then dropped. A map's ClrType holds just the value type, which
      // BuildMap fetches with args.at(0).
      if (args.size() != 2 || ParseQualified(args[0], depth + 1).kind != ValueKind::String) {
        Fail("only text-keyed maps are supported");
      }
      ClrType value = ParseQualified(args[1], depth + 1);
      if (pair) {
        d.special = Special::Pair;
        d.clr = std::move(value);
      } else {
        d.clr = ClrType::MapOf(std::move(value));
      }
      return d;
    }
    if (starts(kComparerPrefix)) {
      auto args = GenericArgs(name, kComparerPrefix);
      if (args.size() != 1 || ParseQualified(args[0], depth + 1).kind != ValueKind::String) {
        Fail("unsupported comparer");
      }
      // A comparer holds nothing the values need, so only the mark is set and clr keeps its
      // default.
      d.special = Special::Comparer;
      return d;
    }
  }
  // Reached by types of other assemblies and also by core library names that matched nothing
  // above.
  if (!TypeRegistry::IsRegistered(name, assembly)) {
    // The name comes from the stream, so it is cut to 200 bytes and escaped before it goes into a
    // message.
    Fail("unknown type " + engine::Log::Escape(name.substr(0, 200)));
  }
  // Both names are copied into strings because the views may point into a temporary text of the
  // caller.
  d.clr = ClrType::RecordNamed(std::string(name), std::string(assembly));
  return d;
}

// Decodes each sequence to its code point, which also catches overlong forms, surrogates and
// values above 0x10ffff. The bytes C0 80 have the right bit patterns but decode to 0, below the
// minimum of 0x80 for two bytes, and are rejected. An empty text is valid.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<uint8_t>(s[i]);
    // Number of continuation bytes, so the whole sequence is n + 1 bytes long.
    size_t n;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      n = 1;
      cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      n = 2;
      cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + n, which must be inside the text; a sequence cut off
    // by the end is rejected before its bytes are touched.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto cc = static_cast<uint8_t>(s[i + k]);
      if ((cc & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Smallest code point that needs n continuation bytes. Index 0 is a filler, since single bytes
    // are handled above.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += n + 1;
  }
  return true;
}

// A member or element as it was read, before its type is checked. Inline keeps the raw bytes of a
// primitive in bits; Ref keeps an object id that is looked up only while building, so it may point
// forward in the stream.
struct Slot {
  enum Tag : uint8_t { Null, Inline, Ref } tag = Null;
  ValueKind kind = ValueKind::Null;  // Inline: the primitive's kind
  int32_t ref = 0;
  uint64_t bits = 0;

  // Reinterprets the raw bits according to kind. An Int32 is cut to its low 32 bits first, so
  // 0xffffffff becomes -1, and floating-point values go through memcpy to take over the stored bit
  // pattern.
  Value ToValue() const {
    switch (kind) {
      case ValueKind::Boolean:
        return Value(bits != 0);
      case ValueKind::Int32:
        return Value(static_cast<int32_t>(static_cast<uint32_t>(bits)));
      case ValueKind::Int64:
        return Value(static_cast<int64_t>(bits));
      case ValueKind::Single: {
        float f;
        const uint32_t b = static_cast<uint32_t>(bits);
        std::memcpy(&f, &b, 4);
        return Value(f);
      }
      case ValueKind::Double: {
        double d;
        std::memcpy(&d, &bits, 8);
        return Value(d);
      }
      case ValueKind::DateTime: {
        // The top two bits hold the kind and the low 62 the ticks, whose range ReadPrimitive has
        // already checked. Both 2 and 3 become Local.
        const uint8_t kind = static_cast<uint8_t>(bits >> 62);
        return Value(DateTime{static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1)),
                              kind == 0 ? DateTimeKind::Unspecified
                                        : (kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local)});
      }
      default:
        return Value();
    }
  }
};

// The layout of a class, shared by the nodes that use it, since a ClassWithId record repeats only
// an id. names and types run in parallel, and their order is also the order of a node's slots.
struct ClassMeta {
  TypeDesc self;
  std::vector<std::string> names;
  std::vector<TypeDesc> types;

  // Returns the position of the member, valid for names, types and the node's slots alike, or -1
  // when there is none.
  int Index(std::string_view member) const {
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == member) return static_cast<int>(i);
    }
    return -1;
  }
};

// One object of the graph. kind tells which fields are in use: text for String, meta and slots for
// Class, element and slots for Array.
struct Node {
  enum Kind : uint8_t { String, Class, Array } kind = String;
  // Set while a value is being built from this node, so that Guard can notice a cycle.
  bool building = false;
  std::string text;
  std::shared_ptr<const ClassMeta> meta;
  TypeDesc element;  // arrays
  std::vector<Slot> slots;
};

// Holds a cursor over bytes it does not own, so they must outlive it. Run uses up the cursor and
// the budgets, which makes an instance good for one graph.
class Reader {
 public:
  // The fixed parts leave room for very small inputs: 1000 bytes give 2 * 1000 + 4096 = 6096 slots
  // and as many build steps.
  explicit Reader(std::span<const uint8_t> bytes)
      : p_(bytes.data()),
        end_(bytes.data() + bytes.size()),
        slotBudget_(2 * bytes.size() + 4096),
        buildBudget_(2 * bytes.size() + 4096),
        textBudget_(kTextBytesPerInputByte * bytes.size() + kTextBytesFloor) {}

  // Reads top-level records up to the end record before it builds anything, because the root's
  // members may refer to arrays and objects stored after it.
  StoredValues Run() {
    if (U8() != static_cast<uint8_t>(RecordKind::SerializedStreamHeader)) Fail("no stream header");
    const int32_t rootId = I32();
    I32();  // header id
    // The major version must be 1 and the minor 0. The || evaluates from left to right, so the two
    // reads happen in stream order.
    if (I32() != 1 || I32() != 0) Fail("unsupported format version");
    for (;;) {
      // The byte is only looked at, because ReadSlot reads the record type itself.
      const uint8_t t = Peek();
      if (t == static_cast<uint8_t>(RecordKind::MessageEnd)) {
        ++p_;
        break;
      }
      switch (static_cast<RecordKind>(t)) {
        case RecordKind::ClassWithId:
        case RecordKind::SystemClassWithMembersAndTypes:
        case RecordKind::ClassWithMembersAndTypes:
        case RecordKind::BinaryObjectString:
        case RecordKind::BinaryArray:
        case RecordKind::BinaryLibrary:
        case RecordKind::ArraySinglePrimitive:
        case RecordKind::ArraySingleObject:
        case RecordKind::ArraySingleString:
          // The returned slot is dropped, since the object stays reachable through its id. After a
          // library record ReadSlot goes on to the next record, so the stream cannot end right
          // behind a library.
          ReadSlot(0);
          break;
        default:
          Fail("unexpected record " + std::to_string(t) + " between objects");
      }
    }
    // The root is handled as a reference with a declared type, so it passes through the same
    // checks as a nested value.
    Slot root{Slot::Ref, ValueKind::Null, rootId, 0};
    TypeDesc expected{ClrType::MapOf(ClrType::Object())};
    Value v = Build(root, expected, 0);
    Map* map = v.TryAs<Map>();
    if (!map) Fail("the root is not a map");
    StoredValues out;
    // BuildMap has already refused repeated keys, so no entry gets lost here to an equal one.
    for (auto& [k, value] : map->entries) out.emplace(std::move(k), std::move(value));
    return out;
  }

 private:
  // --- bytes
  size_t Left() const { return static_cast<size_t>(end_ - p_); }
  // Compares n with the bytes left instead of adding it to p_, so a huge n cannot overflow the
  // pointer.
  void Need(size_t n) const {
    if (Left() < n) Fail("the graph ends early");
  }
  uint8_t Peek() const {
    Need(1);
    return *p_;
  }
  uint8_t U8() {
    Need(1);
    return *p_++;
  }
  // memcpy is used because the cursor may be unaligned. The bytes are taken in host order, which
  // relies on a little-endian machine, as the writer asserts.
  int32_t I32() {
    Need(4);
    int32_t v;
    std::memcpy(&v, p_, 4);
    p_ += 4;
    return v;
  }
  // Rejects a negative number before the cast to size_t, where -1 would turn into a huge count.
  size_t Count() {
    const int32_t n = I32();
    if (n < 0) Fail("negative count");
    return static_cast<size_t>(n);
  }
  // The length comes in groups of 7 bits, lowest first, with the top bit set on all bytes but the
  // last. The bytes AC 02 give 0x2c + (2 << 7) = 300.
  std::string Text() {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      // Allows the shifts 0, 7, 14, 21 and 28; a sixth group would be shifted by more than 32 bits
      // hold.
      if (shift > 28) Fail("string length too long");
      const uint8_t b = U8();
      n |= uint32_t(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    // Checked before the string is allocated, so a length cannot claim more memory than the input
    // has bytes.
    Need(n);
    std::string s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    if (!ValidUtf8(s)) Fail("string is not UTF-8");
    return s;
  }
  // Called with a member count or array length before the slots are reserved. The budget covers
  // the graph as a whole, since a null run of a few bytes can stand for a great many elements.
  void TakeSlots(size_t n) {
    if (n > slotBudget_) Fail("more elements than the input can hold");
    slotBudget_ -= n;
  }

  // --- types
  static ValueKind PrimitiveKind(uint8_t code) {
    switch (static_cast<Primitive>(code)) {
      case Primitive::Boolean:
        return ValueKind::Boolean;
      case Primitive::Double:
        return ValueKind::Double;
      case Primitive::Int32:
        return ValueKind::Int32;
      case Primitive::Int64:
        return ValueKind::Int64;
      case Primitive::Single:
        return ValueKind::Single;
      case Primitive::DateTime:
        return ValueKind::DateTime;
    }
    Fail("unsupported primitive type " + std::to_string(code));
  }
  // The default is meant for Int64, Double and DateTime. It would answer 8 for kinds that are no
  // primitives as well, so callers make sure of the kind first.
  static size_t PrimitiveSize(ValueKind k) {
    switch (k) {
      case ValueKind::Boolean:
        return 1;
      case ValueKind::Int32:
      case ValueKind::Single:
        return 4;
      default:
        return 8;
    }
  }

  Slot ReadPrimitive(ValueKind kind) {
    const size_t n = PrimitiveSize(kind);
    Need(n);
    // bits starts at zero and the bytes are copied to its low end, so a 4-byte value leaves the
    // upper half clear for ToValue.
    Slot s{Slot::Inline, kind, 0, 0};
    std::memcpy(&s.bits, p_, n);
    p_ += n;
    // The two kind bits are masked off before the comparison, so 1 << 62, which is UTC with zero
    // ticks, passes.
    if (kind == ValueKind::DateTime &&
        (s.bits & ((uint64_t{1} << 62) - 1)) > uint64_t(DateTime::kMaxTicks)) {
      Fail("date-time out of range");
    }
    return s;
  }

  // A library has to be read before the class that names it, as the id is resolved at once.
  const std::string& LibraryName(int32_t id) const {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail("unknown library");
    return it->second;
  }

  // The stream lists the codes of all members first and the details behind them afterwards in the
  // same order, hence two loops. The caller has already held count against the bytes left.
  std::vector<TypeDesc> ReadTypes(size_t count) {
    std::vector<uint8_t> codes(count);
    for (auto& c : codes) c = U8();
    std::vector<TypeDesc> types;
    types.reserve(count);
    for (uint8_t c : codes) types.push_back(ReadTypeInfo(c));
    return types;
  }

  // code is already consumed, and this reads only what follows it: a byte for primitives and their
  // arrays, a name for system classes, a name and a library id for other classes, nothing for
  // strings, objects and arrays of these.
  TypeDesc ReadTypeInfo(uint8_t code) {
    switch (static_cast<BinaryType>(code)) {
      case BinaryType::Primitive:
        return {ClrType::Of(PrimitiveKind(U8()))};
      case BinaryType::String:
        return {ClrType::Of(ValueKind::String)};
      case BinaryType::Object:
        return {ClrType::Object()};
      case BinaryType::SystemClass:
        return ParseName(Text(), "mscorlib", 0);
      case BinaryType::Class: {
        // Read in a statement of its own, because C++ does not fix the order in which call
        // arguments are evaluated and the name comes before the library id.
        std::string name = Text();
        return ParseName(name, LibraryName(I32()), 0);
      }
      case BinaryType::ObjectArray:
        return {ClrType::Object(), Special::None, true};
      case BinaryType::StringArray:
        return {ClrType::Of(ValueKind::String), Special::None, true};
      case BinaryType::PrimitiveArray:
        return {ClrType::Of(PrimitiveKind(U8())), Special::None, true};
    }
    Fail("unknown member type " + std::to_string(code));
  }

  // --- records
  Node& AddNode(int32_t id, Node::Kind kind) {
    if (id == 0) Fail("object id 0");
    auto [it, added] = nodes_.try_emplace(id);
    if (!added) Fail("object id used twice");
    it->second.kind = kind;
    return it->second;
  }

  // One record in the place of a member or element; a library record may come first.
  Slot ReadSlot(int nesting) {
    if (nesting > kMaxNesting) Fail("records nested too deeply");
    // Goes round again only after a library record, which yields no value of its own.
    for (;;) {
      const uint8_t t = U8();
      switch (static_cast<RecordKind>(t)) {
        case RecordKind::BinaryLibrary: {
          const int32_t id = I32();
          std::string name = Text();
          if (!libraries_.emplace(id, std::move(name)).second) Fail("library id used twice");
          continue;
        }
        case RecordKind::ObjectNull:
          return {};
        case RecordKind::MemberReference:
          return {Slot::Ref, ValueKind::Null, I32(), 0};
        case RecordKind::MemberPrimitiveTyped:
          return ReadPrimitive(PrimitiveKind(U8()));
        case RecordKind::BinaryObjectString: {
          const int32_t id = I32();
          // The text is kept in a node rather than in the slot because other places may refer to
          // the same id.
          AddNode(id, Node::String).text = Text();
          return {Slot::Ref, ValueKind::Null, id, 0};
        }
        case RecordKind::ClassWithId:
        case RecordKind::SystemClassWithMembersAndTypes:
        case RecordKind::ClassWithMembersAndTypes:
          return {Slot::Ref, ValueKind::Null, ReadClass(static_cast<RecordKind>(t), nesting), 0};
        case RecordKind::BinaryArray:
        case RecordKind::ArraySinglePrimitive:
        case RecordKind::ArraySingleObject:
        case RecordKind::ArraySingleString:
          return {Slot::Ref, ValueKind::Null, ReadArray(static_cast<RecordKind>(t), nesting), 0};
        default:
          Fail("unsupported record " + std::to_string(t));
      }
    }
  }

  // Reads one object with its members and returns its id. The layout comes from the record itself
  // or, for ClassWithId, from an earlier object; it is stored under the id of the object that
  // brought it.
  int32_t ReadClass(RecordKind t, int nesting) {
    const int32_t id = I32();
    std::shared_ptr<const ClassMeta> meta;
    if (t == RecordKind::ClassWithId) {
      auto it = metas_.find(I32());
      if (it == metas_.end()) Fail("class record refers to unknown metadata");
      meta = it->second;
    } else {
      std::string name = Text();
      const size_t count = Count();
      // A member takes at least one byte for the length of its name and one for its type code, so
      // a count above half of what is left cannot fit.
      if (count > Left() / 2) Fail("more members than the input can hold");
      auto m = std::make_shared<ClassMeta>();
      m->names.reserve(count);
      for (size_t i = 0; i < count; ++i) m->names.push_back(Text());
      m->types = ReadTypes(count);
      if (t == RecordKind::ClassWithMembersAndTypes) {
        // The library id stands behind the member types, so the class name can be resolved only
        // now.
        m->self = ParseName(name, LibraryName(I32()), 0);
        if (m->self.clr.kind != ValueKind::Record) Fail("system type recorded as a user class");
      } else {
        m->self = ParseName(name, "mscorlib", 0);
        if (m->self.clr.kind == ValueKind::Record) Fail("user class recorded as a system type");
      }
      if (m->self.array) Fail("array recorded as a class");
      // Index returns the first match, so a second member of the same name could never be reached.
      // The views point into m->names, which no longer changes.
      std::set<std::string_view> seen(m->names.begin(), m->names.end());
      if (seen.size() != m->names.size()) Fail("member named twice");
      if (!metas_.emplace(id, m).second) Fail("metadata id used twice");
      meta = std::move(m);
    }
    // The id is claimed before the members are read, so a nested record that reuses it fails.
    AddNode(id, Node::Class).meta = meta;
    TakeSlots(meta->types.size());
    std::vector<Slot> slots;
    slots.reserve(meta->types.size());
    for (const TypeDesc& type : meta->types) {
      // Primitive members are bare bytes without a record type; the others are records. special
      // must be tested because a pair's clr is its value type, and a pair holding an Int32 would
      // otherwise be read as a bare number.
      if (!type.array && type.clr.IsPrimitive() && type.special == Special::None) {
        slots.push_back(ReadPrimitive(type.clr.kind));
      } else {
        slots.push_back(ReadSlot(nesting + 1));
      }
    }
    nodes_.at(id).slots = std::move(slots);
    return id;
  }

  // Reads the header, whose form depends on the record kind, then the elements, and returns the
  // array's id. The general form is narrowed to array type 0 and rank 1.
  int32_t ReadArray(RecordKind t, int nesting) {
    const int32_t id = I32();
    TypeDesc element;
    size_t length = 0;
    switch (t) {
      case RecordKind::ArraySinglePrimitive:
        length = Count();
        element = {ClrType::Of(PrimitiveKind(U8()))};
        break;
      case RecordKind::ArraySingleObject:
        length = Count();
        element = {ClrType::Object()};
        break;
      case RecordKind::ArraySingleString:
        length = Count();
        element = {ClrType::Of(ValueKind::String)};
        break;
      default: {
        if (U8() != 0) Fail("only single-dimensional arrays are supported");
        if (I32() != 1) Fail("only rank-1 arrays are supported");
        length = Count();
        element = ReadTypeInfo(U8());
        if (element.array) Fail("arrays of arrays are not supported");
      }
    }
    AddNode(id, Node::Array).element = element;
    TakeSlots(length);
    std::vector<Slot> slots;
    slots.reserve(length);
    if (element.clr.IsPrimitive() && element.special == Special::None) {
      // Dividing avoids an overflow of length times size. Five Int32 elements with 19 bytes left
      // fail, since 19 / 4 is 4.
      if (length > Left() / PrimitiveSize(element.clr.kind)) Fail("the graph ends early");
      for (size_t i = 0; i < length; ++i) slots.push_back(ReadPrimitive(element.clr.kind));
    } else {
      while (slots.size() < length) {
        // Null runs are handled here and not in ReadSlot because one such record fills several
        // slots, which has a meaning only inside an array.
        const uint8_t c = Peek();
        if (c == static_cast<uint8_t>(RecordKind::ObjectNullMultiple256) ||
            c == static_cast<uint8_t>(RecordKind::ObjectNullMultiple)) {
          ++p_;
          const size_t nulls =
              c == static_cast<uint8_t>(RecordKind::ObjectNullMultiple256) ? U8() : Count();
          // The loop condition keeps slots.size() below length, so the subtraction cannot wrap.
          if (nulls == 0 || nulls > length - slots.size()) Fail("null run past the array's end");
          // resize appends default slots, whose tag is Null.
          slots.resize(slots.size() + nulls);
        } else {
          slots.push_back(ReadSlot(nesting + 1));
        }
      }
    }
    nodes_.at(id).slots = std::move(slots);
    return id;
  }

  // --- values
  const Node& NodeAt(int32_t id) const {
    auto it = nodes_.find(id);
    if (it == nodes_.end()) Fail("reference to an object that is not in the graph");
    return it->second;
  }

  // Marks a node for the duration of one Build call. Meeting the mark again means the object
  // contains itself. Two references side by side pass, because the mark is cleared between them.
  // If the constructor throws, its destructor does not run and the outer call's mark stays in
  // place.
  struct Guard {
    Node& n;
    explicit Guard(const Node& node) : n(const_cast<Node&>(node)) {
      if (n.building) Fail("the graph refers to itself");
      n.building = true;
    }
    ~Guard() { n.building = false; }
  };

  // A declared kind of Null is System.Object and takes anything, so the order of the two arguments
  // matters.
  static bool Accepts(const ClrType& expected, const ClrType& actual) {
    return expected.kind == ValueKind::Null || expected.SameAs(actual);
  }

  // Counts n more bytes of text copied into the values; fails before the copy is made once the
  // copies would exceed what the input's size allows.
  void ChargeText(size_t n) {
    if (n > textBudget_) Fail("the graph expands beyond its size: its texts repeat too often");
    textBudget_ -= n;
  }
  // Includes the names held by nested arguments, since a list or map type may carry a whole tree
  // of them.
  static size_t TypeTextBytes(const ClrType& type) {
    size_t n = type.name.size() + type.assembly.size();
    for (const ClrType& arg : type.args) n += TypeTextBytes(arg);
    return n;
  }

  // Turns a slot into a value of the declared type, going down through BuildList, BuildMap and
  // BuildRecord. An object referred to twice is built twice, so a chain of 10 lists that each hold
  // the next one twice asks for 1 + 2 + ... + 512 = 1023 list builds. That growth is what
  // buildBudget_ limits.
  Value Build(const Slot& s, const TypeDesc& expected, int depth) {
    if (depth > kMaxValueDepth) Fail("values nested too deeply");
    if (buildBudget_ == 0) Fail("the graph expands beyond its size");
    --buildBudget_;
    // Applies even to a null slot. The arrays behind lists and maps do not come this way, because
    // BuildList and BuildMap fetch them from the node directly.
    if (expected.array || expected.special != Special::None) Fail("unsupported member type");
    const ClrType& want = expected.clr;
    switch (s.tag) {
      case Slot::Null:
        if (want.IsPrimitive()) Fail("null where a value type is declared");
        return Value();
      case Slot::Inline:
        if (!Accepts(want, ClrType::Of(s.kind))) Fail("a value of another type than declared");
        return s.ToValue();
      case Slot::Ref:
        break;
    }
    const Node& node = NodeAt(s.ref);
    Guard guard(node);
    if (node.kind == Node::String) {
      if (!Accepts(want, ClrType::Of(ValueKind::String)))
        Fail("a text where another type is declared");
      ChargeText(node.text.size());
      return Value(node.text);
    }
    // An array is valid only as the storage of a list or map, reached through ArrayOf.
    if (node.kind != Node::Class) Fail("a bare array as a value");
    const ClassMeta& meta = *node.meta;
    if (meta.self.special != Special::None) Fail("a collection helper as a value");
    if (!Accepts(want, meta.self.clr)) Fail("an object of another type than declared");
    switch (meta.self.clr.kind) {
      case ValueKind::List:
        return BuildList(node, depth);
      case ValueKind::Map:
        return BuildMap(node, depth);
      default:
        return BuildRecord(node, depth);
    }
  }

  // Looks a slot up by name, because the stream decides the order of members. An absent optional
  // member gives a shared Null slot, so the caller can treat absent and null alike.
  const Slot& Member(const Node& node, std::string_view name, bool required = true) const {
    static const Slot kAbsent;
    const int i = node.meta->Index(name);
    if (i < 0) {
      if (required) Fail("member " + std::string(name) + " missing");
      return kAbsent;
    }
    return node.slots.at(static_cast<size_t>(i));
  }

  // The array's own element type must equal the one the collection declares: a list of Int64 over
  // an Int32 array fails.
  const Node& ArrayOf(const Slot& s, const TypeDesc& element) const {
    if (s.tag != Slot::Ref) Fail("collection without its array");
    const Node& arr = NodeAt(s.ref);
    if (arr.kind != Node::Array || arr.element.special != element.special ||
        !arr.element.clr.SameAs(element.clr)) {
      Fail("collection array of another type");
    }
    return arr;
  }

  // Takes only the first _size elements of _items, since .NET lists keep spare capacity. With a
  // size of 3 and an array of 4, the last slot is ignored.
  Value BuildList(const Node& node, int depth) {
    const ClrType& element = node.meta->self.clr.args.at(0);
    ChargeText(TypeTextBytes(element));
    const Slot& size = Member(node, "_size");
    if (size.tag != Slot::Inline || size.kind != ValueKind::Int32) Fail("list size is not an int");
    const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(size.bits));
    List list{element, {}};
    // An empty list does not look at _items, so a missing or null array is no error in that case.
    if (n == 0) return list;
    const Node& arr = ArrayOf(Member(node, "_items"), TypeDesc{element});
    if (n < 0 || static_cast<size_t>(n) > arr.slots.size()) Fail("list size beyond its array");
    list.items.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) list.items.push_back(Build(arr.slots[i], {element}, depth + 1));
    return list;
  }

  // Builds the entries in the order of the pair array. Version, Comparer and HashSize are not
  // looked at.
  Value BuildMap(const Node& node, int depth) {
    const ClrType& valueType = node.meta->self.clr.args.at(0);
    ChargeText(TypeTextBytes(valueType));
    Map map{valueType, {}};
    // An empty dictionary is written without this member, so absent and null both mean no entries.
    const Slot& pairs = Member(node, "KeyValuePairs", false);
    if (pairs.tag == Slot::Null) return map;
    const Node& arr = ArrayOf(pairs, TypeDesc{valueType, Special::Pair});
    // The views point at texts in nodes_, which stay in place while values are built.
    std::set<std::string_view> keys;
    map.entries.reserve(arr.slots.size());
    for (const Slot& e : arr.slots) {
      // A pair does not pass through Build, so its step is charged here; the value inside is
      // charged by its own call.
      if (buildBudget_ == 0) Fail("the graph expands beyond its size");
      --buildBudget_;
      if (e.tag != Slot::Ref) Fail("map entry is not a pair");
      const Node& pair = NodeAt(e.ref);
      if (pair.kind != Node::Class || pair.meta->self.special != Special::Pair ||
          !pair.meta->self.clr.SameAs(valueType)) {
        Fail("map entry is not a pair of the map's types");
      }
      const Slot& key = Member(pair, "key");
      if (key.tag != Slot::Ref || NodeAt(key.ref).kind != Node::String)
        Fail("map key is not a text");
      const std::string& text = NodeAt(key.ref).text;
      if (!keys.insert(text).second) Fail("map key stored twice");
      ChargeText(text.size());
      const int vi = pair.meta->Index("value");
      if (vi < 0) Fail("member value missing");
      // Either side may be declared as object, so a match in one direction is enough. Build then
      // checks the actual value against valueType.
      if (!Accepts(valueType, pair.meta->types[vi].clr) &&
          !Accepts(pair.meta->types[vi].clr, valueType)) {
        Fail("pair value of another type");
      }
      map.entries.emplace_back(text, Build(pair.slots[vi], {valueType}, depth + 1));
    }
    return map;
  }

  // Copies the members in stream order with their declared types. The names and types of the whole
  // record are charged before the first of them is copied.
  Value BuildRecord(const Node& node, int depth) {
    const ClassMeta& meta = *node.meta;
    ChargeText(TypeTextBytes(meta.self.clr));
    for (size_t i = 0; i < meta.names.size(); ++i) {
      ChargeText(meta.names[i].size() + TypeTextBytes(meta.types[i].clr));
    }
    Record r{meta.self.clr.name, meta.self.clr.assembly, {}};
    r.members.reserve(meta.names.size());
    for (size_t i = 0; i < meta.names.size(); ++i) {
      r.members.push_back(
          {meta.names[i], meta.types[i].clr, Build(node.slots[i], meta.types[i], depth + 1)});
    }
    return r;
  }

  // Stays at or before end_, because Need or Peek runs before each advance.
  const uint8_t* p_;
  const uint8_t* end_;
  size_t slotBudget_;
  size_t buildBudget_;
  size_t textBudget_;
  // Filled while reading; building changes nothing in it but the marks of Guard. Entries are not
  // erased, so references to nodes stay valid.
  std::unordered_map<int32_t, Node> nodes_;
  std::unordered_map<int32_t, std::shared_ptr<const ClassMeta>> metas_;
  std::unordered_map<int32_t, std::string> libraries_;
};

}  // namespace

// The result is assigned in one piece after Run has finished, so a failure partway leaves no
// partial map. The first catch also takes in failed allocations and the range errors of at().
bool NrbfReader::Read(std::span<const uint8_t> bytes, StoredValues& out, std::string& error) {
  out.clear();
  try {
    out = Reader(bytes).Run();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unreadable graph";
  }
  out.clear();
  return false;
}

}  // namespace CorvellaGames::VaultyModule
