/*
 * Turns a play into the bytes of a replay file and back, and reads such a file from disk. While a
 * play is recorded, the action writer folds its frames into runs, and the encoder then lays
 * header, actions, state checks and end state out in one fixed order under a closing checksum. The
 * decoder walks the same order and refuses the file at the first thing that does not fit. The
 * action reader later rebuilds each frame from the one before it, so it must start from the same
 * values as the writer.
 */
#include "app/replay_file.h"

#include <cstdio>
#include <cstring>

const char* const kReplayHashPartNames[kReplayHashParts] = {
    "score and counters", "player",      "player shots",           "enemies",
    "enemy bullets",      "boss",        "boss bullets and lasers", "recovery items",
};

namespace {

// A run's word: the held actions in bits 0..11; bit 15 marks a one-frame run whose
// values follow in full instead of a length. Bits 12..14 are always zero.
constexpr uint16_t kHeldMask = 0x0FFF;
constexpr uint16_t kValuesFollow = 0x8000;

// Magic 4, format and rules 4, game version 16, year 2, ten one-byte fields, seed and best score
// 8, twelve start values 48: 92 in all. The frame count and action size that follow are not
// included.
constexpr size_t kHeaderBytes = 92;
// Four 32-bit fields, then one 64-bit hash per part: 16 + 64 = 80 bytes. It must change together
// with PutState and GetState.
constexpr size_t kStateBytes = 16 + 8 * kReplayHashParts;
// The end state, the clear flags, the ending with its three zero bytes, and the hash: 80 + 4 + 4 +
// 8 = 96 bytes.
constexpr size_t kTrailerBytes = kStateBytes + 4 + 4 + 8;

// An action counts as held when its value is not zero: values 3 for action 0 and 1 for action 2
// give 0b101.
uint16_t HeldBits(const uint32_t values[kReplayActions]) {
  uint16_t bits = 0;
  for (int a = 0; a < kReplayActions; ++a)
    if (values[a] != 0) bits |= static_cast<uint16_t>(1u << a);
  return bits;
}

// The values a frame has when its held bits follow the previous frame's values.
void FollowOn(const uint32_t prev[kReplayActions], uint16_t bits, uint32_t out[kReplayActions]) {
  // A held action counts one up and a released one drops to 0: from 4, a set bit gives 5 and a
  // clear bit gives 0.
  for (int a = 0; a < kReplayActions; ++a) out[a] = (bits >> a) & 1u ? prev[a] + 1 : 0;
}

// Appends numbers low byte first whatever the machine's own byte order, to a vector the caller
// owns.
class Out {
 public:
  explicit Out(std::vector<uint8_t>* v) : v_(v) {}
  void U8(uint32_t x) { v_->push_back(static_cast<uint8_t>(x)); }
  void U16(uint32_t x) {
    U8(x);
    U8(x >> 8);
  }
  void U32(uint32_t x) {
    U16(x);
    U16(x >> 16);
  }
  void U64(uint64_t x) {
    U32(static_cast<uint32_t>(x));
    U32(static_cast<uint32_t>(x >> 32));
  }
  // Byte by byte: GCC 12's Release build sees a false overflow in a range insert
  // into the reserved vector, and the warnings stop the build.
  void Bytes(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) v_->push_back(p[i]);
  }

 private:
  std::vector<uint8_t>* v_;
};

