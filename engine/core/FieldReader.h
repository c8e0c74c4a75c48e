#pragma once
// Reads the fields of one component (or object) of a template, reporting a wrong type by file and field.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace fg {

class FieldReader {
  public:
    // `where` names the file and the component for error lines, e.g. "Block_0.json: SpriteRenderer".
    FieldReader(const nlohmann::json& fields, std::string where);

    bool Has(const char* name) const;
    const nlohmann::json* Raw(const char* name) const;
    const std::string& Where() const { return where_; }

    // Each Get leaves `out` unchanged when the field is absent; a wrong type logs one error line.
    // Returns true when the field was present and read.
    bool Get(const char* name, float& out) const;
    bool Get(const char* name, double& out) const;
    bool Get(const char* name, int& out) const;
    bool Get(const char* name, bool& out) const;
    bool Get(const char* name, std::string& out) const;
    bool Get(const char* name, Vec2& out) const;   // [x, y]
    bool Get(const char* name, Color& out) const;  // [r, g, b, a] in 0..1, or "#RRGGBB[AA]"
    bool Get(const char* name, std::vector<float>& out) const;
    bool Get(const char* name, std::vector<int>& out) const;
    bool Get(const char* name, std::vector<std::string>& out) const;
    bool Get(const char* name, std::vector<Vec2>& out) const;
    // A layer mask: a number, or a list of layer names ("Block", "Item"); unknown names are reported.
    bool GetLayerMask(const char* name, uint32_t& out) const;

    // Logs "<where>: field '<name>': <what>".
    void Fail(const char* name, const char* what) const;

    static bool ParseColor(const nlohmann::json& j, Color& out);

  private:
    const nlohmann::json& fields_;
    std::string where_;
};

}  // namespace fg
