/*
 * Steers a keyboard focus through the controls of the runtime's current description and marks it
 * with a ring drawn on the stage. Keys either step through the controls, walk the rows of a list,
 * or press the focused control by sending a touch. The focused object is held weakly and looked up
 * again in the description for each action, so indices are not kept between keys. Changes of focus
 * by key go through one method, which also moves the typing target and then places the ring.
 */
#include "platform/access/focus_navigator.hpp"

#include "platform/access/description.hpp"
#include "platform/display/painter.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/runtime.hpp"

namespace platform::access {

using display::Color;
using display::Rect;
using input::Key;

namespace {

// A light ring inside a dark one, so that it shows on the dark screens and the light panels.
constexpr Color kRingLight{1.0f, 0.82f, 0.16f, 1};
constexpr Color kRingDark{0.05f, 0.05f, 0.08f, 0.85f};
constexpr float kRingWidth = 2;
constexpr float kRingGap = 1;

} // namespace

FocusNavigator::FocusNavigator(Runtime& runtime) : runtime_(runtime) {
    ring_ = display::CustomShape::create(
        0, 0, [this](display::Painter& painter, const display::Transform& to_root, float alpha) {
            const float w = ring_->width();
            const float h = ring_->height();
            // For a control of 100 by 40, the dark rectangle starts at -3, -3 and measures 106 by
            // 46; the light one starts at -1, -1 and measures 102 by 42.
            const float out = kRingWidth + kRingGap;
            painter.stroke_rect(to_root, {-out, -out, w + 2 * out, h + 2 * out}, kRingWidth,
                                {kRingDark.r, kRingDark.g, kRingDark.b, kRingDark.a * alpha});
            painter.stroke_rect(to_root, {-kRingGap, -kRingGap, w + 2 * kRingGap, h + 2 * kRingGap},
                                kRingWidth, {kRingLight.r, kRingLight.g, kRingLight.b, alpha});
        });
    ring_->name = "focus_ring";
    // With the anchor at the top left corner, x and y can be set straight from a node's bounds.
    ring_->anchor_x = 0;
    ring_->anchor_y = 0;
    ring_->visible = false; // no handlers: touches go through it
    runtime_.stage().root().insert(ring_);
}

FocusNavigator::~FocusNavigator() {
    // The stage's root shares ownership of the ring, whose drawing callback captures this
    // navigator. Left in the tree, it would be drawn through a destroyed object.
    ring_->remove_self();
}

// These are the keys that the switch in key() acts on; the two have to change together.
bool FocusNavigator::handles(Key key) {
    return key == Key::tab || key == Key::enter || key == Key::space || key == Key::up ||
           key == Key::down;
}

void FocusNavigator::key(const input::KeyEvent& event) {
    if (event.phase != input::KeyPhase::down)
        return;
    switch (event.key) {
    case Key::tab:
        move(event.shift ? -1 : 1);
        break;
    case Key::enter:
    case Key::space:
        activate();
        break;
    case Key::up:
        move_in_list(-1);
        break;
    case Key::down:
        move_in_list(1);
        break;
    default:
        break;
    }
}

void FocusNavigator::focus(const std::shared_ptr<display::DisplayObject>& object) {
    const auto previous = focused_.lock();
    if (previous == object)
        return;
    // Set before follow(), which reads it to find the node to ring.
    focused_ = object;
    runtime_.request_redraw();
    // Typing goes where the focus is: into a text field that takes it, away from one it leaves.
    const auto field = std::dynamic_pointer_cast<input::TextReceiver>(object);
    if (field) {
        runtime_.set_keyboard_focus(field);
    } else if (previous && std::dynamic_pointer_cast<input::TextReceiver>(previous) &&
               runtime_.keyboard_focus() ==
                   std::dynamic_pointer_cast<input::TextReceiver>(previous)) {
        // Only when the field being left still has the typing focus, so that a receiver set by
        // other code meanwhile keeps it.
        runtime_.set_keyboard_focus(nullptr);
    }
    follow();
}

void FocusNavigator::move(int direction) {
    const Description& description = runtime_.description();
    const auto controls = description.controls();
    if (controls.empty()) {
        focus(nullptr);
        return;
    }
    const auto current = focused_.lock();
    std::optional<std::size_t> at;
    if (current) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (description.nodes[controls[i]].object.lock() == current)
                at = i;
        }
    }
    const auto count = static_cast<long>(controls.size());
    // Without a focused control in the description, going forward starts at the first control and
    // going back at the last.
    long next = direction > 0 ? 0 : count - 1;
    // Wraps at both ends. Adding count keeps the remainder from being negative: with 3 controls,
    // back from 0 gives (-1 + 3) % 3 = 2, and forward from 2 gives 0.
    if (at)
        next = ((static_cast<long>(*at) + direction) % count + count) % count;
    focus(description.nodes[controls[static_cast<std::size_t>(next)]].object.lock());
}

