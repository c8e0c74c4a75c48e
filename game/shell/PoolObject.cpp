/*
 * Fills a pooled object's kind and stock limits from template fields, reporting an unusable kind
 * through the reader.
 */
#include "game/shell/PoolObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"

namespace ferngrit {

void PoolObject::Read(const fg::FieldReader& reader) {
    if (const auto* raw = reader.Raw("poolType")) {
        if (raw->is_string()) {
            if (auto type = PoolTypeFromName(raw->get<std::string>()))
                poolType = *type;
            else
                reader.Fail("poolType", "unknown pool kind");
        } else if (raw->is_number_integer() && raw->get<int>() >= 0 && raw->get<int>() < kPoolTypeCount) {
            // The range check above keeps this cast inside the enum: 13 becomes Neutral_Chicken,
            // while 14 goes to the failure below.
            poolType = static_cast<ePoolType>(raw->get<int>());
        } else {
            reader.Fail("poolType", "expected a pool kind name");
        }
    }
    reader.Get("createCount", createCount);
    reader.Get("maxCount", maxCount);
}

}  // namespace ferngrit
