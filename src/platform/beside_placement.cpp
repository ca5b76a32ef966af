#include "beside_placement.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace tarvel::platform {

bool Box::intersects(const Box& o) const {
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
}

bool Box::contains(const Box& o) const {
    return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
}

long long Box::overlap(const Box& o) const {
    const long long across = std::min(right(), o.right()) - std::max(x, o.x);
    const long long down = std::min(bottom(), o.bottom()) - std::max(y, o.y);
    return across > 0 && down > 0 ? across * down : 0;
}

namespace {

int within(int v, int low, int high) { return high < low ? low : std::clamp(v, low, high); }

// The distance between two boxes, 0 when they touch or overlap.
int gap(const Box& a, const Box& b) {
    const int across = std::max({0, b.x - a.right(), a.x - b.right()});
    const int down = std::max({0, b.y - a.bottom(), a.y - b.bottom()});
    return across + down;
}

// What of `a` lies outside `b`: up to four boxes.
std::vector<Box> outside(const Box& a, const Box& b) {
    if (!a.intersects(b)) return {a};
    std::vector<Box> out;
    const int top = std::max(a.y, b.y), bottom = std::min(a.bottom(), b.bottom());
    if (a.y < b.y) out.push_back({a.x, a.y, a.w, b.y - a.y});
    if (a.bottom() > b.bottom()) out.push_back({a.x, b.bottom(), a.w, a.bottom() - b.bottom()});
    if (a.x < b.x) out.push_back({a.x, top, b.x - a.x, bottom - top});
    if (a.right() > b.right()) out.push_back({b.right(), top, a.right() - b.right(), bottom - top});
    return out;
}

// The opener's controls the user sees beside the served window, which stands in front.
std::vector<Box> inSight(const std::vector<Box>& controls, const Box& front) {
    std::vector<Box> out;
    for (const Box& c : controls)
        for (const Box& part : outside(c, front)) out.push_back(part);
    return out;
}

void sortUnique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// How good a place is, lowest best: the controls of its windows it covers, the other
// pickers it covers, the windows it covers, how far it stands from the served window,
// how far below or above its top, on its left rather than its right; then the rightmost.
using Score = std::tuple<long long, long long, long long, int, int, int, int>;

class Placement {
public:
    explicit Placement(const BesideRoom& room) : room_(room), served_(room.served.frame) {
        windows_.push_back(served_);
        controls_ = room.served.controls;
        if (room.opener) {
            windows_.push_back(room.opener->frame);
            const std::vector<Box> seen = inSight(room.opener->controls, room.servedBefore.value_or(served_));
            controls_.insert(controls_.end(), seen.begin(), seen.end());
        }
        wanted_ = {std::min(room.width, room.screen.w), std::min(room.height, room.screen.h)};
        least_ = {std::min(std::max(room.leastWidth, 1), wanted_.first),
                  std::min(std::max(room.leastHeight, 1), wanted_.second)};
    }

    BesidePlace place() {
        // Beside the windows and the other pickers, at its size, else narrowed or
        // shortened to the room there; its entries whole, else told apart.
        std::vector<Box> apart = windows_;
        apart.insert(apart.end(), room_.others.begin(), room_.others.end());
        std::vector<int> leastWidths{least_.first};
        if (room_.tightWidth > 0 && room_.tightWidth < least_.first) leastWidths.push_back(room_.tightWidth);
        for (int leastWidth : leastWidths) {
            least_.first = leastWidth;
            for (const auto& [w, h] : sizesBeside(apart))
                if (auto b = best(w, h, apart, false)) return {*b, std::nullopt};
            // The window makes room for its first picker only: the others follow that
            // one, which never follows them.
            if (room_.others.empty())
                if (auto made = makeRoom()) return *made;
        }
        // Over a part of the windows that holds no control, the other pickers in sight;
        // then over those pickers rather than a control.
        std::vector<Box> reach = controls_;
        reach.insert(reach.end(), room_.others.begin(), room_.others.end());
        const std::vector<Box>* const passes[] = {&reach, &controls_};
        for (const std::vector<Box>* blocks : passes)
            for (const auto& [w, h] : {wanted_, std::pair{least_.first, wanted_.second},
                                       std::pair{wanted_.first, least_.second}, least_})
                if (auto b = best(w, h, *blocks, false)) return {*b, std::nullopt};
        // Where it covers the least of the controls.
        if (auto b = best(wanted_.first, wanted_.second, reach, true)) return {*b, std::nullopt};
        return {Box{room_.screen.right() - wanted_.first, room_.screen.y, wanted_.first, wanted_.second}, std::nullopt};
    }

    // The served window moved and narrowed to leave a room `column` wide beside it
    // (the picker's own width when wider), the picker in it against the window.
    std::optional<BesidePlace> roomMade(int column) const { return makeRoom(column); }

