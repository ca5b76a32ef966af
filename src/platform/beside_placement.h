#pragma once

#include <optional>
#include <vector>

namespace tarvel::platform {

// A rectangle of the screen in pixels: its left and top, width and height.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;

    int right() const { return x + w; }  // the first column past it
    int bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool intersects(const Box& o) const;
    bool contains(const Box& o) const;
    // The area it has in common with another.
    long long overlap(const Box& o) const;
    friend bool operator==(const Box&, const Box&) = default;
};

// A window as the placement sees it: its frame (title bar and borders included),
// the enabled controls the user must reach in it, and how narrow its layout lets it go.
struct PlacedWindow {
    Box frame;
    std::vector<Box> controls;
    int leastWidth = 0;
    int leastHeight = 0;  // how short its layout lets it go; 0: not shortened
};

// What the place of a picker kept beside a window depends on: that window, the window
// that opened it, and the window's other pickers; never the program's other windows,
// which the picker stays behind (it is on top of its own window only).
struct BesideRoom {
    Box screen;                          // the screen's free area
    PlacedWindow served;                 // the window whose data the picker writes
    // The window that opened that one, behind it: its controls under the served
    // window are out of the user's reach anyway.
    std::optional<PlacedWindow> opener;
    // The served window's frame before it moved or narrowed for the picker: what the
    // user reached of the opener is what that frame left in sight.
    std::optional<Box> servedBefore;
    // The pickers kept beside the same window that take their places first: left in
    // sight where there is room, else covered rather than a control. A picker with
    // none before it is the only one that moves, narrows or shortens the window.
    std::vector<Box> others;
    // The pickers kept beside the same window that take their places after this one:
    // the first leaves them room clear of the window's controls where the window can
    // give it (it moves or narrows the window further for them), else they give way.
    struct Follower {
        int width = 0, height = 0, leastWidth = 0, leastHeight = 0;
    };
    std::vector<Follower> after;
    int width = 0, height = 0;           // the picker's frame as it would be
    int leastWidth = 0, leastHeight = 0;  // the smallest frame that still shows its list whole
    // Narrower, where the picker can stand beside its window no other way: the width
    // that still tells its entries apart (their ends cut). 0: never narrower.
    int tightWidth = 0;
};

// Where the picker goes, and where the served window goes when it had to move or
// narrow to make room (it is given back its place when the picker hides).
struct BesidePlace {
    Box picker;
    std::optional<Box> served;
};

// The place of a picker: beside the served window (or the opener, or the other
// pickers), else narrowed or shortened there; else, for the first of the window's
// pickers, the served window is moved and narrowed (or shortened), no further than
// its layout allows, to make room beside (or below) it; the same again narrowed to
// its tight width; else over a part of the
// windows that holds no control, then over the other pickers; when nothing is left,
// where it covers the least of the windows' controls. The first of the window's
// pickers takes a place that leaves the pickers after it room clear of the window's
// controls where one exists, making a room beside the window as wide as the widest
// of them if it must. Never off the screen; the same rooms give the same place,
// whatever the moment it is asked for.
BesidePlace placeBeside(const BesideRoom& room);

}  // namespace tarvel::platform
