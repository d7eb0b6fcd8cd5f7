// A small ordered JSON object builder for the runner's report and trace.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// Builds one JSON object as a list of fields in the order their keys were first set. Each Set
// formats its value to JSON text at once, so later changes to a nested object passed in are not
// seen, and returns the object for chaining.
class JsonObject {
 public:
  JsonObject& Set(const std::string& key, long long v) { return Put(key, std::to_string(v), true); }
  JsonObject& Set(const std::string& key, int v) { return Set(key, static_cast<long long>(v)); }
  JsonObject& Set(const std::string& key, unsigned v) { return Set(key, static_cast<long long>(v)); }
  // Kept apart from the signed overloads because values above the long long range would turn
  // negative there.
  JsonObject& Set(const std::string& key, unsigned long long v) { return Put(key, std::to_string(v), true); }
  JsonObject& Set(const std::string& key, bool v) { return Put(key, v ? "true" : "false", true); }
  JsonObject& Set(const std::string& key, double v) { return Put(key, Number(v), true); }
  JsonObject& Set(const std::string& key, const std::string& v) { return Put(key, Quote(v), true); }
  // Without this overload a string literal would pick the bool one, since pointer to bool is a
  // built-in conversion and beats the one to std::string.
  JsonObject& Set(const std::string& key, const char* v) { return Set(key, std::string(v)); }
  // A nested object or array, left out of the per-frame trace.
  JsonObject& Set(const std::string& key, const JsonObject& v) { return Put(key, v.Text(), false); }
  // The text is inserted as it is, so it must already be valid JSON.
  JsonObject& SetRaw(const std::string& key, std::string json) { return Put(key, std::move(json), false); }

  std::string Text(bool scalarsOnly = false) const {
    std::string out = "{";
    bool first = true;
    for (const Field& f : fields_) {
      if (scalarsOnly && !f.scalar) continue;
      if (!first) out += ",";
      // Cleared only once a field is really written, so skipped fields leave no stray comma.
      first = false;
      out += Quote(f.key) + ":" + f.json;
    }
    return out + "}";
  }

  // Numbers print with 17 significant digits so the report is exact and the same
  // on every machine; non-finite values become null.
  static std::string Number(double v) {
    if (!std::isfinite(v)) return "null";
    // Below 1e15 a whole double is exact and fits a long long, so 3.0 prints as 3. A value such as
    // 0.1 goes on to print as 0.10000000000000001.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
  }
  static std::string Quote(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and mistaken for control
    // characters; they pass through unchanged.
    for (unsigned char c : s) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
          } else {
            out += static_cast<char>(c);
          }
      }
    }
    return out + "\"";
  }

 private:
  struct Field {
    std::string key;
    std::string json;
    bool scalar;
  };
  // Setting a key again replaces its value in place: a=1, b=2, a=3 gives {"a":3,"b":2}. This keeps
  // keys unique.
  JsonObject& Put(const std::string& key, std::string json, bool scalar) {
    for (Field& f : fields_) {
      if (f.key == key) {
        f.json = std::move(json);
        f.scalar = scalar;
        return *this;
      }
    }
    fields_.push_back(Field{key, std::move(json), scalar});
    return *this;
  }
  std::vector<Field> fields_;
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
