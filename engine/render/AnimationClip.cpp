/*
 * Turns the JSON form of an animation clip into tracks of timed keys and computes values between
 * those keys. Parse reads the text and hands the document to FromJson, which splits each key into
 * separate lists for position, rotation, scale, sprite and colour and sorts each by time. The
 * Sample overloads rely on that order: Locate searches for the key at or before a time, and the
 * value is blended towards the next one. A list may be empty after loading, but Sample needs at
 * least one key, so callers must check first.
 */
#include "engine/render/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/JsonParse.h"
#include "engine/platform/Log.h"

namespace fg {
namespace {

// Leaves `out` untouched when it fails; the type checks come first because get<float> throws on a
// non-number.
bool ReadVec2(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// Index of the last key at or before t, and the blend towards the next one.
template <typename K>
size_t Locate(const std::vector<K>& keys, float t, float& blend) {
    // Zero tells the Sample functions to use the key as it is. Both early returns below rely on
    // it: times outside the keys hold the first or last value.
    blend = 0;
    if (t <= keys.front().t) return 0;
    if (t >= keys.back().t) return keys.size() - 1;
    // Finds the first key later than t, so the one before it is wanted. The two checks above
    // ensure that neither end of the list is hit and that i + 1 exists. With keys at 0, 0.5 and 1
    // and t = 0.75, i is 1 and the blend is 0.25 / 0.5 = 0.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.t; });
    size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    float span = keys[i + 1].t - keys[i].t;
    blend = span > 0 ? (t - keys[i].t) / span : 0;
    return i;
}

// Stable, so keys with equal times keep their order in the file; two keys at one time make a jump
// from the first value to the second.
template <typename K>
void SortKeys(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.t < b.t; });
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& where) {
    auto j = ParseJson(text, where);
    if (j.is_discarded()) {
        log::Error("{}: not valid JSON", where);
        return nullptr;
    }
    return FromJson(j, where);
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& j,
                                                             const std::string& where) {
    if (!j.is_object()) {
        log::Error("{}: a clip must be a JSON object", where);
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    FieldReader r(j, where);
    // The name is required: without one the whole clip is refused, while faulty tracks and keys
    // further down are merely skipped.
    if (!r.Get("name", clip->name) || clip->name.empty()) {
        log::Error("{}: a clip needs a 'name'", where);
        return nullptr;
    }
    r.Get("loop", clip->loop);
    r.Get("next", clip->next);
    bool hasLength = r.Get("length", clip->length);
    float lastKey = 0;
    // A clip without "tracks" is accepted and simply has none.
    if (const auto* tracks = r.Raw("tracks")) {
        if (!tracks->is_array()) {
            r.Fail("tracks", "expected a list");
            return nullptr;
        }
        for (const auto& tj : *tracks) {
            Track track;
            // Each contains() test must precede its [] access, because looking up a missing key in
            // a const JSON object is undefined.
            if (!tj.is_object() || !tj.contains("path") || !tj["path"].is_string() || !tj.contains("keys") ||
                !tj["keys"].is_array()) {
                log::Error("{}: a track needs a 'path' and a 'keys' list", where);
                continue;
            }
            track.path = tj["path"].get<std::string>();
            for (const auto& kj : tj["keys"]) {
                if (!kj.is_object() || !kj.contains("t") || !kj["t"].is_number()) {
                    log::Error("{}: track '{}': every key needs a time 't'", where, track.path);
                    continue;
                }
                float t = kj["t"].get<float>();
                // Counts every key with a valid time, even if none of its properties can be read.
                lastKey = std::max(lastKey, t);
                FieldReader kr(kj, where + ": track '" + track.path + "'");
                Vec2 v;
                // Each property has its own list, so a key naming only "pos" does not interrupt
                // the rotation: with "rot" at 0 and 1, a pos-only key at 0.5 leaves it turning
                // evenly.
                if (kj.contains("pos")) {
                    if (ReadVec2(kj["pos"], v))
                        track.position.push_back({t, v});
                    else
                        kr.Fail("pos", "expected [x, y]");
                }
                if (kj.contains("scale")) {
                    if (ReadVec2(kj["scale"], v))
                        track.scale.push_back({t, v});
                    else
                        kr.Fail("scale", "expected [x, y]");
                }
                float rot = 0;
                if (kr.Get("rot", rot)) track.rotation.push_back({t, rot});
                std::string sprite;
                if (kr.Get("sprite", sprite)) track.sprite.push_back({t, sprite});
                Color c;
                if (kr.Get("color", c)) track.color.push_back({t, c});
            }
            // The file may list keys in any order, but Locate's binary search and its use of front
            // and back need them sorted.
            SortKeys(track.position);
            SortKeys(track.rotation);
            SortKeys(track.scale);
            SortKeys(track.sprite);
            SortKeys(track.color);
            clip->tracks.push_back(std::move(track));
        }
    }
    // Without a length the clip ends at its last key; if that is at 0, or there are no keys, it
    // lasts 1.
    if (!hasLength) clip->length = lastKey > 0 ? lastKey : 1.0f;
    if (clip->length <= 0) {
        r.Fail("length", "must be positive; 1 is used");
        clip->length = 1.0f;
    }
    return clip;
}

// Returning early at k == 0 also keeps keys[i + 1] from being read past the last key. A value of
// 10 at time 0 and 20 at time 2 gives k = 0.25 and 12.5 at t = 0.5.
Vec2 AnimationClip::Sample(const std::vector<Key<Vec2>>& keys, float t) {
    float k;
    size_t i = Locate(keys, t, k);
    if (k == 0) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * k;
}

float AnimationClip::Sample(const std::vector<Key<float>>& keys, float t) {
    float k;
    size_t i = Locate(keys, t, k);
    if (k == 0) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * k;
}

Color AnimationClip::Sample(const std::vector<Key<Color>>& keys, float t) {
    float k;
    size_t i = Locate(keys, t, k);
    if (k == 0) return keys[i].value;
    return Color::Lerp(keys[i].value, keys[i + 1].value, k);
}

// Text cannot be blended, so the value holds until the next key's time. The reference points into
// `keys` and is valid only while that list is.
const std::string& AnimationClip::Sample(const std::vector<Key<std::string>>& keys, float t) {
    float k;
    return keys[Locate(keys, t, k)].value;
}

}  // namespace fg
