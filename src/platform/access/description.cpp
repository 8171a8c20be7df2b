#include "platform/access/description.hpp"

#include "platform/display/group.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::display {

const char* to_string(Role role) {
    switch (role) {
    case Role::automatic:
        return "automatic";
    case Role::button:
        return "button";
    case Role::heading:
        return "heading";
    case Role::text:
        return "text";
    case Role::image:
        return "image";
    case Role::list:
        return "list";
    case Role::list_item:
        return "listitem";
    case Role::text_field:
        return "textfield";
    case Role::alert:
        return "alert";
    }
    return "automatic";
}

} // namespace platform::display

namespace platform::access {

using display::DisplayObject;
using display::Rect;
using display::Role;

namespace {

Rect intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.right(), b.right());
    const float bottom = std::min(a.bottom(), b.bottom());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

Role role_of(const DisplayObject& object) {
    if (object.semantics.role != Role::automatic)
        return object.semantics.role;
    const char* kind = object.kind();
    if (std::strcmp(kind, "text") == 0)
        return Role::text;
    if (std::strcmp(kind, "button") == 0)
        return Role::button;
    if (std::strcmp(kind, "textfield") == 0)
        return Role::text_field;
    return Role::automatic;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

// One node as found, with the nodes it holds, before the reading order is settled.
struct Found {
    Node node;
    std::vector<Found> children;
    std::size_t order = 0; // when it was drawn
};

// An opaque object and when it was drawn: what was drawn before it with its centre under it
// does not show (and cannot be tapped).
struct Cover {
    Rect bounds;
    std::size_t order = 0;
};

void drop_covered(std::vector<Found>& found, const std::vector<Cover>& covers) {
    std::erase_if(found, [&](const Found& f) {
        return std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
            return c.order > f.order && c.bounds.contains(f.node.centre());
        });
    });
    for (auto& f : found)
        drop_covered(f.children, covers);
}

// Reading order among siblings: lines from the top (objects whose centres lie within a few
// points of the line's first share it), and left to right within a line.
void settle_order(std::vector<Found>& found) {
    constexpr float same_line = 12;
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.node.centre().y < b.node.centre().y;
    });
    std::size_t line_start = 0;
    for (std::size_t i = 1; i <= found.size(); ++i) {
        if (i == found.size() ||
            found[i].node.centre().y - found[line_start].node.centre().y > same_line) {
            std::stable_sort(
                found.begin() + static_cast<std::ptrdiff_t>(line_start),
                found.begin() + static_cast<std::ptrdiff_t>(i),
                [](const Found& a, const Found& b) { return a.node.bounds.x < b.node.bounds.x; });
            line_start = i;
        }
    }
    for (auto& f : found)
        settle_order(f.children);
}

class Walker {
public:
    explicit Walker(bool disabled) : disabled_(disabled) {}

