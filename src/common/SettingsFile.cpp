/*
 * Parses a JSON text and hands out its fields by name, checked for kind and range. Loading checks
 * the file's kind and size, then passes the text to fromText, which parses it once and, only when
 * that fails, a second time to find out where. The result is a view: shared ownership of the
 * document, a pointer to one object in it and the path that leads there. The getters look a field
 * up, check its kind and send numbers through inRange; a refusal goes through fail, which adds
 * source and path. Nested getters return further views on the same document.
 */
#include "common/SettingsFile.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

namespace GAME::Common {

namespace {

using nlohmann::json;

std::string found(const json& value) {
    return std::string("found ") + value.type_name();
}

// What was found where a list of numbers was expected. Only a short list of plain values is
// shown as text: printing nests of lists would recurse as deep as they go.
std::string foundList(const json& value) {
    if (!value.is_array()) return found(value);
    constexpr std::size_t kShown = 8;
    // The size is tested as well as the items, because even a list of plain numbers could fill the
    // message.
    bool plain = value.size() <= kShown;
    for (const json& item : value) plain = plain && !item.is_structured();
    if (!plain) return "found a list of " + std::to_string(value.size()) + " values";
    std::string text = value.dump();
    constexpr std::size_t kLongest = 80;
    // Eight items can still be long strings, so the text itself is cut too.
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return "found " + text;
}

// The stream's default format keeps six significant digits and drops trailing zeros: 60.0 reads
// "60", and the largest float reads "3.40282e+38".
std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Follows where the parser is in the document, so that text it refuses is named by its field.
class ParsePosition : public nlohmann::json_sax<json> {
  public:
    // Joins the open levels from the outside in. When the parser stops in the second object of a
    // list "tracks", at its member "volume", the levels hold the key "tracks", the count 1 and the
    // key "volume", which gives "tracks[1].volume". The result is empty when the parser stops
    // before the first key of the top object.
    std::string field() const {
        std::string path;
        for (const Level& level : levels_) {
            if (level.array) {
                path += '[';
                path += std::to_string(level.count);
                path += ']';
            } else if (!level.key.empty()) {
                if (!path.empty()) path += '.';
                path += level.key;
            }
        }
        return path;
    }
    bool overflow() const { return overflow_; }
    const std::string& token() const { return token_; }
    const std::string& message() const { return message_; }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        levels_.push_back({false, {}, 0});
        return true;
    }
    bool key(string_t& name) override {
        // The key stays after its value has ended, so an error before the next key is named by the
        // last member read.
        levels_.back().key = name;
        return true;
    }
    bool end_object() override { return end(); }
    bool start_array(std::size_t) override {
        levels_.push_back({true, {}, 0});
        return true;
    }
    bool end_array() override { return end(); }
    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        overflow_ = e.id == 406;  // a number beyond the range of a double
        token_ = token;
        message_ = e.what();
        // False ends the parse here, which leaves levels_ as they stood at the error for field()
        // to read.
        return false;
    }

  private:
    struct Level {
        bool array;
        std::string key;    // of the member being read, in an object
        std::size_t count;  // values finished so far, in a list
    };

    bool value() {
        // Only lists count. Since finished values are counted, the count is also the zero-based
        // index of the value being read.
        if (!levels_.empty() && levels_.back().array) ++levels_.back().count;
        return true;
    }
    bool end() {
        // Pop first: the finished object or list then counts as one value of the level around it.
        // After the outermost one no level is left, which value() allows for.
        levels_.pop_back();
        return value();
    }

    std::vector<Level> levels_;
    bool overflow_ = false;
    std::string token_;
    std::string message_;
};

// The first parse reports only that it failed, so the text is parsed again with a handler that
// records the place and the message. Call this only with text that has already been refused; it
// always throws.
[[noreturn]] void refuseText(std::string_view text, const std::string& source) {
    ParsePosition position;
    json::sax_parse(text, &position);
    const std::string field = position.field();
    // A number too large at the very top has no field to name, so it falls through to the general
    // message.
    if (position.overflow() && !field.empty()) {
        throw SettingsError(source + ": field \"" + field + "\": the number " + position.token() +
                            " is beyond the range of numbers");
    }
    std::string where = field.empty() ? "" : " at field \"" + field + "\"";
    throw SettingsError(source + ": not valid JSON" + where + ": " + position.message());
}

}  // namespace

