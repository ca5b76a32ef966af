#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "beside_placement.h"

using namespace tarvel::platform;

namespace beside_placement_tests {

std::string text(const Box& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" + std::to_string(b.h);
}

const Box kScreen{0, 0, 1024, 768};

// A window of the given frame whose controls fill it below a title bar of 25 pixels.
PlacedWindow filled(Box frame, int leastWidth = 0, int leastHeight = 0) {
    return {frame, {Box{frame.x + 5, frame.y + 25, frame.w - 10, frame.h - 30}}, leastWidth, leastHeight};
}

// A window moved to another frame (narrowed or shortened): its controls go with its
// corner, cut at its new edges.
PlacedWindow movedTo(PlacedWindow w, const Box& frame) {
    for (Box& b : w.controls) {
        b.x += frame.x - w.frame.x;
        b.y += frame.y - w.frame.y;
        b.w = std::min(b.w, frame.right() - b.x);
        b.h = std::min(b.h, frame.bottom() - b.y);
    }
    w.frame = frame;
    return w;
}

BesideRoom room(PlacedWindow served, int width = 250, int height = 400) {
    BesideRoom r;
    r.screen = kScreen;
    r.served = std::move(served);
    r.width = width;
    r.height = height;
    r.leastWidth = 150;
    r.leastHeight = 200;
    return r;
}

struct Case {
    const char* what;
    BesideRoom room;
    std::optional<Box> picker;  // where it must go, when one place only is right
    std::optional<Box> served;  // where the served window must go to make room
};

std::vector<Case> cases() {
    std::vector<Case> out;
    out.push_back({"room on the right: beside it there, level with its top", room(filled({100, 50, 400, 500})),
                   Box{500, 50, 250, 400}, std::nullopt});
    out.push_back({"room on the left only", room(filled({500, 50, 480, 500})), Box{250, 50, 250, 400}, std::nullopt});
    {
        // The farm check list stands on the right already: beside it, both in sight.
        Case c{"beside the other picker shown", room(filled({100, 50, 400, 500})), Box{700, 50, 250, 400},
               std::nullopt};
        c.room.others.push_back({500, 50, 200, 480});
        out.push_back(c);
    }
    {
        // 1600x1000, the frequencies on the right with 598 pixels free on their left.
        Case c{"a larger screen with room on the left", room(filled({598, 0, 1002, 700}), 260, 580),
               Box{338, 0, 260, 580}, std::nullopt};
        c.room.screen = {0, 0, 1600, 1000};
        out.push_back(c);
    }
    out.push_back({"less room than its width on both sides: narrowed to the roomier",
                   room(filled({180, 40, 624, 500})), Box{804, 40, 220, 400}, std::nullopt});
    {
        // A list taller than the screen is shortened to it.
        Case c{"taller than the screen", room(filled({100, 0, 400, 500}), 250, 900), Box{500, 0, 250, 768},
               std::nullopt};
        out.push_back(c);
    }
    {
        // Room for its entries whole: never narrowed to the width that only tells them apart.
        Case c{"as wide as the screen, its layout narrower: narrowed and moved for the picker",
               room(filled({0, 0, 1024, 700}, 700), 250, 500), Box{774, 0, 250, 500}, Box{0, 0, 774, 700}};
        c.room.tightWidth = 130;
        out.push_back(c);
    }
    {
        // The frequencies at their least width on 1024 pixels: the dictionary's entries
        // cut at their ends beside them rather than over their Simulation panel.
        Case c{"no room for its entries whole: told apart beside rather than over a control",
               room(filled({0, 0, 1024, 700}, 760), 300, 500), Box{760, 0, 264, 500}, Box{0, 0, 760, 700}};
        c.room.leastWidth = 299;
        c.room.tightWidth = 230;
        out.push_back(c);
    }
    {
        Case c{"its layout gives part of the room: the picker narrowed to the rest",
               room(filled({0, 0, 1024, 700}, 900), 250, 500), Box{900, 0, 124, 500}, Box{0, 0, 900, 700}};
        c.room.leastWidth = 100;
        out.push_back(c);
    }
    out.push_back({"in the middle, narrowed on the side it has more room on",
                   room(filled({100, 60, 900, 600}, 600), 250, 500), Box{0, 60, 250, 500}, Box{250, 60, 774, 600}});
    {
        // Cannot narrow enough: over its free part below the grid, not over the grid or
        // its buttons.
        PlacedWindow w{{0, 0, 1024, 700}, {{10, 30, 1000, 400}, {10, 600, 300, 40}}, 1000};
        out.push_back({"no room beside: over a part without controls", room(w, 250, 500), std::nullopt, std::nullopt});
    }
    {
        // The editor over the manager that opened it: the picker leaves the manager's
        // tree and its Create and Delete buttons in reach too.
        PlacedWindow manager{{0, 0, 400, 600}, {{10, 30, 380, 400}, {10, 450, 200, 30}}, 300};
        PlacedWindow editor{{380, 80, 560, 500}, {{390, 110, 540, 440}}, 400};
        Case c{"an editor over its manager", room(editor, 250, 550), std::nullopt, std::nullopt};
        c.room.opener = manager;
        out.push_back(c);
    }
    {
        PlacedWindow manager{{0, 0, 500, 700}, {{10, 30, 480, 400}, {10, 450, 200, 30}}, 300};
        PlacedWindow editor{{500, 40, 300, 600}, {{505, 65, 290, 570}}, 250};
        Case c{"beside an editor standing beside its manager", room(editor), Box{800, 40, 224, 400}, std::nullopt};
        c.room.opener = manager;
        out.push_back(c);
    }
    {
        // A definition as wide as the screen over its manager: the manager's controls
        // under it were out of reach, those below it stay in reach.
        PlacedWindow manager{{0, 0, 1024, 740}, {{10, 30, 1000, 600}, {10, 705, 100, 30}}, 400};
        Case c{"a window over its opener, both as wide as the screen", room(filled({0, 0, 1024, 700}, 600), 250, 500),
               Box{774, 0, 250, 500}, Box{0, 0, 774, 700}};
        c.room.opener = manager;
        out.push_back(c);
    }
    {
        // The dictionary opened for the frequencies after it stood beside the farm window:
        // what it served before plays no part.
        Case c{"the frequencies' dictionary after the farm's", room(filled({0, 40, 1024, 700}, 766), 254, 558),
               Box{770, 40, 254, 558}, Box{0, 40, 770, 700}};
        out.push_back(c);
    }
    {
        // A list whose entries need 240 pixels is not squeezed into the 124 the window's
        // layout leaves: it goes over a part of the window without controls.
        PlacedWindow w{{0, 0, 1024, 700}, {{5, 25, 1014, 400}, {5, 650, 300, 40}}, 900};
        Case c{"never narrower than its entries", room(w, 250, 500), std::nullopt, std::nullopt};
        c.room.leastWidth = 240;
        out.push_back(c);
    }
    // The farm window, whose menus need the screen's width, shortened for its dictionary.
    out.push_back({"a window that cannot narrow is shortened, the picker below it",
                   room(filled({0, 0, 1024, 700}, 1000, 400), 250, 500), Box{774, 400, 250, 368},
                   Box{0, 0, 1024, 400}});
    {
        // The price scenario editor nearly as wide as a 1600x1000 screen.
        Case c{"a wide editor on a larger screen", room(filled({0, 0, 1500, 900}, 1000), 260, 580),
               Box{1340, 0, 260, 580}, Box{0, 0, 1340, 900}};
        c.room.screen = {0, 0, 1600, 1000};
        out.push_back(c);
    }
    return out;
}

// The place of a picker by the rooms around it: beside its window where there is
// room, narrowed there, else the window narrowed for it, else over no control.
TEST(BesidePlacement, APickerCoversNoControlItsWindowsShow) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const BesidePlace p = placeBeside(c.room);
        EXPECT_TRUE(c.room.screen.contains(p.picker)) << text(p.picker);
        if (c.picker) {
            EXPECT_EQ(p.picker, *c.picker) << text(p.picker);
        }
        EXPECT_EQ(p.served.has_value(), c.served.has_value());
        if (c.served && p.served) {
            EXPECT_EQ(*p.served, *c.served) << text(*p.served);
            EXPECT_GE(p.served->w, c.room.served.leastWidth);
        }
        EXPECT_GE(p.picker.w, std::min(c.room.tightWidth > 0 ? c.room.tightWidth : c.room.leastWidth, c.room.width));
        EXPECT_GE(p.picker.h, std::min(c.room.leastHeight, c.room.height));
        // The served window's controls where it ends up, and the opener's.
        std::vector<Box> reach = (p.served ? movedTo(c.room.served, *p.served) : c.room.served).controls;
        // The opener's controls the served window left in sight, where it stood.
        if (c.room.opener)
            for (const Box& b : c.room.opener->controls)
                if (!c.room.served.frame.contains(b)) reach.push_back(b);
        reach.insert(reach.end(), c.room.others.begin(), c.room.others.end());
        for (const Box& b : reach) EXPECT_FALSE(p.picker.intersects(b)) << text(p.picker) << " covers " << text(b);
        // Asked again with everything where it stands, it stays: no placement undoes another.
        BesideRoom again = c.room;
        if (p.served) {
            again.servedBefore = c.room.served.frame;
            again.served.frame = *p.served;
            again.served.controls = {};
        }
        EXPECT_EQ(placeBeside(again).picker, p.picker);
    }
}

