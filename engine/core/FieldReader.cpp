/*
 * Turns JSON values into typed C++ values, one Get overload per type. Each overload fetches the
 * value through Raw, checks and converts it, and writes `out` last, so a failed read leaves the
 * caller's default in place and logs through Fail. An absent field is silent but also returns
 * false, so the result alone doesn't tell the two apart. The reader keeps only a reference to the
 * JSON, which has to outlive it.
 */
#include "engine/core/FieldReader.h"

#include "engine/core/JsonNumbers.h"
#include "engine/core/Layers.h"
#include "engine/platform/Log.h"

namespace fg {

FieldReader::FieldReader(const nlohmann::json& fields, std::string where)
    : fields_(fields), where_(std::move(where)) {}

bool FieldReader::Has(const char* name) const {
    // JSON that isn't an object counts as having no fields, so the Get calls on it return false
    // without an error line.
    return fields_.is_object() && fields_.contains(name);
}

// Points into the JSON given to the constructor. A field that is present but null still gives a
// non-null pointer, so the Get overloads report it as a wrong type instead of treating it as
// absent.
const nlohmann::json* FieldReader::Raw(const char* name) const {
    if (!Has(name)) return nullptr;
    return &fields_.at(name);
}

void FieldReader::Fail(const char* name, const char* what) const {
    log::Error("{}: field '{}': {}", where_, name, what);
}

bool FieldReader::Get(const char* name, float& out) const {
    const auto* j = Raw(name);
    if (j == nullptr) return false;
    if (!j->is_number()) {
        Fail(name, "expected a number");
        return false;
    }
    // JsonFloat refuses non-numbers too; the check above exists to give them their own message.
    // 1e39 ends up here, being beyond float's maximum of about 3.4e38.
    auto v = JsonFloat(*j);
    if (!v) {
        Fail(name, "number out of range");
        return false;
    }
    out = *v;
    return true;
}

bool FieldReader::Get(const char* name, double& out) const {
    const auto* j = Raw(name);
    if (j == nullptr) return false;
    if (!j->is_number()) {
        Fail(name, "expected a number");
        return false;
    }
    out = j->get<double>();
    return true;
}

bool FieldReader::Get(const char* name, int& out) const {
    const auto* j = Raw(name);
    if (j == nullptr) return false;
    // 3.0 is refused although its value is whole, because the JSON parser stores it as a float.
    if (!j->is_number_integer()) {
        Fail(name, "expected an integer");
        return false;
    }
    auto v = JsonInt(*j);
    if (!v) {
        Fail(name, "integer out of range");
        return false;
    }
    out = *v;
    return true;
}

bool FieldReader::Get(const char* name, bool& out) const {
    const auto* j = Raw(name);
    if (j == nullptr) return false;
    if (!j->is_boolean()) {
        Fail(name, "expected true or false");
        return false;
    }
    out = j->get<bool>();
    return true;
}

bool FieldReader::Get(const char* name, std::string& out) const {
    const auto* j = Raw(name);
    if (j == nullptr) return false;
    if (!j->is_string()) {
        Fail(name, "expected a string");
        return false;
    }
    out = j->get<std::string>();
    return true;
}

// Converts both coordinates before writing `out`, so a bad y doesn't leave a new x behind.
static bool ReadVec2(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2) return false;
    auto x = JsonFloat(j[0]), y = JsonFloat(j[1]);
    if (!x || !y) return false;
    out = {*x, *y};
    return true;
}

bool FieldReader::Get(const char* name, Vec2& out) const {
    const auto* j = Raw(name);
    if (j == nullptr) return false;
    if (!ReadVec2(*j, out)) {
        Fail(name, "expected [x, y]");
        return false;
    }
    return true;
}