// `node` must point into `document`: the shared pointer is what keeps the node's memory valid.
SettingsFile::SettingsFile(std::shared_ptr<const json> document, const json* node,
                           std::string source, std::string path)
    : document_(std::move(document)),
      node_(node),
      source_(std::move(source)),
      path_(std::move(path)) {}

SettingsFile SettingsFile::load(const std::filesystem::path& path) {
    const auto tooLarge = [&](std::uintmax_t bytes) {
        return SettingsError(path.generic_string() + ": is " + std::to_string(bytes) +
                             " bytes, more than the " + std::to_string(kMaxFileBytes) +
                             " a settings file may have");
    };
    // Only a plain file: a pipe would wait for a writer and a device could be endless.
    std::error_code error;
    // status follows symbolic links, so a link to a regular file is accepted.
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        throw SettingsError(path.generic_string() + ": cannot be read");
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw SettingsError(path.generic_string() + ": cannot be read (not a file)");
    }
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // If the size can't be taken, loading goes on, and the bounded read below still enforces the
    // limit.
    if (!error && bytes > kMaxFileBytes) throw tooLarge(bytes);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError(path.generic_string() + ": cannot be read");
    // At most one byte past the limit, in case the file grew since its size was taken.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer ends the read with the stream in a failed state, which is
    // expected here; gcount tells how many bytes arrived, and the rest of the buffer is dropped.
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kMaxFileBytes) throw tooLarge(text.size());
    return fromText(text, path.generic_string());
}

SettingsFile SettingsFile::fromText(std::string_view text, std::string source) {
    // No callback and no exceptions: bad text yields a discarded value, so that refuseText can
    // write the message.
    auto document = std::make_shared<json>(json::parse(text, nullptr, false));
    if (document->is_discarded()) refuseText(text, source);
    if (!document->is_object())
        throw SettingsError(source + ": expected an object at the top, " + found(*document));
    // Taken before the move below, which leaves `document` empty. The object itself stays where it
    // is, so the pointer remains good.
    const json* root = document.get();
    return SettingsFile(std::move(document), root, std::move(source), "");
}

bool SettingsFile::has(std::string_view name) const {
    // A field that holds null counts as present, although the getters refuse it as the wrong kind.
    return node_->contains(name);
}

std::string SettingsFile::pathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void SettingsFile::fail(const std::string& fieldPath, const std::string& problem) const {
    throw SettingsError(source_ + ": field \"" + fieldPath + "\": " + problem);
}

const json& SettingsFile::field(std::string_view name) const {
    auto it = node_->find(name);
    // fail never returns, so the iterator is dereferenced only when the field was found.
    if (it == node_->end()) fail(pathOf(name), "missing");
    return *it;
}

double SettingsFile::inRange(const json& v, const std::string& fieldPath, Range range) const {
    if (!v.is_number()) fail(fieldPath, "expected a number, " + found(v));
    // Every number ends up in a float (or an int, whose range the caller narrows to).
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Narrowed to what a float can hold, so that the callers' casts to float can't overflow even
    // when the given range is wider.
    range = {std::max(range.low, -kFloatMax), std::min(range.high, kFloatMax)};
    const auto value = v.get<double>();
    // Both ends pass. The test is negated so that a NaN, which fails every comparison, is refused
    // too.
    if (!(value >= range.low && value <= range.high)) {
        fail(fieldPath, "must be from " + numberText(range.low) + " to " + numberText(range.high) +
                            ", found " + numberText(value));
    }
    return value;
}

float SettingsFile::getFloat(std::string_view name, Range range) const {
    return static_cast<float>(inRange(field(name), pathOf(name), range));
}

