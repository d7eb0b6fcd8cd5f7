// A small ordered JSON object builder for the runner's report and trace.
#pragma once

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class JsonObject {
 public:
  // A trace line keeps only the scalar fields; the sections ask ScalarsOnly() and
  // skip building the lists nobody will print.
  enum Mode { kWhole, kScalars };
  explicit JsonObject(Mode mode = kWhole) : scalarsOnly_(mode == kScalars) {
    if (scalarsOnly_) scalars_.reserve(1 << 14);
  }
  bool ScalarsOnly() const { return scalarsOnly_; }

  // Keys are unique within an object: each field is written once, in order.
  JsonObject& Set(std::string_view key, long long v) { return PutScalar(key, Int(v)); }
  JsonObject& Set(std::string_view key, int v) { return Set(key, static_cast<long long>(v)); }
  JsonObject& Set(std::string_view key, unsigned v) { return Set(key, static_cast<long long>(v)); }
  JsonObject& Set(std::string_view key, unsigned long long v) { return PutScalar(key, Int(v)); }
  JsonObject& Set(std::string_view key, bool v) { return PutScalar(key, v ? "true" : "false"); }
  JsonObject& Set(std::string_view key, double v) { return PutScalar(key, Num(v)); }
  JsonObject& Set(std::string_view key, const std::string& v) { return PutQuoted(key, v); }
  JsonObject& Set(std::string_view key, const char* v) { return PutQuoted(key, v); }
  // A nested object or array, left out of the per-frame trace.
  JsonObject& Set(std::string_view key, const JsonObject& v) { return PutNested(key, v.Text()); }
  JsonObject& SetRaw(std::string_view key, std::string_view json) { return PutNested(key, json); }

  std::string Text(bool scalarsOnly = false) const {
    return "{" + (scalarsOnly || scalarsOnly_ ? scalars_ : all_) + "}";
  }

  // Numbers print with 17 significant digits so the report is exact and the same
  // on every machine; non-finite values become null.
  static std::string Number(double v) { return std::string(Num(v)); }
  static std::string Quote(std::string_view s) {
    std::string out;
    AppendQuoted(out, s);
    return out;
  }

 private:
  // A formatted number in a small buffer of its own.
  struct Formatted {
    char buf[40];
    size_t len;
    operator std::string_view() const { return {buf, len}; }
  };
  template <typename T>
  static Formatted Int(T v) {
    Formatted f;
    f.len = static_cast<size_t>(std::to_chars(f.buf, f.buf + sizeof f.buf, v).ptr - f.buf);
    return f;
  }
  static Formatted Num(double v) {
    if (!std::isfinite(v)) return Formatted{{'n', 'u', 'l', 'l'}, 4};
    if (v == std::floor(v) && std::fabs(v) < 1e15) return Int(static_cast<long long>(v));
    Formatted f;
    f.len = static_cast<size_t>(
        std::to_chars(f.buf, f.buf + sizeof f.buf, v, std::chars_format::general, 17).ptr - f.buf);
    return f;
  }
  static void AppendQuoted(std::string& out, std::string_view s) {
    out += '"';
    size_t plain = 0;
    while (plain < s.size() && s[plain] != '"' && s[plain] != '\\' &&
           static_cast<unsigned char>(s[plain]) >= 0x20)
      ++plain;
    out.append(s.data(), plain);
    for (unsigned char c : s.substr(plain)) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (c < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
          } else {
            out += static_cast<char>(c);
          }
      }
    }
    out += '"';
  }
  static bool Plain(std::string_view s) {
    for (char ch : s) {
      const auto c = static_cast<unsigned char>(ch);
      if (c < 0x20 || c == '"' || c == '\\') return false;
    }
    return true;
  }
  static void Append(std::string& out, std::string_view key, std::string_view json) {
    if (!Plain(key)) {
      if (!out.empty()) out += ',';
      AppendQuoted(out, key);
      out += ':';
      out += json;
      return;
    }
    // The usual key: one growth of the text and plain copies.
    const size_t at = out.size();
    const size_t comma = at == 0 ? 0 : 1;
    out.resize(at + comma + key.size() + 3 + json.size());
    char* p = out.data() + at;
    if (comma) *p++ = ',';
    *p++ = '"';
    std::memcpy(p, key.data(), key.size());
    p += key.size();
    *p++ = '"';
    *p++ = ':';
    std::memcpy(p, json.data(), json.size());
  }
  JsonObject& PutScalar(std::string_view key, std::string_view json) {
    Append(scalars_, key, json);
    if (!scalarsOnly_) Append(all_, key, json);
    return *this;
  }
  JsonObject& PutQuoted(std::string_view key, std::string_view v) {
    std::string json;
    AppendQuoted(json, v);
    return PutScalar(key, json);
  }
  JsonObject& PutNested(std::string_view key, std::string_view json) {
    if (!scalarsOnly_) Append(all_, key, json);
    return *this;
  }
  bool scalarsOnly_;
  std::string scalars_;  // the scalar fields, comma-separated
  std::string all_;      // every field (empty for a trace line)
};

// A JSON array built from already formatted values.
class JsonArray {
 public:
  JsonArray& Add(const JsonObject& o) { return AddRaw(o.Text()); }
  JsonArray& Add(long long v) { return AddRaw(std::to_string(v)); }
  JsonArray& Add(int v) { return Add(static_cast<long long>(v)); }
  JsonArray& Add(double v) { return AddRaw(JsonObject::Number(v)); }
  // Nothing is quoted here, so a string has to go through JsonObject::Quote first.
  JsonArray& AddRaw(const std::string& json) {
    items_.push_back(json);
    return *this;
  }
  std::string Text() const {
    std::string out = "[";
    for (size_t i = 0; i < items_.size(); ++i) out += (i ? "," : "") + items_[i];
    return out + "]";
  }

 private:
  std::vector<std::string> items_;
};