    // `into`: where nodes found go; `names`: the texts of the nearest control being named by
    // what it holds (null outside one).
    void visit(const DisplayObject& object, const display::Transform& parent_to_root,
               const Rect& clip, std::vector<Found>& into, std::vector<std::string>* names) {
        if (object.semantics.hidden)
            return;
        const Role role = role_of(object);
        // What does not show is seen by no one; an invisible touch area given a role is a
        // control all the same, while it catches.
        const bool shows = object.visible && object.alpha > 0;
        if (!shows && !(object.hit_testable && object.semantics.role != Role::automatic))
            return;
        const display::Transform to_root = parent_to_root.compose(object.local_transform());
        const std::size_t order = order_++;
        if (object.semantics.opaque && shows)
            covers_.push_back({intersect(to_root.bounds_of(object.local_extent()), clip), order});
        Rect inner_clip = clip;
        const auto* group = dynamic_cast<const display::Group*>(&object);
        if (group && group->clip)
            inner_clip = intersect(clip, to_root.bounds_of(*group->clip));
        if (empty(inner_clip) && !names)
            return;

        if (role == Role::automatic) {
            if (group)
                visit_children(*group, to_root, inner_clip, into, names);
            if (!names)
                add_parts(object, to_root, inner_clip, into);
            return;
        }
        const std::string& label = object.semantics.label;
        const Rect bounds = intersect(to_root.bounds_of(object.local_extent()), clip);
        // A row cut by its list's edge is still named by all of its texts.
        if (names && role == Role::text) {
            if (const auto* text = dynamic_cast<const display::Text*>(&object)) {
                if (auto name = trimmed(label.empty() ? text->text() : label); !name.empty())
                    names->push_back(std::move(name));
            }
            return;
        }
        if (empty(bounds))
            return;
        Found found;
        found.order = order;
        found.node.role = role;
        found.node.bounds = bounds;
        found.node.on = object.semantics.on;
        found.node.chosen = object.semantics.chosen;
        found.node.object = std::const_pointer_cast<DisplayObject>(object.shared_from_this());
        if (role == Role::text || role == Role::heading) {
            const auto* text = dynamic_cast<const display::Text*>(&object);
            std::string name = label.empty() && text ? trimmed(text->text()) : label;
            if (name.empty())
                return;
            found.node.name = std::move(name);
            into.push_back(std::move(found));
            return;
        }
        if (role == Role::image) {
            // Inside a control named by its texts, a picture adds nothing to hear.
            if (label.empty() || names)
                return;
            found.node.name = label;
            into.push_back(std::move(found));
            return;
        }
        if (display::is_control(role)) {
            found.node.disabled = disabled_;
            std::vector<std::string> held;
            std::vector<Found> nested; // controls inside the control, read after it
            if (group)
                visit_children(*group, to_root, inner_clip, nested, &held);
            if (role == Role::text_field) {
                // The field's own texts are its value and its placeholder, not its name.
                found.node.value = text_field_value(held, label);
                found.node.name = label;
            } else {
                found.node.name = label.empty() ? join(held) : label;
            }
            into.push_back(std::move(found));
            for (auto& n : nested)
                into.push_back(std::move(n));
            return;
        }
        // A list or an alert: a node that holds others.
        if (group)
            visit_children(*group, to_root, inner_clip, found.children, nullptr);
        found.node.name = label;
        into.push_back(std::move(found));
    }

private:
    // The parts an object draws that mean something of their own, as nodes of their own.
    void add_parts(const DisplayObject& object, const display::Transform& to_root, const Rect& clip,
                   std::vector<Found>& into) {
        for (const display::SemanticPart& part : object.semantic_parts()) {
            const Rect bounds = intersect(to_root.bounds_of(part.bounds), clip);
            if (empty(bounds) || part.semantics.label.empty())
                continue;
            Found found;
            found.order = order_++;
            found.node.role = part.semantics.role;
            found.node.name = part.semantics.label;
            found.node.bounds = bounds;
            found.node.on = part.semantics.on;
            found.node.chosen = part.semantics.chosen;
            found.node.disabled = display::is_control(part.semantics.role) && disabled_;
            found.node.object = std::const_pointer_cast<DisplayObject>(object.shared_from_this());
            into.push_back(std::move(found));
        }
    }

    void visit_children(const display::Group& group, const display::Transform& to_root,
                        const Rect& clip, std::vector<Found>& into,
                        std::vector<std::string>* names) {
        const std::size_t first = into.size();
        for (const auto& child : group.children())
            visit(*child, to_root, clip, into, names);
        name_by_texts_over(group, into, first);
    }