// With every part of the windows under a control, it goes where it covers least of
// them, on the screen; on the right when all places cover as much.
TEST(BesidePlacement, WithNoRoomAnywhereItCoversTheLeast) {
    BesideRoom r = room({{0, 0, 1024, 768}, {{0, 0, 1024, 768}}, 1024});
    BesidePlace p = placeBeside(r);
    EXPECT_EQ(p.picker, (Box{774, 0, 250, 400}));
    EXPECT_FALSE(p.served);
    // A gap between two grids, too small for it: it covers as little of them as it can.
    r.served.controls = {{0, 0, 1024, 300}, {0, 420, 1024, 348}};
    p = placeBeside(r);
    EXPECT_EQ(p.picker.h, 400);
    EXPECT_EQ(p.picker.overlap(r.served.controls[0]) + p.picker.overlap(r.served.controls[1]), 250LL * 280);
}

// Two pickers kept beside one window, the screen without room for the three (the
// results' dictionary and their farm list at 1024 pixels): the first takes a side,
// moving the window where it must; the second never moves the window, and goes where
// it covers no control of it, over the first picker rather than a control. Asked
// again where they stand, neither moves.
TEST(BesidePlacement, TheSecondPickerOfAWindowGivesWay) {
    // The results window: its buttons on the left, its choices on the right, a bar
    // under them; a gap between the two columns.
    auto results = [](Box f, int least) {
        return PlacedWindow{f,
                            {{f.x + 10, f.y + 30, 235, 530}, {f.x + 390, f.y + 60, 330, 40},
                             {f.x + 390, f.y + 280, 330, 30}, {f.x + 390, f.y + 520, 330, 24}},
                            least};
    };
    struct Where {
        const char* what;
        Box screen, window;
        int leastWidth;
        int leastHeight = 0;
    };
    const Where cases[] = {
        {"moved by the user to 165,72", kScreen, {165, 72, 733, 574}, 600},
        {"at the left edge", kScreen, {0, 0, 733, 574}, 600},
        {"at the right edge", kScreen, {291, 20, 733, 574}, 600},
        {"unable to narrow", kScreen, {100, 0, 733, 574}, 733},
        {"as wide as the screen", kScreen, {0, 0, 1024, 574}, 1024},
        {"taller than the room under it", kScreen, {150, 0, 733, 740}, 733},
        {"a larger screen", {0, 0, 1600, 1000}, {400, 100, 733, 574}, 600},
    };
    for (const Where& c : cases) {
        SCOPED_TRACE(c.what);
        BesideRoom first = room(results(c.window, c.leastWidth), 256, 583);
        first.screen = c.screen;
        first.leastWidth = 240;
        const BesidePlace a = placeBeside(first);
        const PlacedWindow window = a.served ? movedTo(first.served, *a.served) : first.served;

        BesideRoom second = room(window, 276, 505);
        second.screen = c.screen;
        second.leastWidth = 200;
        second.others = {a.picker};
        const BesidePlace b = placeBeside(second);
        EXPECT_FALSE(b.served) << "the second picker moved the window to " << text(*b.served);
        for (const Box& p : {a.picker, b.picker}) {
            EXPECT_TRUE(c.screen.contains(p)) << text(p);
            for (const Box& control : window.controls)
                EXPECT_FALSE(p.intersects(control)) << text(p) << " covers " << text(control);
        }
        EXPECT_GE(b.picker.w, second.leastWidth);

        // Where they stand, nothing moves: the first with the window where it went.
        BesideRoom firstAgain = first;
        if (a.served) {
            firstAgain.served = window;
            firstAgain.servedBefore = c.window;
        }
        EXPECT_EQ(placeBeside(firstAgain).picker, a.picker);
        EXPECT_EQ(placeBeside(second).picker, b.picker);
    }
}