int SettingsFile::getInt(std::string_view name, Range range) const {
    const json& v = field(name);
    // The way the number is written decides: 3 passes, while 3.0 is parsed as a floating-point
    // value and refused.
    if (!v.is_number_integer()) fail(pathOf(name), "expected an integer, " + found(v));
    // The range is what keeps the value inside an int.
    const Range inInt{std::max(range.low, double(std::numeric_limits<int>::min())),
                      std::min(range.high, double(std::numeric_limits<int>::max()))};
    // A double holds every int exactly, so the cast loses nothing once the range is checked.
    // 3000000000 is refused even if the caller's range would allow it.
    return static_cast<int>(inRange(v, pathOf(name), inInt));
}

bool SettingsFile::getBool(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_boolean()) fail(pathOf(name), "expected true or false, " + found(v));
    return v.get<bool>();
}

std::string SettingsFile::getString(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_string()) fail(pathOf(name), "expected a string, " + found(v));
    return v.get<std::string>();
}

namespace {

// [n0, n1, ...] of `minCount` to `maxCount` numbers.
bool isNumberList(const json& v, std::size_t minCount, std::size_t maxCount) {
    // Checks kind and length only; the callers check each number's range, where they can name the
    // item.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (const json& n : v) {
        if (!n.is_number()) return false;
    }
    return true;
}

}  // namespace

glm::vec3 SettingsFile::getVec3(std::string_view name, Range range) const {
    const json& v = field(name);
    const std::string path = pathOf(name);
    if (!isNumberList(v, 3, 3)) fail(path, "expected [x, y, z], " + foundList(v));
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        // The index joins the path, so a bad y in "offset" is reported as "offset[1]".
        out[i] = static_cast<float>(inRange(v[i], path + "[" + std::to_string(i) + "]", range));
    }
    return out;
}

glm::vec4 SettingsFile::colorAt(const json& v, const std::string& fieldPath) const {
    if (!isNumberList(v, 3, 4))
        fail(fieldPath, "expected [r, g, b] or [r, g, b, a], " + foundList(v));
    // Starting from ones gives alpha 1 when the list has three numbers.
    glm::vec4 out(1.0f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        out[int(i)] = static_cast<float>(
            inRange(v[i], fieldPath + "[" + std::to_string(i) + "]", Range{0.0, 1.0}));
    }
    return out;
}

glm::vec4 SettingsFile::getColor(std::string_view name) const {
    return colorAt(field(name), pathOf(name));
}

std::vector<glm::vec4> SettingsFile::getColorList(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_array()) fail(pathOf(name), "expected a list of colours, " + found(v));
    std::vector<glm::vec4> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // An empty list gives an empty result. A bad red in the third colour of "shades" is
        // reported as "shades[2][0]".
        out.push_back(colorAt(v[i], pathOf(name) + "[" + std::to_string(i) + "]"));
    }
    return out;
}

std::vector<float> SettingsFile::getFloatList(std::string_view name, Range range) const {
    const json& v = field(name);
    if (!v.is_array()) fail(pathOf(name), "expected a list of numbers, " + found(v));
    std::vector<float> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Items that aren't numbers are refused by inRange itself, with their index in the path.
        out.push_back(
            static_cast<float>(inRange(v[i], pathOf(name) + "[" + std::to_string(i) + "]", range)));
    }
    return out;
}

SettingsFile SettingsFile::getObject(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_object()) fail(pathOf(name), "expected an object, " + found(v));
    // The view shares the document, so it may outlive the view it came from. Its path starts from
    // this one's, so messages name the whole way down.
    return SettingsFile(document_, &v, source_, pathOf(name));
}

std::vector<SettingsFile> SettingsFile::getObjectList(std::string_view name) const {
    const json& v = field(name);
    if (!v.is_array()) fail(pathOf(name), "expected a list of objects, " + found(v));
    std::vector<SettingsFile> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string itemPath = pathOf(name) + "[" + std::to_string(i) + "]";
        if (!v[i].is_object()) fail(itemPath, "expected an object, " + found(v[i]));
        // The first item that isn't an object throws, so the caller never gets a partial list.
        out.push_back(SettingsFile(document_, &v[i], source_, itemPath));
    }
    return out;
}

}  // namespace GAME::Common
