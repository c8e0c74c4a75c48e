// The hidden swipe: its rectangles, its phases and counters, and what never advances it.
#include <gtest/gtest.h>

#include <vector>

#include "game/creatures/WonderGesture.h"

namespace ferngrit {
namespace {

using State = WonderGesture::state;

struct Gesture {
    WonderGesture g;
    int opened = 0;
    Gesture() {
        g.SetScreen(1920, 1080);
        g.open = [this] { ++opened; };
    }
    // A finger down at each point, one frame each, then lifted.
    void Stroke(std::vector<fg::Vec2> points) {
        for (fg::Vec2 p : points) g.Step(true, p);
        g.Step(false, {});
    }
};

constexpr fg::Vec2 kCentre{960, 1000};
constexpr fg::Vec2 kLeft{400, 1000};
constexpr fg::Vec2 kRight{1500, 1000};

TEST(WonderGesture, RectanglesOnA1920By1080Screen) {
    Gesture t;
    EXPECT_EQ(t.g.rect.min, (fg::Vec2{810, 780}));
    EXPECT_EQ(t.g.rect.max, (fg::Vec2{1110, 1080}));
    EXPECT_EQ(t.g.leftRect.min, (fg::Vec2{0, 780}));
    EXPECT_EQ(t.g.leftRect.max, (fg::Vec2{810, 1080}));
    EXPECT_EQ(t.g.rightRect.min, (fg::Vec2{1110, 780}));
    EXPECT_EQ(t.g.rightRect.max, (fg::Vec2{1920, 1080}));
    // Minimum inclusive, maximum exclusive.
    EXPECT_TRUE(t.g.rect.Contains({810, 780}));
    EXPECT_FALSE(t.g.rect.Contains({1110, 900}));
    EXPECT_TRUE(t.g.rightRect.Contains({1110, 900}));
    EXPECT_FALSE(t.g.rect.Contains({960, 779}));
}

TEST(WonderGesture, TwoLeftSlidesAPressTwoRightSlidesAndAPressOpenTheScreenOnce) {
    Gesture t;
    t.Stroke({kCentre, kLeft});
    EXPECT_EQ(t.g.curState, State::leftSlide);
    EXPECT_EQ(t.g.conuterLeft, 1);
    t.Stroke({kCentre, kLeft});
    EXPECT_EQ(t.g.conuterLeft, 2);
    // The press that starts the first right slide switches the phase.
    t.Stroke({kCentre, kRight});
    EXPECT_EQ(t.g.curState, State::rightSlide);
    EXPECT_EQ(t.g.counterRight, 1);
    t.Stroke({kCentre, kRight});
    EXPECT_EQ(t.g.counterRight, 2);
    EXPECT_EQ(t.opened, 0);
    t.Stroke({kCentre});
    EXPECT_EQ(t.opened, 1);
    EXPECT_EQ(t.g.curState, State::wait);
    EXPECT_EQ(t.g.conuterLeft + t.g.counterRight + t.g.clickTimes, 0);
    EXPECT_FALSE(t.g.isInRedArea);
}

TEST(WonderGesture, WhatNeverAdvancesIt) {
    {
        // No touches (a mouse is never a touch): nothing moves.
        Gesture t;
        for (int i = 0; i < 10; ++i) t.g.Step(false, kCentre);
        EXPECT_EQ(t.g.curState, State::wait);
        EXPECT_EQ(t.g.clickTimes, 0);
    }
    {
        // Right slides first count for nothing.
        Gesture t;
        t.Stroke({kCentre, kRight});
        t.Stroke({kCentre, kRight});
        EXPECT_EQ(t.g.curState, State::leftSlide);
        EXPECT_EQ(t.g.counterRight, 0);
        EXPECT_EQ(t.g.conuterLeft, 0);
    }
    {
        // After two left slides a third is never counted: the next press turns the phase.
        Gesture t;
        t.Stroke({kCentre, kLeft});
        t.Stroke({kCentre, kLeft});
        t.Stroke({kCentre, kLeft});
        EXPECT_EQ(t.g.conuterLeft, 2);
        EXPECT_EQ(t.g.curState, State::rightSlide);
    }
    {
        // Holding a finger in the square is one press, not one per frame.
        Gesture t;
        t.Stroke({kCentre, kCentre, kCentre, kCentre, kCentre, kCentre});
        EXPECT_EQ(t.g.clickTimes, 1);
    }
}

TEST(WonderGesture, TheFifthPressWithoutASlideStartsOver) {
    Gesture t;
    t.Stroke({kCentre, kLeft});
    ASSERT_EQ(t.g.conuterLeft, 1);
    for (int i = 0; i < 4; ++i) t.Stroke({kCentre});
    EXPECT_EQ(t.g.clickTimes, 4);
    EXPECT_EQ(t.g.conuterLeft, 1);
    t.Stroke({kCentre});
    EXPECT_EQ(t.g.curState, State::wait);
    EXPECT_EQ(t.g.conuterLeft, 0);
    EXPECT_EQ(t.g.clickTimes, 0);
    EXPECT_EQ(t.opened, 0);
}

}  // namespace
}  // namespace ferngrit
