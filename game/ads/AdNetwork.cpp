/*
 * Gives the lower-case word for an ad kind.
 */
#include "game/ads/AdNetwork.h"

namespace ferngrit {

const char* AdKindName(AdKind kind) {
    return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}

}  // namespace ferngrit
