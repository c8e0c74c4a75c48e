/*
 * Packs 16-bit mono samples into four-bit codes and unpacks them again. Both directions run the
 * same Channel, where a code moves the predictor by a fraction of the current step and then picks
 * a smaller or larger step for the next code. The encoder tries codes on copies of its channel and
 * applies the chosen one to the real channel, so its state stays that of a decoder reading the
 * output. A block header stores predictor and index, so a block can be decoded without those
 * before it.
 */
#include "engine/audio/ImaAdpcm.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace fg {
namespace {

constexpr int kSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the low three bits of a code: small changes shrink the step slowly, large ones grow
// it fast. The sign bit plays no part.
constexpr int kIndexShift[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

struct Channel {
    int predictor = 0;
    int index = 0;

    // The decoder's step for one code; the encoder runs the same one so that both stay in step.
    int Next(int code) {
        const int step = kSteps[index];
        // The shifts truncate separately, and that rounding is part of the format. With index 0
        // the step is 7, so code 5 gives 0 + 1 + 7 = 8, where a single 7 * 11 / 8 would give 9;
        // the index then goes to 4.
        int diff = step >> 3;
        if (code & 1) diff += step >> 2;
        if (code & 2) diff += step >> 1;
        if (code & 4) diff += step;
        predictor = std::clamp(code & 8 ? predictor - diff : predictor + diff, -32768, 32767);
        index = std::clamp(index + kIndexShift[code & 7], 0, 88);
        return predictor;
    }
};

// The code whose decoded sample comes nearest `target`.
int NearestCode(const Channel& ch, int target, int* error = nullptr) {
    int best = 0;
    int bestError = 1 << 30;
    for (int code = 0; code < 16; ++code) {
        Channel trial = ch;
        int e = std::abs(trial.Next(code) - target);
        // A strict comparison keeps the lowest code on a tie, so the choice is repeatable.
        if (e < bestError) {
            bestError = e;
            best = code;
        }
    }
    if (error) *error = bestError;
    return best;
}

// The nearest code, unless it leaves the coder unable to reach `next` (a step too small for a steep
// edge): then the code that does best over both samples. A few dB better than the nearest code alone
// on bright music, at twice its cost.
int BestCode(const Channel& ch, int target, int next) {
    int best = NearestCode(ch, target);
    Channel after = ch;
    after.Next(best);
    int nextError = 0;
    NearestCode(after, next, &nextError);
    // The next sample can be reached to within a quarter of the step it would use, so the costlier
    // search over both samples is skipped.
    if (nextError <= kSteps[after.index] / 4) return best;
    int64_t bestCost = INT64_MAX;
    for (int code = 0; code < 16; ++code) {
        Channel trial = ch;
        const int64_t e = trial.Next(code) - target;
        int e2 = 0;
        NearestCode(trial, next, &e2);
        // Errors can near 65535, whose square does not fit in 32 bits.
        const int64_t cost = e * e + int64_t(e2) * e2;
        if (cost < bestCost) {
            bestCost = cost;
            best = code;
        }
    }
    return best;
}

}  // namespace

std::string EncodeImaAdpcm(const std::vector<int16_t>& samples, size_t blockAlign) {
    const size_t perBlock = ImaSamplesPerBlock(blockAlign);
    std::string out;
    if (perBlock == 0) return out;
    Channel ch;
    for (size_t start = 0; start < samples.size(); start += perBlock) {
        auto at = [&](size_t i) { return start + i < samples.size() ? int(samples[start + i]) : 0; };
        // The predictor restarts from the exact sample, but the index carries over from the
        // previous block, so the step is already suited to the signal.
        ch.predictor = at(0);
        out.push_back(char(ch.predictor & 0xff));
        out.push_back(char((ch.predictor >> 8) & 0xff));
        out.push_back(char(ch.index));
        out.push_back(0);
        for (size_t i = 1; i < perBlock; i += 2) {
            int low = BestCode(ch, at(i), at(i + 1));
            ch.Next(low);
            // The last code of a block has no successor to prepare for, as the next sample is
            // stored exactly in the following header. It is given its own target again.
            int high = BestCode(ch, at(i + 1), i + 2 < perBlock ? at(i + 2) : at(i + 1));
            ch.Next(high);
            out.push_back(char(low | high << 4));
        }
    }
    return out;
}

std::vector<int16_t> DecodeImaAdpcm(std::string_view data, size_t blockAlign, size_t frames) {
    std::vector<int16_t> out;
    if (ImaSamplesPerBlock(blockAlign) == 0) return out;
    for (size_t start = 0; start + 4 <= data.size() && out.size() < frames; start += blockAlign) {
        Channel ch;
        ch.predictor = int16_t(uint16_t(uint8_t(data[start]) | uint8_t(data[start + 1]) << 8));
        // kSteps ends at 88, and the byte in the data can be as high as 255.
        ch.index = std::min<int>(uint8_t(data[start + 2]), 88);
        out.push_back(int16_t(ch.predictor));
        const size_t end = std::min(data.size(), start + blockAlign);
        for (size_t i = start + 4; i < end && out.size() < frames; ++i) {
            const int byte = uint8_t(data[i]);
            out.push_back(int16_t(ch.Next(byte & 0x0f)));
            // An odd number of frames ends in the middle of a byte.
            if (out.size() < frames) out.push_back(int16_t(ch.Next(byte >> 4)));
        }
    }
    return out;
}

}  // namespace fg