// Reads what Out wrote. The reads do not check bounds themselves, so Has must have covered them
// beforehand.
class In {
 public:
  In(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  // Subtracting, rather than adding k to the position, keeps a huge k taken from the file from
  // wrapping round. It relies on pos_ never passing n_.
  bool Has(size_t k) const { return n_ - pos_ >= k; }
  uint32_t U8() { return p_[pos_++]; }
  uint32_t U16() {
    // The low byte needs its own statement: the two sides of | may be evaluated in either order,
    // which could swap the bytes.
    uint32_t lo = U8();
    return lo | (U8() << 8);
  }
  uint32_t U32() {
    uint32_t lo = U16();
    return lo | (U16() << 16);
  }
  uint64_t U64() {
    uint64_t lo = U32();
    return lo | (static_cast<uint64_t>(U32()) << 32);
  }
  const uint8_t* Here() const { return p_ + pos_; }
  void Skip(size_t k) { pos_ += k; }
  size_t pos() const { return pos_; }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t pos_ = 0;
};

void PutState(Out& o, const ReplayState& s) {
  o.U32(s.frame);
  o.U32(static_cast<uint32_t>(s.score));
  o.U32(static_cast<uint32_t>(s.timesHit));
  o.U32(static_cast<uint32_t>(s.grazes));
  for (uint64_t part : s.parts) o.U64(part);
}

void GetState(In& in, ReplayState* s) {
  s->frame = in.U32();
  s->score = static_cast<int32_t>(in.U32());
  s->timesHit = static_cast<int32_t>(in.U32());
  s->grazes = static_cast<int32_t>(in.U32());
  for (uint64_t& part : s->parts) part = in.U64();
}

bool Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Whether the action stream is well formed and holds exactly `frames` frames, walked
// run by run (a long run is one step, however many frames it covers).
bool StreamHolds(const uint8_t* data, size_t size, uint32_t frames) {
  size_t pos = 0;
  uint64_t total = 0;
  // Follows the same rules as ReplayActionReader::GetVarint, so a stream accepted here can also be
  // read there.
  auto varint = [&](uint32_t* v) {
    uint32_t result = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      if (pos >= size) return false;
      const uint8_t byte = data[pos++];
      if (shift == 28 && (byte & 0xF0) != 0) return false;
      result |= static_cast<uint32_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) {
        *v = result;
        return true;
      }
    }
    return false;
  };
  while (pos < size) {
    if (size - pos < 2) return false;
    const uint16_t word = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
    pos += 2;
    if (word & 0x7000) return false;
    uint32_t v = 0;
    if (word & kValuesFollow) {
      for (int a = 0; a < kReplayActions; ++a)
        if (((word >> a) & 1u) && (!varint(&v) || v == 0)) return false;
      total += 1;
    } else {
      if (!varint(&v)) return false;
      // The file holds the run length less one. The 64-bit sum keeps the largest stored length
      // from wrapping to a small total.
      total += static_cast<uint64_t>(v) + 1;
    }
    if (total > frames) return false;
  }
  return total == frames;
}

}  // namespace

