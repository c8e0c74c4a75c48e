/*
 * Turns the two fit settings from text into flags: a missing field keeps its current value,
 * "MinSize" counts the same as "PreferredSize", and other text goes to the reader's Fail.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <string>

#include "engine/core/FieldReader.h"

namespace fg {
namespace {

void ReadFit(const FieldReader& r, const char* name, bool& out) {
    std::string s;
    if (!r.Get(name, s)) return;
    if (s == "Unconstrained")
        out = false;
    else if (s == "PreferredSize" || s == "MinSize")
        out = true;
    else
        r.Fail(name, "expected Unconstrained or PreferredSize");
}

}  // namespace

void ContentSizeFitter::Read(const FieldReader& r) {
    ReadFit(r, "horizontalFit", fitWidth);
    ReadFit(r, "verticalFit", fitHeight);
}

}  // namespace fg