// Two pickers beside a window whose grid fills it (the farm window's asset list and
// its depreciation palette): the first, taller and narrower, makes a room beside the
// window as wide as the second needs, which stands there too, clear of the grid.
// Without the second the first moves the window no more than it needs itself.
TEST(BesidePlacement, TheFirstPickerLeavesRoomForTheSecond) {
    struct Where {
        const char* what;
        Box screen, window;
        int leastWidth;
        int leastHeight = 0;
    };
    const Where cases[] = {
        {"a larger screen, the window nearly as wide", {0, 0, 1600, 1000}, {117, 48, 1429, 845}, 860},
        {"the window against the right edge", {0, 0, 1600, 1000}, {199, 48, 1401, 845}, 860},
        {"the window at the left edge", {0, 0, 1600, 1000}, {0, 0, 1500, 900}, 860},
        {"a small screen", kScreen, {40, 30, 860, 593}, 600},
        {"a small screen, the window as wide as it", kScreen, {0, 0, 1024, 700}, 700},
        // No narrower than it stands: the room is made below it.
        {"a small screen, the window no narrower", kScreen, {40, 30, 860, 593}, 860, 450},
    };
    for (const Where& c : cases) {
        SCOPED_TRACE(c.what);
        BesideRoom first = room(filled(c.window, c.leastWidth, c.leastHeight), 199, 438);
        first.screen = c.screen;
        first.leastWidth = 150;
        const BesidePlace alone = placeBeside(first);
        first.after.push_back({324, 188, 300, 188});
        const BesidePlace a = placeBeside(first);
        ASSERT_TRUE(a.served) << "the window gave no room";
        if (alone.served) {
            EXPECT_LE(a.served->w, alone.served->w);
        }
        const PlacedWindow window = movedTo(first.served, *a.served);
        EXPECT_GE(window.frame.w, c.leastWidth);
        EXPECT_GE(window.frame.h, c.leastHeight);

        BesideRoom second = room(window, 324, 188);
        second.screen = c.screen;
        second.leastWidth = 300;
        second.leastHeight = 188;
        second.others = {a.picker};
        const BesidePlace b = placeBeside(second);
        EXPECT_FALSE(b.served);
        for (const Box& p : {a.picker, b.picker}) {
            EXPECT_TRUE(c.screen.contains(p)) << text(p);
            EXPECT_FALSE(p.intersects(window.frame)) << text(p) << " over the window at " << text(window.frame);
        }
        EXPECT_FALSE(a.picker.intersects(b.picker)) << text(a.picker) << " and " << text(b.picker);

        // Where they stand, nothing moves.
        BesideRoom firstAgain = first;
        firstAgain.served = window;
        firstAgain.servedBefore = c.window;
        const BesidePlace again = placeBeside(firstAgain);
        EXPECT_EQ(again.picker, a.picker) << text(again.picker);
        EXPECT_FALSE(again.served);
        EXPECT_EQ(placeBeside(second).picker, b.picker);
    }
}

}  // namespace beside_placement_tests