    // What of the windows the user must reach: the served window's controls and the
    // opener's in sight beside it.
    const std::vector<Box>& controls() const { return controls_; }

private:
    const BesideRoom& room_;
    Box served_;
    std::vector<Box> windows_, controls_;
    std::pair<int, int> wanted_, least_;

    Score score(const Box& b) const {
        long long onControls = 0, onOthers = 0, onWindows = 0;
        for (const Box& c : controls_) onControls += b.overlap(c);
        for (const Box& o : room_.others) onOthers += b.overlap(o);
        for (const Box& w : windows_) onWindows += b.overlap(w);
        return {onControls, onOthers, onWindows, gap(b, served_), std::abs(b.y - served_.y), b.x < served_.x ? 1 : 0,
                -b.x};
    }

    // The best place of a box of this size on the screen meeting none of `blocks`
    // (or, `anyway`, the best of all places on the screen). Every free place can slide
    // left or right, then up or down, against an edge of a block or of the screen:
    // the places tried are those, and those level with or beside the windows.
    std::optional<Box> best(int w, int h, const std::vector<Box>& blocks, bool anyway) const {
        const Box& s = room_.screen;
        std::vector<int> xs{s.x, s.right() - w}, ys{s.y, s.bottom() - h};
        auto edges = [&](const Box& b) {
            xs.push_back(b.right());
            xs.push_back(b.x - w);
            ys.push_back(b.bottom());
            ys.push_back(b.y - h);
            ys.push_back(b.y);
        };
        for (const Box& b : blocks) edges(b);
        for (const Box& b : windows_) edges(b);
        sortUnique(xs);
        sortUnique(ys);
        std::optional<Box> found;
        Score bestScore{};
        for (int x : xs)
            for (int y : ys) {
                const Box b{x, y, w, h};
                if (!s.contains(b)) continue;
                if (!anyway && std::any_of(blocks.begin(), blocks.end(), [&](const Box& o) { return o.intersects(b); }))
                    continue;
                const Score sc = score(b);
                if (!found || sc < bestScore) {
                    found = b;
                    bestScore = sc;
                }
            }
        return found;
    }

    // The sizes between its least and its own that the room between the blocks and
    // the screen's edges gives, largest first.
    std::vector<std::pair<int, int>> sizesBeside(const std::vector<Box>& blocks) const {
        const Box& s = room_.screen;
        std::vector<int> lefts{s.x}, rights{s.right()}, tops{s.y}, bottoms{s.bottom()};
        for (const Box& b : blocks) {
            lefts.push_back(b.right());
            rights.push_back(b.x);
            tops.push_back(b.bottom());
            bottoms.push_back(b.y);
        }
        auto spans = [](const std::vector<int>& from, const std::vector<int>& to, int least, int most) {
            std::vector<int> out{most};
            for (int a : from)
                for (int b : to)
                    if (b - a >= least && b - a < most) out.push_back(b - a);
            sortUnique(out);
            return out;
        };
        const std::vector<int> ws = spans(lefts, rights, least_.first, wanted_.first);
        const std::vector<int> hs = spans(tops, bottoms, least_.second, wanted_.second);
        std::vector<std::pair<int, int>> sizes;
        for (int w : ws)
            for (int h : hs) sizes.emplace_back(w, h);
        std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
            const long long ra = 1LL * a.first * a.second, rb = 1LL * b.first * b.second;
            return ra != rb ? ra > rb : a.second > b.second;
        });
        return sizes;
    }

    // The served window moved and narrowed, no further than its layout allows, so
    // that the picker stands beside it: on the side it has more room on first. The
    // room left beside the window is `column` wide where that is wider than the picker.
    std::optional<BesidePlace> makeRoom(int column = 0) const {
        const Box& s = room_.screen;
        const Box& w = served_;
        const int least = room_.served.leastWidth;
        if (least <= 0 || s.w - least < least_.first) return shortened();
        // The picker at its own width where the window can give it that much.
        const int pickerWidth = std::min(std::max(wanted_.first, column), s.w - least);
        const int width = std::min(w.w, s.w - pickerWidth);
        const int h = wanted_.second, y = within(w.y, s.y, s.bottom() - h);
        const bool rightFirst = s.right() - w.right() >= w.x - s.x;
        const std::vector<Box> reachable =
            room_.opener ? inSight(room_.opener->controls, room_.servedBefore.value_or(w)) : std::vector<Box>{};
        for (bool right : {rightFirst, !rightFirst}) {
            Box moved = w;
            moved.w = width;
            Box picker{0, y, 0, h};
            if (right) {
                moved.x = within(w.x, s.x, s.right() - pickerWidth - width);
                picker.x = moved.right();
                picker.w = std::min(wanted_.first, s.right() - picker.x);
            } else {
                moved.x = within(w.x, s.x + pickerWidth, s.right() - width);
                picker.w = std::min(wanted_.first, moved.x - s.x);
                picker.x = moved.x - picker.w;
            }
            auto meets = [&](const Box& o) { return o.intersects(picker); };
            if (std::any_of(room_.others.begin(), room_.others.end(), meets)) continue;
            // Nor does the picker or the window cover what the user reached of the
            // opener (its controls under the window as it stood were out of reach).
            if (std::any_of(reachable.begin(), reachable.end(), [&](const Box& c) {
                    return c.intersects(picker) || c.intersects(moved);
                }))
                continue;
            return BesidePlace{picker, moved};
        }
        return shortened();
    }

    // The served window moved up and shortened, no further than its layout allows, so
    // that the picker stands below it (a window whose menus need all the screen's width).
    std::optional<BesidePlace> shortened() const {
        const Box& s = room_.screen;
        const Box& w = served_;
        const int least = room_.served.leastHeight;
        if (least <= 0 || s.h - least < least_.second) return std::nullopt;
        const int pickerHeight = std::min(wanted_.second, s.h - least);
        Box moved = w;
        moved.h = std::min(w.h, s.h - pickerHeight);
        moved.y = within(w.y, s.y, s.bottom() - pickerHeight - moved.h);
        Box picker{within(w.right() - wanted_.first, s.x, s.right() - wanted_.first), moved.bottom(), wanted_.first,
                   std::min(wanted_.second, s.bottom() - moved.bottom())};
        if (std::any_of(room_.others.begin(), room_.others.end(), [&](const Box& o) { return o.intersects(picker); }))
            return std::nullopt;
        const std::vector<Box> reachable =
            room_.opener ? inSight(room_.opener->controls, room_.servedBefore.value_or(w)) : std::vector<Box>{};
        if (std::any_of(reachable.begin(), reachable.end(),
                        [&](const Box& c) { return c.intersects(picker) || c.intersects(moved); }))
            return std::nullopt;
        return BesidePlace{picker, moved};
    }
};