bool FieldReader::ParseColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const auto& c : j)
            if (!c.is_number()) return false;
        // Three numbers give an opaque color, with alpha 1.
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        // Seven characters are '#' and three hex pairs; nine add a pair for alpha.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        unsigned v[4] = {0, 0, 0, 255};
        // Pair i starts at character 1 + 2i. For "#FF8000" i runs from 0 to 2 and yields 255, 128
        // and 0, while v[3] keeps its 255.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            unsigned byte = 0;
            for (int k = 0; k < 2; ++k) {
                char c = s[1 + i * 2 + k];
                unsigned d;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else if (c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                else
                    return false;
                // Moves the first digit up one hex place: '8' then '0' gives 8 * 16 + 0 = 128.
                byte = byte * 16 + d;
            }
            v[i] = byte;
        }
        out = Color::Bytes(v[0], v[1], v[2], v[3]);
        return true;
    }
    return false;
}

bool FieldReader::Get(const char* name, Color& out) const {
    const auto* j = Raw(name);
    if (j == nullptr) return false;
    if (!ParseColor(*j, out)) {
        Fail(name, "expected [r, g, b, a] or \"#RRGGBB\"");
        return false;
    }
    return true;
}

// Shared by the lists whose entries convert to an optional. One bad entry rejects the whole list
// instead of shortening it, so positions in a list that was read match those in the JSON.
template <typename T, typename Convert>
static bool ReadList(const FieldReader& r, const char* name, std::vector<T>& out, Convert convert) {
    const auto* j = r.Raw(name);
    if (j == nullptr) return false;
    if (!j->is_array()) {
        r.Fail(name, "expected a list");
        return false;
    }
    std::vector<T> values;
    for (const auto& e : *j) {
        std::optional<T> v = convert(e);
        if (!v) {
            r.Fail(name, "a list entry has the wrong type or is out of range");
            return false;
        }
        values.push_back(std::move(*v));
    }
    out = std::move(values);
    return true;
}

bool FieldReader::Get(const char* name, std::vector<float>& out) const {
    return ReadList<float>(*this, name, out, [](const nlohmann::json& e) { return JsonFloat(e); });
}
bool FieldReader::Get(const char* name, std::vector<int>& out) const {
    return ReadList<int>(*this, name, out, [](const nlohmann::json& e) { return JsonInt(e); });
}
bool FieldReader::Get(const char* name, std::vector<std::string>& out) const {
    return ReadList<std::string>(*this, name, out, [](const nlohmann::json& e) -> std::optional<std::string> {
        if (!e.is_string()) return std::nullopt;
        return e.get<std::string>();
    });
}
bool FieldReader::Get(const char* name, std::vector<Vec2>& out) const {
    const auto* j = Raw(name);
    if (j == nullptr) return false;
    std::vector<Vec2> values;
    // One flag covers both a value that isn't a list and a malformed entry, so either logs the
    // same single line.
    bool good = j->is_array();
    if (good) {
        for (const auto& e : *j) {
            Vec2 v;
            if (!ReadVec2(e, v)) {
                good = false;
                break;
            }
            values.push_back(v);
        }
    }
    if (!good) {
        Fail(name, "expected a list of [x, y]");
        return false;
    }
    out = std::move(values);
    return true;
}

// Unlike the list reads, a bad entry here is logged and skipped while the others still count, and
// the result is true. An empty list is valid and gives mask 0.
bool FieldReader::GetLayerMask(const char* name, uint32_t& out) const {
    const auto* raw = Raw(name);
    if (raw == nullptr) return false;
    if (raw->is_number_integer()) {
        // Keeps the low 32 bits, so -1 selects all layers.
        out = static_cast<uint32_t>(raw->get<int64_t>());
        return true;
    }
    if (!raw->is_array()) {
        Fail(name, "expected a mask or a list of layer names");
        return false;
    }
    uint32_t mask = 0;
    for (const auto& n : *raw) {
        int layer = n.is_string() ? Layers::NameToLayer(n.get<std::string>()) : -1;
        if (layer < 0) {
            Fail(name, "unknown layer name");
            continue;
        }
        // Names of layers 0 and 3 give 1 | 8 = 9.
        mask |= Layers::Bit(layer);
    }
    out = mask;
    return true;
}

}  // namespace fg