uint64_t CombineReplayParts(const uint64_t parts[kReplayHashParts]) {
  // FNV-1a over the parts' bytes, low byte first.
  uint64_t h = 0xcbf29ce484222325ull;
  for (int i = 0; i < kReplayHashParts; ++i) {
    // Shifting the bytes out, rather than reading them from memory, gives the same hash on
    // machines of either byte order.
    for (int b = 0; b < 8; ++b) {
      h ^= (parts[i] >> (8 * b)) & 0xFF;
      h *= 0x100000001b3ull;
    }
  }
  return h;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
  // Built on the first call and kept: entry i is the remainder of the single byte i, so the loop
  // below takes a whole byte per step.
  static const auto table = [] {
    struct T {
      uint32_t v[256];
    } t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t.v[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table.v[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// ---------------------------------------------------------------- action stream

void ReplayActionWriter::Reset(uint8_t* buffer, size_t capacity,
                               const uint32_t startValues[kReplayActions]) {
  // The buffer is kept by pointer and must outlive the writing.
  buffer_ = buffer;
  capacity_ = capacity;
  size_ = 0;
  std::memcpy(prev_, startValues, sizeof prev_);
  runBits_ = 0;
  runLength_ = 0;
  full_ = false;
}

bool ReplayActionWriter::Put(uint8_t byte) {
  if (size_ >= capacity_) {
    // Stays set until Reset, so Add and Finish refuse from here on and a cut stream cannot pass
    // for a whole one.
    full_ = true;
    return false;
  }
  buffer_[size_++] = byte;
  return true;
}

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
bool ReplayActionWriter::PutVarint(uint32_t v) {
  while (v >= 0x80) {
    if (!Put(static_cast<uint8_t>(v | 0x80))) return false;
    v >>= 7;
  }
  return Put(static_cast<uint8_t>(v));
}

bool ReplayActionWriter::FlushRun() {
  if (runLength_ == 0) return true;
  // The length is stored less one, as a run has at least one frame. 600 frames with nothing held
  // take four bytes: 00 00 D7 04.
  bool ok = Put(static_cast<uint8_t>(runBits_)) && Put(static_cast<uint8_t>(runBits_ >> 8)) &&
            PutVarint(runLength_ - 1);
  runLength_ = 0;
  return ok;
}

bool ReplayActionWriter::Add(const uint32_t values[kReplayActions]) {
  if (full_) return false;
  const uint16_t bits = HeldBits(values);
  uint32_t expected[kReplayActions];
  // The comparison needs the previous frame's values, so it comes before prev_ is overwritten.
  FollowOn(prev_, bits, expected);
  const bool follows = std::memcmp(expected, values, sizeof expected) == 0;
  std::memcpy(prev_, values, sizeof prev_);
  if (follows && runLength_ > 0 && bits == runBits_) {
    ++runLength_;
    return true;
  }
  // The open run covers earlier frames, so it must be written before anything about this one.
  if (!FlushRun()) return false;
  if (follows) {
    runBits_ = bits;
    runLength_ = 1;
    return true;
  }
  // A held action falling from 5 to 1 does not follow (6 was expected). If only action 0 is held,
  // the frame is written as 01 80 01.
  const uint16_t word = bits | kValuesFollow;
  if (!Put(static_cast<uint8_t>(word)) || !Put(static_cast<uint8_t>(word >> 8))) return false;
  for (int a = 0; a < kReplayActions; ++a)
    if (values[a] != 0 && !PutVarint(values[a])) return false;
  return true;
}

// The last run exists only in the members until this is called, so call it before taking size()
// and data().
bool ReplayActionWriter::Finish() {
  if (full_) return false;
  return FlushRun();
}

void ReplayActionReader::Reset(const uint8_t* data, size_t size,
                               const uint32_t startValues[kReplayActions]) {
  data_ = data;
  size_ = size;
  pos_ = 0;
  // These must be the values the writer was reset with, since every run counts on from them.
  std::memcpy(values_, startValues, sizeof values_);
  runBits_ = 0;
  runLeft_ = 0;
  damaged_ = false;
}

bool ReplayActionReader::GetVarint(uint32_t* v) {
  uint32_t result = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (pos_ >= size_) return false;
    const uint8_t byte = data_[pos_++];
    // The fifth byte starts at bit 28, so only its low four bits fit.
    if (shift == 28 && (byte & 0xF0) != 0) return false;  // more than 32 bits
    result |= static_cast<uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) {
      *v = result;
      return true;
    }
  }
  return false;
}

bool ReplayActionReader::Damaged() {
  damaged_ = true;
  return false;
}

bool ReplayActionReader::Next(uint32_t values[kReplayActions]) {
  if (damaged_) return false;
  if (runLeft_ == 0) {
    // Running out exactly between two words is the normal end, so the stream is not marked
    // damaged.
    if (pos_ >= size_) return false;
    if (size_ - pos_ < 2) return Damaged();
    const uint16_t word = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    if (word & 0x7000) return Damaged();
    if (word & kValuesFollow) {
      for (int a = 0; a < kReplayActions; ++a) {
        uint32_t v = 0;
        if ((word >> a) & 1u) {
          if (!GetVarint(&v) || v == 0) return Damaged();
        }
        // Actions whose bit is clear were not stored and become 0. The next run counts on from
        // these values.
        values_[a] = v;
      }
      std::memcpy(values, values_, sizeof values_);
      return true;
    }
    uint32_t extra = 0;
    // The largest value plus one would wrap to a run of 0 frames, and the decrement below would
    // then wrap as well.
    if (!GetVarint(&extra) || extra == UINT32_MAX) return Damaged();
    runBits_ = word & kHeldMask;
    runLeft_ = extra + 1;
  }
  --runLeft_;
  uint32_t next[kReplayActions];
  FollowOn(values_, runBits_, next);
  std::memcpy(values_, next, sizeof values_);
  std::memcpy(values, values_, sizeof values_);
  return true;
}

// ---------------------------------------------------------------- the file

std::vector<uint8_t> EncodeReplay(const ReplayHeader& h, const uint8_t* actions, size_t actionBytes,
                                  const ReplayState* checks, size_t checkCount,
                                  const ReplayTrailer& t) {
  std::vector<uint8_t> v;
  v.reserve(kHeaderBytes + 8 + actionBytes + 4 + checkCount * kStateBytes + kTrailerBytes + 4);
  Out o(&v);
  o.Bytes(reinterpret_cast<const uint8_t*>(kReplayMagic), 4);
  o.U16(h.format);
  o.U16(h.rules);
  o.Bytes(reinterpret_cast<const uint8_t*>(h.gameVersion), 16);
  o.U16(static_cast<uint32_t>(h.year));
  for (int x : {h.month, h.day, h.hour, h.minute, h.second}) o.U8(static_cast<uint32_t>(x));
  for (int x : {h.stage, h.difficulty, h.practice, h.bulletSpeed, h.fireSpeed}) o.U8(static_cast<uint32_t>(x));
  o.U32(h.seed);
  o.U32(h.bestScore);
  for (uint32_t x : h.startValues) o.U32(x);
  // The frame count comes from the trailer's state. DecodeReplay expects one check per 600 of
  // these frames, so the caller has to pass a matching checkCount.
  o.U32(t.state.frame);
  o.U32(static_cast<uint32_t>(actionBytes));
  if (actionBytes) o.Bytes(actions, actionBytes);
  o.U32(static_cast<uint32_t>(checkCount));
  for (size_t i = 0; i < checkCount; ++i) PutState(o, checks[i]);
  PutState(o, t.state);
  o.U32(static_cast<uint32_t>(t.clearFlags));
  o.U8(static_cast<uint8_t>(t.how));
  // Three zero bytes fill the ending up to four; the decoder refuses anything else there.
  o.U8(0);
  o.U16(0);
  o.U64(t.hash);
  // Must come last, as it covers every byte written so far.
  o.U32(Crc32(v.data(), v.size()));
  return v;
}

// The output is filled while the checks run, so after a false it may be partly written and must
// not be used.
bool DecodeReplay(const uint8_t* data, size_t size, Replay* out, std::string* error) {
  if (size == 0) return Fail(error, "the file is empty");
  if (size > kReplayMaxBytes) return Fail(error, "the file is far too large to be a replay");
  if (size < 4 || std::memcmp(data, kReplayMagic, 4) != 0) return Fail(error, "not a replay file");
  // The smallest file, with no actions and no checks, has 92 + 8 + 4 + 96 + 4 = 204 bytes. Past
  // this line the header and both counts can be read without further checks.
  if (size < kHeaderBytes + 8 + 4 + kTrailerBytes + 4) return Fail(error, "the file is cut short");
  const uint32_t stored = static_cast<uint32_t>(data[size - 4]) | (static_cast<uint32_t>(data[size - 3]) << 8) |
                          (static_cast<uint32_t>(data[size - 2]) << 16) |
                          (static_cast<uint32_t>(data[size - 1]) << 24);
  // The reader ends before the checksum, so Has never counts those four bytes as content.
  In in(data, size - 4);
  in.Skip(4);
  ReplayHeader& h = out->header;
  h.format = static_cast<uint16_t>(in.U16());
  h.rules = static_cast<uint16_t>(in.U16());
  // Tested before the checksum, so a file of another format gets this message whatever its last
  // four bytes hold.
  if (h.format != kReplayFormatVersion) return Fail(error, "the replay is of a format this game does not know");
  if (Crc32(data, size - 4) != stored) return Fail(error, "the file is damaged (its checksum does not match)");
  std::memcpy(h.gameVersion, in.Here(), 16);
  in.Skip(16);
  // Ends the text even if all 16 bytes were filled.
  h.gameVersion[15] = 0;
  h.year = static_cast<int>(in.U16());
  h.month = static_cast<int>(in.U8());
  h.day = static_cast<int>(in.U8());
  h.hour = static_cast<int>(in.U8());
  h.minute = static_cast<int>(in.U8());
  h.second = static_cast<int>(in.U8());
  h.stage = static_cast<int>(in.U8());
  h.difficulty = static_cast<int>(in.U8());
  h.practice = static_cast<int>(in.U8());
  h.bulletSpeed = static_cast<int>(in.U8());
  h.fireSpeed = static_cast<int>(in.U8());
  h.seed = in.U32();
  h.bestScore = in.U32();
  for (uint32_t& x : h.startValues) x = in.U32();
  if (!InRange(h.stage, 0, 99) || !InRange(h.difficulty, 0, 2) || !InRange(h.practice, 0, 1) ||
      !InRange(h.bulletSpeed, 0, 18) || !InRange(h.fireSpeed, 0, 18) || !InRange(h.month, 1, 12) ||
      !InRange(h.day, 1, 31) || !InRange(h.hour, 0, 23) || !InRange(h.minute, 0, 59) ||
      !InRange(h.second, 0, 60)) {
    return Fail(error, "the replay's settings are out of range");
  }
  const uint32_t frames = in.U32();
  const uint32_t actionBytes = in.U32();
  if (!in.Has(actionBytes)) return Fail(error, "the file is cut short");
  out->actions.assign(in.Here(), in.Here() + actionBytes);
  in.Skip(actionBytes);
  // The action bytes may have used up the space the minimum size allowed for, so the room is
  // checked again.
  if (!in.Has(4)) return Fail(error, "the file is cut short");
  const uint32_t checkCount = in.U32();
  // The division drops the remainder: 1500 frames must come with 2 checks, 599 with none.
  if (checkCount != frames / kReplayCheckFrames) return Fail(error, "the replay's state checks do not match its length");
  // Done before the resize, so a count from the file cannot ask for more memory than its own bytes
  // justify.
  if (!in.Has(static_cast<size_t>(checkCount) * kStateBytes + kTrailerBytes)) return Fail(error, "the file is cut short");
  out->checks.resize(checkCount);
  for (uint32_t i = 0; i < checkCount; ++i) {
    GetState(in, &out->checks[i]);
    // Check 0 must stand at frame 600, check 1 at 1200, and so on.
    if (out->checks[i].frame != (i + 1) * kReplayCheckFrames) return Fail(error, "the replay's state checks are out of order");
  }
  ReplayTrailer& t = out->trailer;
  GetState(in, &t.state);
  t.clearFlags = static_cast<int32_t>(in.U32());
  const uint32_t how = in.U8();
  // The two reads may run in either order, but the result is zero only if all three bytes are.
  const uint32_t reserved = in.U8() | in.U16();
  t.hash = in.U64();
  if (in.Has(1)) return Fail(error, "the file has bytes after its end");
  // The range of how is tested here, before the cast to ReplayEnd below.
  if (t.state.frame != frames || how > static_cast<uint32_t>(ReplayEnd::kClear) || reserved != 0 ||
      t.hash != CombineReplayParts(t.state.parts)) {
    return Fail(error, "the replay's end state is damaged");
  }
  t.how = static_cast<ReplayEnd>(how);
  if (!StreamHolds(out->actions.data(), out->actions.size(), frames)) {
    return Fail(error, "the replay's actions are damaged");
  }
  return true;
}

bool ReadReplayFile(const char* path, Replay* out, std::string* error) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return Fail(error, "the file cannot be opened");
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
    // Checked after every chunk, so an endless or huge file is dropped at most one chunk past the
    // limit.
    if (bytes.size() > kReplayMaxBytes) {
      std::fclose(f);
      return Fail(error, "the file is far too large to be a replay");
    }
  }
  // fread returns 0 both at the end and on an error. Only ferror tells them apart, and it must be
  // asked before the file is closed.
  const bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError) return Fail(error, "the file cannot be read");
  return DecodeReplay(bytes.data(), bytes.size(), out, error);
}