void FocusNavigator::activate() {
    const auto current = focused_.lock();
    if (!current)
        return;
    const Description& description = runtime_.description();
    const auto index = description.index_of(*current);
    if (!index || description.nodes[*index].disabled)
        return;
    // The centre of the part that shows: a control from x = -20 to 80, cut at 0, is touched at 40
    // and not at 30.
    const display::Point centre = description.nodes[*index].centre();
    runtime_.touch(input::TouchPhase::began, centre);
    runtime_.touch(input::TouchPhase::ended, centre);
}

void FocusNavigator::move_in_list(int direction) {
    const Description& description = runtime_.description();
    const auto& nodes = description.nodes;
    const auto current = focused_.lock();
    const auto at = current ? description.index_of(*current) : std::nullopt;
    // The list to move in: the focused row's, or the first list shown.
    std::optional<std::size_t> list;
    // A parent can also be an alert, hence the check of its role.
    if (at && nodes[*at].parent && nodes[*nodes[*at].parent].role == display::Role::list)
        list = nodes[*at].parent;
    for (std::size_t i = 0; !list && i < nodes.size(); ++i) {
        if (nodes[i].role == display::Role::list)
            list = i;
    }
    if (!list)
        return;
    const Rect& area = nodes[*list].bounds;
    // Measured on the object's uncut bounds, as a node's are already clipped. In a list from 100
    // to 500, a row from 480 to 524 has a node ending at 500, which would seem to fit. Half a
    // point of slack absorbs rounding.
    const auto shows_whole = [&](const Node& node) {
        const auto object = node.object.lock();
        const Rect whole = object ? object->world_bounds() : node.bounds;
        return whole.y >= area.y - 0.5f && whole.bottom() <= area.bottom() + 0.5f;
    };
    const bool in_list = at && nodes[*at].parent == list;
    // From a row, the next one that shows whole; from outside the list, its first (or last)
    // row that does. A row cut by the list's edge is scrolled into sight first.
    std::optional<std::size_t> next;
    if (in_list) {
        // The bound is tested before each step, so the index neither passes the end nor drops
        // below zero. Unlike move(), this does not wrap.
        for (std::size_t i = *at; direction > 0 ? i + 1 < nodes.size() : i > 0;) {
            i = direction > 0 ? i + 1 : i - 1;
            if (nodes[i].parent == list && nodes[i].role == display::Role::list_item) {
                next = i;
                break;
            }
        }
    } else {
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            const std::size_t i = direction > 0 ? n : nodes.size() - 1 - n;
            if (nodes[i].parent == list && nodes[i].role == display::Role::list_item &&
                shows_whole(nodes[i])) {
                next = i;
                break;
            }
        }
    }
    if (next && shows_whole(nodes[*next])) {
        focus(nodes[*next].object.lock());
        return;
    }
    // There is no row when the search found none, for instance because the next one lies wholly
    // out of sight and so has no node. The list is still scrolled, and the focus stays where it
    // is.
    const auto row = next ? nodes[*next].object.lock() : nullptr;
    const std::optional<Rect> before =
        row ? std::optional<Rect>(row->world_bounds()) : std::nullopt;
    runtime_.wheel(nodes[*list].centre(), static_cast<float>(-direction));
    // The row is focused once it shows whole, or at the end of the list's scrolling, where
    // it shows as whole as it can.
    if (!row)
        return;
    const Rect after = row->world_bounds();
    const bool whole = after.y >= area.y - 0.5f && after.bottom() <= area.bottom() + 0.5f;
    // An unchanged top means that the list did not scroll. If the row moved but is still cut, the
    // focus stays, and a further press scrolls again.
    if (whole || after.y == before->y)
        focus(row);
}

void FocusNavigator::follow() {
    const auto current = focused_.lock();
    if (!current) {
        if (ring_->visible) {
            ring_->visible = false;
            runtime_.request_redraw();
        }
        return;
    }
    const Description& description = runtime_.description();
    const auto index = description.index_of(*current);
    // An object that is no longer described, such as one behind an alert, loses the focus.
    if (!index) {
        focused_.reset();
        ring_->visible = false;
        runtime_.request_redraw();
        return;
    }
    place_ring(description.nodes[*index].bounds);
}

void FocusNavigator::place_ring(const Rect& bounds) {
    auto& root = runtime_.stage().root();
    // Redraws are requested only on a real change. Being the last child counts too, since anything
    // inserted later would be drawn over the ring.
    const bool moved = !ring_->visible || ring_->x != bounds.x || ring_->y != bounds.y ||
                       ring_->width() != bounds.width || ring_->height() != bounds.height ||
                       root.children().back() != ring_;
    if (!moved)
        return;
    ring_->visible = true;
    ring_->x = bounds.x;
    ring_->y = bounds.y;
    ring_->set_size(bounds.width, bounds.height);
    if (root.children().back() != ring_)
        root.to_front(*ring_);
    runtime_.request_redraw();
}

} // namespace platform::access
