/*
 * Keeps a camera centre where the view's edges stay within the enabled limits, working out x and y
 * separately with the same helper.
 */
#include "engine/render/CameraBoundaries.h"

#include "engine/core/FieldReader.h"

namespace fg {
namespace {

float ClampAxis(float c, float half, bool useLow, float low, bool useHigh, float high) {
    // Both edges cannot be met here: with limits 0 and 6 and a half view of 5, the centre is 3.
    if (useLow && useHigh && high - low < 2 * half) return (low + high) * 0.5f;
    // An edge that sticks out is pulled back to its limit: half 2, high 10 and c 9 give 8.
    if (useHigh && c + half > high) c = high - half;
    if (useLow && c - half < low) c = low + half;
    return c;
}

}  // namespace

void CameraBoundaries::Read(const FieldReader& r) {
    r.Get("useTopBoundary", useTopBoundary);
    r.Get("topBoundary", topBoundary);
    r.Get("useBottomBoundary", useBottomBoundary);
    r.Get("bottomBoundary", bottomBoundary);
    r.Get("useLeftBoundary", useLeftBoundary);
    r.Get("leftBoundary", leftBoundary);
    r.Get("useRightBoundary", useRightBoundary);
    r.Get("rightBoundary", rightBoundary);
}

void CameraBoundaries::SetTopBottom(float top, float bottom) {
    useTopBoundary = true;
    topBoundary = top;
    useBottomBoundary = true;
    bottomBoundary = bottom;
}

Vec2 CameraBoundaries::Clamp(Vec2 centre, Vec2 halfView) const {
    return {ClampAxis(centre.x, halfView.x, useLeftBoundary, leftBoundary, useRightBoundary, rightBoundary),
            ClampAxis(centre.y, halfView.y, useBottomBoundary, bottomBoundary, useTopBoundary, topBoundary)};
}

}  // namespace fg