// Whether the pickers placed after the first, the first where `first` puts it, find
// places clear of the controls the user must reach. A window moved for the first
// counts whole: its controls go where its layout puts them.
bool followersFit(const BesideRoom& room, const BesidePlace& first) {
    BesideRoom next;
    next.screen = room.screen;
    next.served = room.served;
    next.opener = room.opener;
    next.servedBefore = room.servedBefore;
    if (first.served) {
        next.served.frame = *first.served;
        next.served.controls = {*first.served};
        next.servedBefore = room.servedBefore.value_or(room.served.frame);
    }
    next.others = room.others;
    next.others.push_back(first.picker);
    for (const BesideRoom::Follower& f : room.after) {
        next.width = f.width;
        next.height = f.height;
        next.leastWidth = f.leastWidth;
        next.leastHeight = f.leastHeight;
        Placement placement(next);
        const BesidePlace p = placement.place();
        const std::vector<Box>& reach = placement.controls();
        if (std::any_of(reach.begin(), reach.end(), [&](const Box& c) { return c.intersects(p.picker); }))
            return false;
        next.others.push_back(p.picker);
    }
    return true;
}

}  // namespace

BesidePlace placeBeside(const BesideRoom& room) {
    const BesidePlace alone = Placement(room).place();
    if (room.after.empty() || !room.others.empty() || followersFit(room, alone)) return alone;
    // A room beside the window for the pickers after it too, the narrowest that does.
    std::vector<int> columns{0};
    for (const BesideRoom::Follower& f : room.after) {
        columns.push_back(f.leastWidth);
        columns.push_back(f.width);
    }
    sortUnique(columns);
    const Placement placement(room);
    for (int column : columns)
        if (auto made = placement.roomMade(column); made && followersFit(room, *made)) return *made;
    // No column wide enough beside the window (its layout keeps it wide): the window
    // moved up and shortened, no further than its layout allows, for a band below it,
    // the lowest that holds the pickers after it; the first goes up with the window, as
    // it would stand beside it placed afresh.
    const Box& s = room.screen;
    const Box frame = alone.served.value_or(room.served.frame);
    const int leastHeight = room.served.leastHeight;
    std::vector<int> bands;
    for (const BesideRoom::Follower& f : room.after) {
        bands.push_back(std::max(f.leastHeight, 1));
        bands.push_back(f.height);
    }
    sortUnique(bands);
    for (int band : bands) {
        if (leastHeight <= 0 || s.h - band < leastHeight) break;
        Box moved = frame;
        moved.h = std::min(frame.h, s.h - band);
        moved.y = within(frame.y, s.y, s.bottom() - band - moved.h);
        if (moved == frame) continue;
        Box picker = alone.picker;
        picker.y = within(picker.y + moved.y - frame.y, s.y, s.bottom() - picker.h);
        if (moved.intersects(picker)) continue;
        const BesidePlace shorter{picker, moved};
        if (followersFit(room, shorter)) return shorter;
    }
    return alone;
}

}  // namespace tarvel::platform
