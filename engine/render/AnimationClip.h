#pragma once
// A key-framed clip on named parts of a figure. JSON (engine/render/README.md):
//   { "name": "idle", "loop": true, "length": 1.0, "next": "",
//     "tracks": [ { "path": "Root/body", "keys": [ { "t": 0, "pos": [0, 0], "rot": 0, "scale": [1, 1],
//                   "sprite": "name", "color": [1, 1, 1, 1] } ] } ] }
// Every key member but "t" is optional; a track changes only what its keys name. Numbers and colours are
// interpolated linearly between keys and held before the first and after the last; sprites switch at keys.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace fg {

struct AnimationClip {
    template <typename T>
    struct Key {
        float t;
        T value;
    };
    struct Track {
        std::string
            path;  // child path from the animator's object ("Root/body/arm_l"); "" is the object itself
        std::vector<Key<Vec2>> position;
        std::vector<Key<float>> rotation;
        std::vector<Key<Vec2>> scale;
        std::vector<Key<std::string>> sprite;
        std::vector<Key<Color>> color;
    };

    std::string name;  // the state name the animator plays it by
    bool loop = true;
    float length = 1.0f;
    // After a clip that does not loop ends: the state to play next; "@State" is the state that the
    // animator's parameter selects; empty holds the last frame.
    std::string next;
    std::vector<Track> tracks;

    // Null (logged, naming `where`) when the text is not a usable clip.
    static std::shared_ptr<const AnimationClip> Parse(const std::string& text, const std::string& where);
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& j, const std::string& where);

    static Vec2 Sample(const std::vector<Key<Vec2>>& keys, float t);
    static float Sample(const std::vector<Key<float>>& keys, float t);
    static Color Sample(const std::vector<Key<Color>>& keys, float t);
    // The value of the last key at or before `t` (the first key's before it).
    static const std::string& Sample(const std::vector<Key<std::string>>& keys, float t);
};

}  // namespace fg
