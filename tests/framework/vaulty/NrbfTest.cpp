/*
 * Exercises the reader and writer of .NET's binary graph format on both good and hostile input.
 * Good graphs come from .NET fixtures or from Written, and must read back equal to the reference
 * store. Bad graphs come from fixtures, from damaged copies, or from Graph, Cat and I32, which
 * assemble records byte by byte. These go through ReadError, which turns a refusal into its reason
 * and also checks that no partial result is left behind. Record types must be registered before
 * graphs that hold them are read, which the Nrbf fixture does for each test.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "framework/vaulty/GrowableBuffer.h"
#include "framework/vaulty/NrbfReader.h"
#include "framework/vaulty/NrbfWriter.h"
#include "tests/framework/vaulty/ReferenceStore.h"

namespace CorvellaGames::VaultyModule::Testing {
namespace {

// A missing file is reported by name here but still returns an empty vector, so the calling test
// goes on and usually fails a second time.
std::vector<uint8_t> Fixture(const std::string& name) {
  std::ifstream in(std::string(SJ_SOURCE_DIR) + "/tests/framework/vaulty/data/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

// Returns the buffer's full capacity, not just the bytes written, so graphs made this way may
// carry unused bytes after their end record.
std::vector<uint8_t> Written(const StoredValues& values) {
  GrowableBuffer buffer;
  auto error = NrbfWriter::Write(values, buffer);
  EXPECT_FALSE(error) << *error;
  auto whole = buffer.WholeBuffer();
  return {whole.begin(), whole.end()};
}

// An empty result means the read succeeded, so tests of bad input expect anything but "". On
// failure the output map must be empty and a reason must be given.
std::string ReadError(std::span<const uint8_t> bytes) {
  StoredValues out;
  std::string error;
  if (NrbfReader::Read(bytes, out, error)) return "";
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(error.empty());
  return error;
}

class Nrbf : public ::testing::Test {
 protected:
  void SetUp() override { RegisterReferenceTypes(); }
};

TEST_F(Nrbf, ReadsTheGraphDotNetWritesForEveryValueKind) {
  StoredValues values;
  std::string error;
  ASSERT_TRUE(NrbfReader::Read(Fixture("dotnet-reference-graph.bin"), values, error)) << error;
  EXPECT_EQ(values, ReferenceValues());
}

TEST_F(Nrbf, WhatItWritesReadsBackIdenticallyAndIgnoresTheZeroTail) {
  // The empty store is included because a graph with no entries still needs its header, its map
  // and its end record.
  for (const StoredValues& values : {StoredValues{}, ReferenceValues()}) {
    auto bytes = Written(values);
    StoredValues back;
    std::string error;
    ASSERT_TRUE(NrbfReader::Read(bytes, back, error)) << error;
    EXPECT_EQ(back, values);
  }
}

TEST_F(Nrbf, WriterRefusesValuesThatDoNotFitTheirDeclaredType) {
  Record bad = *ReferenceValues().at("note").TryAs<Record>();
  // Member 0 of the note is id, an int32_t, which has no way to hold null.
  bad.members[0].value = Value();  // null in an int member
  List deep{ClrType::Object(), {}};
  // Each turn moves the list so far into a new one-element list, so 70 turns leave 71 lists inside
  // one another.
  for (int i = 0; i < 70; ++i) deep = List{ClrType::Object(), {Value(std::move(deep))}};
  const std::pair<const char*, Value> cases[] = {
      {"text in a list of ints", List{ClrType::Of(ValueKind::Int32), {Value("x")}}},
      {"int in a map of bools", Map{ClrType::Of(ValueKind::Boolean), {{"k", Value(int32_t{1})}}}},
      {"null in an int member", bad},
      {"record without a name", Record{}},
      {"nesting deeper than a reader accepts", deep},
  };
  for (const auto& [what, value] : cases) {
    GrowableBuffer buffer;
    EXPECT_TRUE(NrbfWriter::Write(StoredValues{{"k", value}}, buffer)) << what;
  }
}

// Traced: the first byte needs 1, so 256 wins. 255 more fill it exactly and do not grow it. The
// next byte needs 257, and twice 256 gives 512. Then 257 + 5000 = 5257 beats 1024, so the capacity
// is exactly the needed size.
TEST(GrowableBuffer, GrowsToTheLargestOfNeededSize256AndTwiceTheCapacity) {
  GrowableBuffer b;
  EXPECT_EQ(b.Capacity(), 0u);
  b.AppendByte(1);
  EXPECT_EQ(b.Capacity(), 256u);
  std::vector<uint8_t> chunk(300, 7);
  b.Append(chunk.data(), 255);  // exactly full
  EXPECT_EQ(b.Capacity(), 256u);
  b.AppendByte(1);
  EXPECT_EQ(b.Capacity(), 512u);
  std::vector<uint8_t> big(5000, 3);
  b.Append(big.data(), big.size());
  EXPECT_EQ(b.Capacity(), 5257u);
  EXPECT_EQ(b.WholeBuffer().size(), b.Capacity());
  // Capacity and content end together here, so the last byte is the last one of the big chunk and
  // not an unused one.
  EXPECT_EQ(b.WholeBuffer().back(), 3);
}

TEST_F(Nrbf, EveryTruncationOfAGraphFailsCleanly) {
  auto bytes = Fixture("dotnet-reference-graph.bin");
  // n stops one short of the full size, so every proper prefix is tried, from no bytes to all but
  // the last.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_NE(ReadError(std::span(bytes).first(n)), "") << n;
  }
}

TEST_F(Nrbf, SingleByteDamageAnywhereNeverCrashes) {
  // Most damage is caught; some lands in a value and reads as another value. Neither may crash.
  auto bytes = Fixture("dotnet-reference-graph.bin");
  size_t failures = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The three masks flip the lowest bit, the highest bit and all eight bits, so a small change,
    // a sign or length-prefix change and a complete inversion are tried at each position.
    for (uint8_t x : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xff}}) {
      auto damaged = bytes;
      damaged[i] ^= x;
      failures += !ReadError(damaged).empty();
    }
  }
  // Three tries per byte are made, so more than a third of them must be refused. This keeps the
  // test from passing with a reader that accepts nearly everything.
  EXPECT_GT(failures, bytes.size());
}

// The reason is compared as well as the failure, so a graph refused by some other check does not
// count as a pass.
TEST_F(Nrbf, RejectsForgedGraphs) {
  const std::pair<const char*, const char*> fixtures[] = {
      {"dotnet-cycle-graph.bin", "refers to itself"},
      {"dotnet-expanding-graph.bin", "expands beyond its size"},
      {"dotnet-deep-graph.bin", "nested too deeply"},
      // 2 KB of text referred to from 1,000 map values (written by SharedTextGraph below).
      {"shared-text-graph.bin", "expands beyond its size"},
  };
  for (const auto& [file, reason] : fixtures) {
    EXPECT_NE(ReadError(Fixture(file)).find(reason), std::string::npos) << file;
  }
}

// A graph made of the header, the given middle records, and the end.
std::vector<uint8_t> Graph(std::initializer_list<std::vector<uint8_t>> parts) {
  // The header record: type 0, root object id 1, header id -1, then version 1.0, each as four
  // little-endian bytes. Root id 1 is why the main object in the cases below has id 1.
  std::vector<uint8_t> g = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
  for (const auto& p : parts) g.insert(g.end(), p.begin(), p.end());
  g.push_back(11);
  return g;
}

// Copies the host's byte order, so the graphs come out right on a little-endian machine, where
// I32(1) is 1, 0, 0, 0.
std::vector<uint8_t> I32(int32_t v) {
  std::vector<uint8_t> b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The counts of 0x7fffffff come with only a few bytes of input behind them, so a reader that
// allocated by the stated count would ask for gigabytes. A run of nulls is the harder case,
// because a few bytes can legally stand for many elements; the run of 3 in an array of 2 checks
// that it stays within the array.
TEST_F(Nrbf, BoundsEveryCountByTheInputAndAcceptsOnlyKnownRecordsAndTypes) {
  const std::vector<uint8_t> lps = {5, 'S', 'y', 's', 't', 'e'};  // a text longer than the rest
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"huge primitive array", Graph({Cat({{15}, I32(1), I32(0x7fffffff), {8}})})},
      {"huge object array of null runs",
       Graph({Cat({{16}, I32(1), I32(0x7fffffff), {14}, I32(0x7fffffff)})})},
      {"null run past the array's end", Graph({Cat({{16}, I32(1), I32(2), {13, 3}})})},
      {"huge member count", Graph({Cat({{4}, I32(1), {1, 'X'}, I32(0x7fffffff)})})},
      {"negative count", Graph({Cat({{17}, I32(1), I32(-1)})})},
      {"text past the end", Graph({Cat({{6}, I32(1), lps})})},
      {"seven-byte length prefix",
       Graph({Cat({{6}, I32(1), {0xff, 0xff, 0xff, 0xff, 0xff, 0x01}})})},
      {"method call record", Graph({{21, 0, 0, 0, 0}})},
      {"unknown class", Graph({Cat({{12},
                                    I32(2),
                                    {3, 'e', 'v', 'l'},
                                    {5},
                                    I32(1),
                                    {4, 'E', 'v', 'i', 'l'},
                                    I32(0),
                                    I32(2)})})},
      {"unknown system class",
       Graph({Cat({{4}, I32(1), {16}, std::vector<uint8_t>(16, 'A'), I32(0)})})},
      {"unsupported primitive", Graph({Cat({{15}, I32(1), I32(1), {12}, I32(0), I32(0)})})},
      {"root that is not in the graph", Graph({Cat({{6}, I32(2), {1, 'x'}})})},
      {"root that is a text", Graph({Cat({{6}, I32(1), {1, 'x'}})})},
      {"duplicate object id", Graph({Cat({{6}, I32(1), {1, 'x'}, {6}, I32(1), {1, 'y'}})})},
      {"invalid UTF-8", Graph({Cat({{6}, I32(1), {2, 0xc3, 0x28}})})},
      {"no header", {11}},
      {"empty input", {}},
  };
  for (const auto& [what, bytes] : cases) EXPECT_NE(ReadError(bytes), "") << what;
}

// A map of `refs` entries whose values all refer to one text of `textBytes` bytes: the graph
// holds the text once, but reading it naively makes one copy per reference.
std::vector<uint8_t> SharedTextGraph(size_t textBytes, size_t refs) {
  StoredValues values;
  for (size_t i = 0; i < refs; ++i) values["k" + std::to_string(i)] = Value("v");
  const std::vector<uint8_t> written = Written(values);
  std::vector<uint8_t> text = {6, 0, 0, 0, 0};  // BinaryObjectString with its id, patched below
  // Writes the length seven bits at a time, lowest first, with the top bit set while more follow.
  // 1000 becomes 0xe8 0x07, because 1000 = 7 * 128 + 104.
  for (size_t n = textBytes;; n >>= 7) {
    text.push_back(static_cast<uint8_t>((n & 0x7f) | (n >= 0x80 ? 0x80 : 0)));
    if (n < 0x80) break;
  }
  text.resize(text.size() + textBytes, 'x');
  std::vector<uint8_t> out;
  int32_t firstId = 0;
  for (size_t i = 0; i < written.size(); ++i) {
    // Each value "v" is written as its own string record: 6, id, 1, 'v'.
    if (i + 7 <= written.size() && written[i] == 6 && written[i + 5] == 1 &&
        written[i + 6] == 'v') {
      // Zero stands for "none found yet", which relies on the writer never giving a text the id 0.
      if (firstId == 0) {
        std::memcpy(&firstId, &written[i + 1], 4);
        std::memcpy(&text[1], &firstId, 4);
        out.insert(out.end(), text.begin(), text.end());
      } else {
        out.push_back(9);  // MemberReference to the first one
        const auto id = I32(firstId);
        out.insert(out.end(), id.begin(), id.end());
      }
      // The matched record is 7 bytes long; the loop's own ++i skips the last of them.
      i += 6;
    } else {
      out.push_back(written[i]);
    }
  }
  return out;
}

// On Linux ru_maxrss is in kilobytes. It is a high-water mark that never falls, so a difference
// shows only growth beyond the earlier peak.
long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(Nrbf, SharedTextReferredToManyTimesFailsWithinABudgetOfTheInputsSize) {
  // A few references to a text are fine: the copies stay within the input's budget.
  StoredValues small;
  std::string error;
  ASSERT_TRUE(NrbfReader::Read(SharedTextGraph(1000, 20), small, error)) << error;
  ASSERT_EQ(small.size(), 20u);
  // Any entry but the first shows that a reference yields the full text, here 1000 characters.
  EXPECT_EQ(small.at("k7"), Value(std::string(1000, 'x')));

  // 1 MB referred to 2,000 times would copy 2 GB; it fails before, with a small peak.
  const std::vector<uint8_t> bomb = SharedTextGraph(1 << 20, 2000);
  ASSERT_LT(bomb.size(), size_t{1200000});
  // Taken after the graph is built, so that the memory used in building it is not counted against
  // the reader.
  const long before = PeakResidentKilobytes();
  EXPECT_NE(ReadError(bomb).find("expands beyond its size"), std::string::npos);
  EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024) << "kilobytes";
}

TEST_F(Nrbf, AnUnknownTypeNameIsEscapedInTheReason) {
  const auto graph = Graph({Cat(
      {{12}, I32(2), {3, 'e', 'v', 'l'}, {5}, I32(1), {4, 'E', 0x1b, '\n', 'l'}, I32(0), I32(2)})});
  // The type name holds an escape character and a line break; the reason must show them as the
  // visible texts \x1b and \n, so that it stays on one line and cannot steer a terminal.
  EXPECT_NE(ReadError(graph).find("unknown type E\\x1b\\nl"), std::string::npos)
      << ReadError(graph);
}

TEST_F(Nrbf, RejectsAMapThatStoresAKeyTwice) {
  auto bytes = Written(StoredValues{{"aa", Value(int32_t{1})}, {"ab", Value(int32_t{2})}});
  // Both keys are written as length-prefixed texts; rename the second to the first.
  const uint8_t needle[] = {2, 'a', 'b'};
  // Including the length byte 2 in the search finds the key as a whole text. The iterator stands
  // on that byte, so it[2] is the 'b'. The length stays the same, which leaves the repeated key as
  // the only thing wrong.
  auto it = std::search(bytes.begin(), bytes.end(), std::begin(needle), std::end(needle));
  ASSERT_NE(it, bytes.end());
  it[2] = 'a';
  EXPECT_NE(ReadError(bytes).find("twice"), std::string::npos);
}

}  // namespace
}  // namespace CorvellaGames::VaultyModule::Testing
