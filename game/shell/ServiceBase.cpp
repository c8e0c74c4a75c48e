#include "game/shell/ServiceBase.h"

#include "engine/core/FieldReader.h"

namespace ferngrit {

void PlaceholderManager::Read(const fg::FieldReader& reader) {
    reader.Get("className", className);
}

}  // namespace ferngrit
