// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A JSON value and its indented text, for the files helvane-cli, the
// window and the page write alike: keys in the order they were set, every
// number in its shortest exact form, null for a value not set (and for a
// number that is not finite).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace coil {

class JsonValue {
public:
    JsonValue() = default;  // null
    JsonValue(double number);
    JsonValue(int number) : JsonValue(static_cast<double>(number)) {}
    JsonValue(bool flag);
    JsonValue(const char* text) : JsonValue(std::string(text)) {}
    JsonValue(std::string text);
    JsonValue(const std::optional<double>& number);  // null where unset

    static JsonValue Object();
    static JsonValue Array();

    // Sets a key of an object (in the order of first setting); appends to
    // an array.
    JsonValue& Set(const std::string& key, JsonValue value);
    JsonValue& Append(JsonValue value);

    // Indented by four spaces a level, ending in a line break.
    std::string Text() const;

private:
    enum class Kind { kNull, kNumber, kBool, kString, kArray, kObject };
    void Write(std::string& out, int depth) const;

    Kind kind_ = Kind::kNull;
    double number_ = 0;
    std::string text_;
    std::vector<std::pair<std::string, JsonValue>> members_;  // an array's with empty keys
};

// A text as a JSON string, quoted and escaped.
std::string JsonString(const std::string& text);

}  // namespace coil
