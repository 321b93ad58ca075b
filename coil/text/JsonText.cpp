// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/JsonText.h"

#include <cmath>

#include "coil/arithmetic/NumberText.h"
#include "coil/text/SearchRecord.h"

namespace coil {

// Holds a JSON value as a tagged node and writes it out as indented text. Scalars sit in number_
// or text_, a bool as 1 or 0 in number_, and the children of objects and arrays share members_.
// Callers start from Object() or Array(), fill it with Set or Append, then call Text(), which has
// Write recurse through the children. A number that is not finite leaves kind_ at its default and
// so is written as null.
JsonValue::JsonValue(double number) {
    if (std::isfinite(number)) {
        kind_ = Kind::kNumber;
        number_ = number;
    }
}

JsonValue::JsonValue(bool flag) : kind_(Kind::kBool), number_(flag ? 1 : 0) {}

JsonValue::JsonValue(std::string text) : kind_(Kind::kString), text_(std::move(text)) {}

JsonValue::JsonValue(const std::optional<double>& number) {
    if (number) {
        *this = JsonValue(*number);
    }
}

JsonValue JsonValue::Object() {
    JsonValue value;
    value.kind_ = Kind::kObject;
    return value;
}

JsonValue JsonValue::Array() {
    JsonValue value;
    value.kind_ = Kind::kArray;
    return value;
}

JsonValue& JsonValue::Set(const std::string& key, JsonValue value) {
    // A key set again keeps its first place and takes the new value, so no object holds a key
    // twice. The search is linear in the number of members.
    for (auto& [name, member] : members_) {
        if (name == key) {
            member = std::move(value);
            return *this;
        }
    }
    members_.emplace_back(key, std::move(value));
    return *this;
}

JsonValue& JsonValue::Append(JsonValue value) {
    members_.emplace_back(std::string(), std::move(value));
    return *this;
}

std::string JsonValue::Text() const {
    std::string out;
    Write(out, 0);
    return out + '\n';
}

void JsonValue::Write(std::string& out, int depth) const {
    switch (kind_) {
    case Kind::kNull:
        out += "null";
        return;
    case Kind::kNumber:
        // Negative zero compares equal to 0, so it takes the 0.0 branch.
        out += ShortestText(number_ == 0 ? 0.0 : number_);  // no "-0"
        return;
    case Kind::kBool:
        out += number_ != 0 ? "true" : "false";
        return;
    case Kind::kString:
        out += JsonString(text_);
        return;
    case Kind::kArray:
    case Kind::kObject:
        break;
    }
    const bool object = kind_ == Kind::kObject;
    if (members_.empty()) {
        out += object ? "{}" : "[]";
        return;
    }
    // Children are indented one level deeper than the closing bracket: at depth 1 they get 8
    // spaces and the bracket 4. The opening bracket gets none, because the parent has already
    // written the indent and any key.
    const std::string inner(static_cast<std::size_t>(depth + 1) * 4, ' ');
    out += object ? "{\n" : "[\n";
    for (std::size_t i = 0; i < members_.size(); ++i) {
        out += inner;
        if (object) {
            out += JsonString(members_[i].first) + ": ";
        }
        members_[i].second.Write(out, depth + 1);
        out += i + 1 < members_.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(depth) * 4, ' ') + (object ? "}" : "]");
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Bytes from 0x20 up, other than these two, pass through unchanged, so UTF-8 text stays
        // readable.
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += kHex[(c >> 4) & 0xF];
            quoted += kHex[c & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

}  // namespace coil
