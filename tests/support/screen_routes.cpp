// Finds a route to every screen by playing forms, as ScreenRoutes.h describes: each input
// tried from each place is remembered with where it led, so that the explorer walks back
// to the place it explores over those steps, and each screen's route is the shortest of
// them (the walks check where it lands).
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "platform/system/Error.h"
#include "platform/window/Input.h"
#include "support/ScreenRoutes.h"

void Take(const RouteStep& step, HeadlessForm& form) {
    switch (step.What) {
        case RouteStep::Key: form->DXDraw1KeyDown(step.Code); break;
        case RouteStep::Frames: form.Frame(150); break;
        case RouteStep::ConsoleNext:
            if (!form->ConsoleOn) form->DXDraw1KeyDown(platform::vkSpace);
            for (char c : {'N', 'E', 'X', 'T'}) form->DXDraw1KeyDown(static_cast<uint16_t>(c));
            form->DXDraw1KeyDown(platform::vkReturn);
            break;
        case RouteStep::NoLivesLeft:
            form->Lives = 0;
            form.Tick(300);  // the score drains a point a tick
            break;
    }
}

void Follow(const Route& route, HeadlessForm& form) {
    for (const RouteStep& step : route) Take(step, form);
}

namespace {

// Where a form stands, as far as the keys it takes next are concerned.
using Place = std::pair<int, int>;  // State, MenuIndex
Place PlaceOf(HeadlessForm& form) { return {form->State, form->MenuIndex}; }
const Place Start{gsMenu, 1};

bool IsScreen(const Place& place) { return place.first >= gsMenu && place.first <= LastScreen; }

// Every input tried from each place; the longer ones first, on a form that no key has
// changed yet (a console line already typed would spoil NEXT).
std::vector<RouteStep> Inputs() {
    std::vector<RouteStep> inputs = {{RouteStep::ConsoleNext}, {RouteStep::Frames}};
    for (int code : platform::KeyboardVirtualKeys()) inputs.push_back({RouteStep::Key, static_cast<uint16_t>(code)});
    inputs.push_back({RouteStep::NoLivesLeft});
    return inputs;
}

class Explorer {
public:
    std::array<std::optional<Route>, LastScreen + 1> Run() {
        const std::vector<RouteStep> inputs = Inputs();
        auto form = std::make_unique<HeadlessForm>();
        // A remembered step that leads elsewhere another time costs a new form; a game where
        // that keeps happening is explored no further.
        for (int walksFailed = 0; walksFailed < 50;) {
            const Place at = PlaceOf(*form);
            size_t& next = tried_[at];
            if (IsScreen(at) && next < inputs.size()) {
                const RouteStep& input = inputs[next++];
                // The longer inputs act on the screen alone, not on its line: once a screen.
                if (input.What != RouteStep::Key && !longTried_.insert({at.first, input.What}).second) continue;
                if (!Try(input, *form)) form = std::make_unique<HeadlessForm>();
                continue;
            }
            // On to the nearest place with inputs left, from here or else from a new start.
            std::optional<Route> way = Unexplored(at);
            if (!way) {
                form = std::make_unique<HeadlessForm>();
                way = Unexplored(Start);
                if (!way) break;
            }
            if (!Walk(*way, *form)) {
                ++walksFailed;
                form = std::make_unique<HeadlessForm>();
            }
        }
        std::array<std::optional<Route>, LastScreen + 1> routes;
        for (const auto& [place, next] : tried_) {
            if (!IsScreen(place)) continue;
            std::optional<Route> route = Way(Start, place);
            if (route && (!routes[place.first] || route->size() < routes[place.first]->size()))
                routes[place.first] = std::move(route);
        }
        return routes;
    }

private:
    // The fewest remembered steps to a screen with inputs not yet tried.
    std::optional<Route> Unexplored(const Place& from) {
        const size_t all = Inputs().size();
        std::optional<Route> best;
        for (const auto& [place, next] : tried_) {
            if (!IsScreen(place) || next >= all) continue;
            std::optional<Route> way = Way(from, place);
            if (way && (!best || way->size() < best->size())) best = std::move(way);
        }
        return best;
    }

    // Takes the step and remembers where it led; false when the program ended.
    bool Try(const RouteStep& step, HeadlessForm& form) {
        const Place before = PlaceOf(form);
        try {
            Take(step, form);
        } catch (const platform::ProgramEnd&) {
            return false;
        }
        const Place after = PlaceOf(form);
        tried_.try_emplace(after, 0);
        if (after != before) {
            auto& out = steps_[before];
            if (std::none_of(out.begin(), out.end(), [&](const auto& s) { return s.second == after; }))
                out.push_back({step, after});
        }
        return true;
    }

    // Follows the steps while each leads where it led before; false at the first that did not.
    bool Walk(const Route& route, HeadlessForm& form) {
        for (const RouteStep& step : route) {
            const Place before = PlaceOf(form);
            if (!Try(step, form)) return false;
            const auto& out = steps_[before];
            const Place after = PlaceOf(form);
            if (std::none_of(out.begin(), out.end(), [&](const auto& s) { return s.second == after; })) return false;
        }
        return true;
    }

    // The fewest remembered steps from one place to another (none from a place to itself).
    std::optional<Route> Way(const Place& from, const Place& to) {
        std::map<Place, std::pair<Place, RouteStep>> cameFrom;
        std::deque<Place> queue = {from};
        cameFrom[from] = {from, {}};
        while (!queue.empty()) {
            const Place at = queue.front();
            queue.pop_front();
            if (at == to) {
                Route route;
                for (Place p = to; p != from; p = cameFrom[p].first) route.push_back(cameFrom[p].second);
                std::reverse(route.begin(), route.end());
                return route;
            }
            for (const auto& [step, next] : steps_[at])
                if (cameFrom.emplace(next, std::pair{at, step}).second) queue.push_back(next);
        }
        return std::nullopt;
    }

    std::map<Place, std::vector<std::pair<RouteStep, Place>>> steps_;  // each the first way seen
    std::map<Place, size_t> tried_;            // every place seen, with the inputs tried there so far
    std::set<std::pair<int, int>> longTried_;  // screen, kind of longer input
};

}  // namespace

const std::array<std::optional<Route>, LastScreen + 1>& ScreenRoutes() {
    static const std::array<std::optional<Route>, LastScreen + 1> routes = Explorer().Run();
    return routes;
}