    // A control drawn as a plain area with its texts laid over it as siblings (a band, a
    // filter row, a touch area over its caption) is named by the texts whose centres lie on
    // it, shown or cut by a clip, which are then heard as part of it rather than on their own.
    static void name_by_texts_over(const display::Group& group, std::vector<Found>& found,
                                   std::size_t first) {
        std::vector<const DisplayObject*> taken;
        for (std::size_t c = first; c < found.size(); ++c) {
            Node& control = found[c].node;
            const auto object = control.object.lock();
            if (!control.control() || control.role == Role::text_field || !control.name.empty() ||
                !object || object->parent() != &group)
                continue;
            const Rect whole = object->world_bounds();
            std::vector<std::string> parts;
            for (const auto& child : group.children()) {
                const auto* text = dynamic_cast<const display::Text*>(child.get());
                if (!text || !text->visible || text->alpha <= 0 || text->semantics.hidden)
                    continue;
                const Rect b = text->world_bounds();
                if (!whole.contains({b.x + b.width / 2, b.y + b.height / 2}))
                    continue;
                if (auto name = trimmed(text->text()); !name.empty()) {
                    parts.push_back(std::move(name));
                    taken.push_back(text);
                }
            }
            control.name = join(parts);
        }
        if (taken.empty())
            return;
        std::size_t kept = first;
        for (std::size_t i = first; i < found.size(); ++i) {
            const auto object = found[i].node.object.lock();
            const bool is_taken =
                found[i].node.role == Role::text &&
                std::find(taken.begin(), taken.end(), object.get()) != taken.end();
            if (!is_taken) {
                if (kept != i)
                    found[kept] = std::move(found[i]);
                ++kept;
            }
        }
        found.resize(kept, Found{});
    }

    static std::string join(const std::vector<std::string>& parts) {
        std::string joined;
        for (const auto& part : parts) {
            if (!joined.empty())
                joined += ", ";
            joined += part;
        }
        return joined;
    }

    // A text field draws its text, or its placeholder (its label) while empty.
    static std::string text_field_value(const std::vector<std::string>& held,
                                        const std::string& placeholder) {
        for (const auto& text : held) {
            if (text != placeholder)
                return text;
        }
        return {};
    }

    bool disabled_;
    std::size_t order_ = 0;

public:
    std::vector<Cover> covers_;
};

// The front-most alert that shows, if any.
const DisplayObject* find_alert(const DisplayObject& object) {
    if (!object.visible || object.semantics.hidden)
        return nullptr;
    if (object.semantics.role == Role::alert && object.alpha > 0)
        return &object;
    const auto* group = dynamic_cast<const display::Group*>(&object);
    if (!group)
        return nullptr;
    const auto& children = group->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (const auto* alert = find_alert(**it))
            return alert;
    }
    return nullptr;
}

// The same words at the same place twice (a title bar handed over lying on the screen's own)
// are heard once.
void drop_repeats(std::vector<Found>& found) {
    const auto same = [](const Node& a, const Node& b) {
        return a.role == b.role && a.name == b.name && std::abs(a.bounds.x - b.bounds.x) < 1 &&
               std::abs(a.bounds.y - b.bounds.y) < 1 && !a.control();
    };
    std::vector<Found> kept;
    for (auto& f : found) {
        const bool repeat = std::any_of(kept.begin(), kept.end(),
                                        [&](const Found& k) { return same(k.node, f.node); });
        if (!repeat)
            kept.push_back(std::move(f));
    }
    found = std::move(kept);
    for (auto& f : found)
        drop_repeats(f.children);
}

void flatten(std::vector<Found>& found, std::optional<std::size_t> parent, std::vector<Node>& out) {
    for (auto& f : found) {
        f.node.parent = parent;
        out.push_back(std::move(f.node));
        flatten(f.children, out.size() - 1, out);
    }
}

} // namespace

std::vector<std::size_t> Description::controls() const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].control())
            found.push_back(i);
    }
    return found;
}

std::optional<std::size_t> Description::index_of(const display::DisplayObject& object) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].object.lock().get() == &object)
            return i;
    }
    return std::nullopt;
}

Description describe(const display::Stage& stage, bool controls_disabled) {
    Walker walker(controls_disabled);
    std::vector<Found> found;
    Description description;
    const DisplayObject& root = stage.root();
    if (const DisplayObject* alert = find_alert(root)) {
        const display::Transform to_parent =
            alert->parent() ? alert->parent()->world_transform() : display::Transform{};
        walker.visit(*alert, to_parent, stage.visible_area(), found, nullptr);
        description.modal = true;
    } else {
        walker.visit(root, {}, stage.visible_area(), found, nullptr);
    }
    drop_covered(found, walker.covers_);
    drop_repeats(found);
    settle_order(found);
    flatten(found, std::nullopt, description.nodes);
    return description;
}

} // namespace platform::access
