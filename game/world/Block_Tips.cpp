/*
 * Reads a sign's text fields and empties the text on removal, so a reused block doesn't show it
 * again.
 */
#include "game/world/Block_Tips.h"

#include "engine/core/FieldReader.h"

namespace ferngrit {

void Block_Tips::Read(const fg::FieldReader& r) {
    BaseBlock::Read(r);
    r.Get("languageKey", languageKey);
    r.Get("content", content);
}

bool Block_Tips::BlockOnDestroy(bool dropItem) {
    content.clear();
    return BaseBlock::BlockOnDestroy(dropItem);
}

}  // namespace ferngrit
